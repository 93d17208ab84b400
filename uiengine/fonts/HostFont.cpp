#include "uiengine/fonts/HostFont.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

bool EndsWith(const char* text, const char* end) {
  size_t length = std::strlen(text), endLength = std::strlen(end);
  return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The font manager picks its renderer by the file's extension.
bool UsableFile(FcPattern* font, std::string& file) {
  FcBool scalable = FcFalse;
  FcChar8* path = nullptr;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return false;
  const char* name = reinterpret_cast<const char*>(path);
  if (!EndsWith(name, ".ttf") && !EndsWith(name, ".otf")) return false;
  file = name;
  return true;
}

}  // namespace

std::string HostFontFile(const char* family) {
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) return std::string();
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
  if (!pattern) return std::string();
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result));
  if (!sorted) return std::string();
  std::string file;
  for (int i = 0; i < sorted->nfont; i++)
    if (UsableFile(sorted->fonts[i], file)) return file;
  return std::string();
}
