#include "uiengine/fonts/FontManager.h"

#include "uiengine/Pending.h"

TDibIG* TPDAUIEngineImageCallback::GetImage(const CDString& name) const {
  if (function == nullptr || userData == nullptr) return nullptr;
  return function(userData, name);
}

TPDAUIEngineFontManager::TFontRenderer::TFontRenderer() : fileList(3, 3), valid(false), manager(nullptr) {}

TPDAUIEngineFontManager::TFontRenderer::~TFontRenderer() = default;

TPDAUIEngineFontManager::TPDAUIEngineFontManager() : renderers(2, 2, true) {}

TPDAUIEngineFontManager::~TPDAUIEngineFontManager() = default;

bool TPDAUIEngineFontManager::AddFont(const DString&, const DString&) {
  UIENGINE_PENDING();
}

int TPDAUIEngineFontManager::PrepareFont(TPDAUIEngineFontDescriptor&) {
  UIENGINE_PENDING();
}

TSizeIG TPDAUIEngineFontManager::MeasureText(TPDAUIEngineFontDescriptor&, const DString&, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngineFontManager::FitFontSize(TPDAUIEngineFontDescriptor&, const DString&, const TRectIG&, int,
                                         int) {
  UIENGINE_PENDING();
}

int TPDAUIEngineFontManager::DrawText(IDC&, TPDAUIEngineFontDescriptor&, TColorIG, const TColorIG*,
                                      const DString&, TRectIG&, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngineFontManager::GetTextHeight(TPDAUIEngineFontDescriptor&, const DString&, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngineFontManager::GetMemoryUsed() {
  UIENGINE_PENDING();
}

void TPDAUIEngineFontManager::RemoveAllFonts() { renderers.Vacia(true); }

int TPDAUIEngineFontManager::HasTrueTypeFont() {
  UIENGINE_PENDING();
}

int TPDAUIEngineFontManager::HasCompiledFont() {
  UIENGINE_PENDING();
}

TPDAUIEngineFontManager::TFontRenderer* TPDAUIEngineFontManager::FindRenderer(const CDString&) {
  UIENGINE_PENDING();
}
