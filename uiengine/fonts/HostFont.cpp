/*
 * Finds a font file for a family name by asking fontconfig for its candidates in order of
 * closeness and giving back the first that is scalable and ends in ".ttf" or ".otf". The library
 * is opened at the first request, and its functions are then called through a table of pointers
 * that lives as long as the process. A missing library, a missing function or a failed fontconfig
 * step all come out as an empty string. Each request builds its own configuration, pattern and
 * sorted list, and frees them on return.
 */
#include "uiengine/fonts/HostFont.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace {

// fontconfig is needed only on a desktop without the device's font: it is loaded then,
// not linked, so that no start of the program pays for loading it.
struct Fontconfig {
  // The pointer types are taken from fontconfig's own declarations, so a call with wrong arguments
  // fails to compile. decltype does not evaluate its operand, so no link to the library arises.
  decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) configDestroy = nullptr;
  decltype(&FcNameParse) nameParse = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
  decltype(&FcPatternAddBool) patternAddBool = nullptr;
  decltype(&FcPatternGetBool) patternGetBool = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontSort) fontSort = nullptr;
  decltype(&FcFontSetDestroy) fontSetDestroy = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The library's functions, or null when it is not installed.
const Fontconfig* LoadFontconfig() {
  // The initializer runs once, even with several threads, and a null result is remembered too: a
  // failed load is not tried again.
  static const Fontconfig* loaded = []() -> const Fontconfig* {
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Fontconfig f;
    // The chain stops at the first missing function, and a half-filled table is never handed out.
    // The library stays open because the pointers in `f` are valid only while it is loaded.
    bool bound =
        Bind(library, "FcInitLoadConfigAndFonts", f.initLoadConfigAndFonts) &&
        Bind(library, "FcConfigDestroy", f.configDestroy) && Bind(library, "FcNameParse", f.nameParse) &&
        Bind(library, "FcPatternDestroy", f.patternDestroy) &&
        Bind(library, "FcPatternAddBool", f.patternAddBool) &&
        Bind(library, "FcPatternGetBool", f.patternGetBool) &&
        Bind(library, "FcPatternGetString", f.patternGetString) &&
        Bind(library, "FcConfigSubstitute", f.configSubstitute) &&
        Bind(library, "FcDefaultSubstitute", f.defaultSubstitute) &&
        Bind(library, "FcFontSort", f.fontSort) && Bind(library, "FcFontSetDestroy", f.fontSetDestroy);
    return bound ? &f : nullptr;
  }();
  return loaded;
}

bool EndsWith(const char* text, const char* end) {
  size_t length = std::strlen(text), endLength = std::strlen(end);
  // The length test comes first so that the pointer cannot land before the start of `text`. Case
  // counts: ".TTF" does not match ".ttf".
  return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The font manager picks its renderer by the file's extension.
bool UsableFile(const Fontconfig& fc, FcPattern* font, std::string& file) {
  FcBool scalable = FcFalse;
  FcChar8* path = nullptr;
  if (fc.patternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  if (fc.patternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return false;
  const char* name = reinterpret_cast<const char*>(path);
  if (!EndsWith(name, ".ttf") && !EndsWith(name, ".otf")) return false;
  // The path belongs to the pattern, so it is copied before the font set is freed.
  file = name;
  return true;
}

}  // namespace

std::string HostFontFile(const char* family) {
  const Fontconfig* loaded = LoadFontconfig();
  if (loaded == nullptr) return std::string();
  const Fontconfig& fc = *loaded;
  std::unique_ptr<FcConfig, decltype(fc.configDestroy)> config(fc.initLoadConfigAndFonts(), fc.configDestroy);
  if (!config) return std::string();
  std::unique_ptr<FcPattern, decltype(fc.patternDestroy)> pattern(
      fc.nameParse(reinterpret_cast<const FcChar8*>(family)), fc.patternDestroy);
  if (!pattern) return std::string();
  fc.patternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions have to precede the sort: they fill the pattern with the configuration's
  // rules and the defaults that matching relies on.
  fc.configSubstitute(config.get(), pattern.get(), FcMatchPattern);
  fc.defaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, decltype(fc.fontSetDestroy)> sorted(
      fc.fontSort(config.get(), pattern.get(), FcTrue, nullptr, &result), fc.fontSetDestroy);
  if (!sorted) return std::string();
  std::string file;
  for (int i = 0; i < sorted->nfont; i++)
    if (UsableFile(fc, sorted->fonts[i], file)) return file;
  return std::string();
}
