/*
 * Loads font files into renderers and passes each measuring or drawing call to the renderer whose
 * family name matches the descriptor's. AddFont picks the kinds of renderer to try from the file
 * name, and the first one that reports itself valid joins the list. The text operations look the
 * family up afresh on every call, so fonts must be added before text that names them is measured
 * or drawn. When no renderer matches, each operation answers a neutral value of its own instead of
 * failing.
 */
#include "uiengine/fonts/FontManager.h"

#include <strings.h>

#include <cstring>
#include <memory>

#include "uiengine/fonts/FontRendererCFONT.h"
#include "uiengine/fonts/FontRendererGDI.h"
#include "uiengine/fonts/FontRendererTTF.h"

namespace {

struct FamilyAlias {
  const char* lowerCased;
  const char* family;
};

// The keys must stay in lower case: AddFont lowers the family name first and then compares it
// exactly.
constexpr FamilyAlias kAliases[] = {
    {"couriernew", "Courier New"},
    {"liberationmono-regular", "Liberation Mono"},
    {"liberationsans-regular", "Liberation Sans"},
    {"freesans", "Free Sans"},
    {"freemono", "Free Mono"},
    {"droidsans", "Droid Sans"},
};

// Keeps a renderer only when it could open its font.
template <class Renderer>
std::unique_ptr<TPDAUIEngineFontManager::TFontRenderer> TryRenderer(const DString& file,
                                                                    const DString& temp) {
  auto renderer = std::make_unique<Renderer>(file, temp);
  if (!renderer->valid) renderer.reset();
  return renderer;
}

// Answers a position, not a flag: ".ttf" in "fonts/a.ttf" gives 7, and -1 means that no renderer's
// file name holds it. Callers must therefore test for 0 or more, since 0 is also a match.
int PositionInFirstFileName(const VectorP<TPDAUIEngineFontManager::TFontRenderer>& renderers,
                            const char* what) {
  for (int i = 0; i < renderers.count; i++) {
    int at = renderers.slots[i]->fileName.strstr(what);
    if (at >= 0) return at;
  }
  return -1;
}

}  // namespace

TDibIG* TPDAUIEngineImageCallback::GetImage(const CDString& name) const {
  if (function == nullptr || userData == nullptr) return nullptr;
  return function(userData, name);
}

TPDAUIEngineFontManager::TFontRenderer::TFontRenderer() : fileList(3, 3), valid(false), manager(nullptr) {}

TPDAUIEngineFontManager::TFontRenderer::~TFontRenderer() = default;

TPDAUIEngineFontManager::TPDAUIEngineFontManager() : renderers(2, 2, true) {}

TPDAUIEngineFontManager::~TPDAUIEngineFontManager() = default;

bool TPDAUIEngineFontManager::AddFont(const DString& fileName, const DString& tempFolder) {
  // A copy, because a compiled font that fails changes the extension for the tries that follow.
  DString name = fileName;
  std::unique_ptr<TFontRenderer> renderer;
  if (name.strstr(".cfont") >= 0) {
    renderer = TryRenderer<TPDAUIEngineFontRendererCFONT>(name, tempFolder);
    // A compiled font that cannot be used gives way to the TrueType file of the same name.
    if (!renderer) name.Sustituye(".cfont", ".ttf", false);
  }
  // An ".otf" name has this single try, while a ".ttf" name can still fall through to the GDI
  // renderer below.
  if (!renderer && (name.strstr(".ttf") >= 0 || name.strstr(".otf") >= 0))
    renderer = TryRenderer<TPDAUIEngineFontRendererTTF>(name, tempFolder);
  if (!renderer && name.strstr(".ttf") >= 0)
    renderer = TryRenderer<TPDAUIEngineFontRendererGDI>(name, tempFolder);
  if (!renderer) return false;

  // File-style family names become the spaced names that descriptors use: "CourierNew" turns into
  // "Courier New". FindRenderer ignores case but not blanks, so without this step such a
  // descriptor would find nothing.
  DString lowered = renderer->familyName;
  lowered.A_Minusculas(true);
  for (const FamilyAlias& alias : kAliases) {
    if (std::strcmp(lowered.c_str(), alias.lowerCased) == 0) {
      renderer->familyName = alias.family;
      break;
    }
  }
  renderer->manager = this;
  // From here the list owns the renderer.
  renderers.Inserta(renderer.release());
  return true;
}

// The list is searched in the order of adding, so of two renderers with the same family the
// earlier one answers and the later one is never reached by name.
TPDAUIEngineFontManager::TFontRenderer* TPDAUIEngineFontManager::FindRenderer(const CDString& familyName) {
  for (int i = 0; i < renderers.count; i++) {
    TFontRenderer* renderer = renderers.slots[i];
    if (strcasecmp(renderer->familyName.c_str(), familyName.c_str()) == 0) return renderer;
  }
  return nullptr;
}

// An unknown family gives -1, which stays distinct from the 0 a renderer may return for a size it
// does not draw.
int TPDAUIEngineFontManager::PrepareFont(TPDAUIEngineFontDescriptor& font) {
  TFontRenderer* renderer = FindRenderer(font.name);
  return renderer != nullptr ? renderer->PrepareFont(font) : -1;
}

TSizeIG TPDAUIEngineFontManager::MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text,
                                             int maxWidth, int flags) {
  TFontRenderer* renderer = FindRenderer(font.name);
  return renderer != nullptr ? renderer->MeasureText(font, text, maxWidth, flags) : TSizeIG();
}

// An unknown family hands back the descriptor's own size.
int TPDAUIEngineFontManager::FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text,
                                         const TRectIG& rect, int flags, int maxLines) {
  TFontRenderer* renderer = FindRenderer(font.name);
  return renderer != nullptr ? renderer->FitFontSize(font, text, rect, flags, maxLines) : font.size;
}

int TPDAUIEngineFontManager::DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                                      const TColorIG* backgroundColor, const DString& text, TRectIG& rect,
                                      int flags, int maxLines) {
  TFontRenderer* renderer = FindRenderer(font.name);
  if (renderer == nullptr) return -1;
  // Kept in a local so that both notifications go to the same observer, even if textObserver
  // changes while the text is drawn.
  TPDAUIEngineTextObserver* observer = (flags & TextCalcRect) ? nullptr : textObserver;
  if (observer != nullptr) observer->OnDrawText(dc, font, textColor, backgroundColor, text, rect);
  int height = renderer->DrawText(dc, font, textColor, backgroundColor, text, rect, flags, maxLines);
  if (observer != nullptr) observer->OnTextDrawn(dc);
  return height;
}

int TPDAUIEngineFontManager::GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text,
                                           int maxLines, int maxWidth) {
  TFontRenderer* renderer = FindRenderer(font.name);
  return renderer != nullptr ? renderer->GetTextHeight(font, text, maxLines, maxWidth) : 0;
}

// A fixed base plus what each renderer reports, so the result is an estimate that changes as
// renderers load more data.
int TPDAUIEngineFontManager::GetMemoryUsed() {
  int total = 40;
  for (int i = 0; i < renderers.count; i++) total += renderers.slots[i]->GetMemoryUsed();
  return total;
}

// Pointers obtained earlier from FindRenderer must not be used after this.
void TPDAUIEngineFontManager::RemoveAllFonts() {
  renderers.Vacia(true);
}

int TPDAUIEngineFontManager::HasTrueTypeFont() {
  return PositionInFirstFileName(renderers, ".ttf");
}

int TPDAUIEngineFontManager::HasCompiledFont() {
  return PositionInFirstFileName(renderers, ".cfont");
}
