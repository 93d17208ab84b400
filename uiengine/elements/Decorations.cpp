#include "uiengine/elements/Decorations.h"

#include "platform/engine/IDC.h"
#include "uiengine/Pending.h"
#include "uiengine/SkinSettings.h"

TPDAUIEngineBorder::TPDAUIEngineBorder()
    : width(0), style(BorderNone), color(TColoresIG::F_Black), color2(0), alpha(255), radius(4) {}

void TPDAUIEngineBorder::Parse(const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineBorder::Paint(IDC&, const TRectIG&) const {
  UIENGINE_PENDING();
}

int TPDAUIEngineBorder::GetTopWidth() const {
  UIENGINE_PENDING();
}

int TPDAUIEngineBorder::GetBottomWidth() const {
  UIENGINE_PENDING();
}

int TPDAUIEngineBorder::GetLeftWidth() const {
  UIENGINE_PENDING();
}

int TPDAUIEngineBorder::GetRightWidth() const {
  UIENGINE_PENDING();
}

void TPDAUIEngineBorder::ReadCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineBorder::WriteCompiled(TFicheroKDX&) const {
  UIENGINE_PENDING();
}

TPDAUIEngineBackground::TPDAUIEngineBackground()
    : kind(BackgroundNone),
      color(TColoresIG::F_White),
      image(nullptr),
      alpha(255),
      sourceX(0),
      sourceY(0),
      sourceWidth(0),
      sourceHeight(0),
      capWidth(0),
      offsetX(0),
      offsetY(0) {}

void TPDAUIEngineBackground::Parse(const DString&, TPDAUIEngineResourceCache*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineBackground::Paint(IDC&, const TRectIG&) const {
  UIENGINE_PENDING();
}

void TPDAUIEngineBackground::InsetForBorder(TRectIG&, const TPDAUIEngineBorder&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineBackground::ReadCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineBackground::WriteCompiled(TFicheroKDX&) const {
  UIENGINE_PENDING();
}

void TPDAUIEngineMargins::ReadCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineMargins::WriteCompiled(TFicheroKDX&) const {
  UIENGINE_PENDING();
}

void TPDAUIEnginePadding::Grow(int n) {
  left += n;
  top += n;
  right += n;
  bottom += n;
  inner += n;
}

void TPDAUIEnginePadding::ReadCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEnginePadding::WriteCompiled(TFicheroKDX&) const {
  UIENGINE_PENDING();
}

TPDAUIEngineFontDescriptor::TPDAUIEngineFontDescriptor()
    : size(12),
      bold(false),
      italic(false),
      underline(false),
      upperCase(false),
      lowerCase(false),
      simplifyCharacters(false),
      bordered(false),
      shadowed(false),
      richText(false),
      paddingEllipsis(0),
      orientation(0),
      stockFont(nullptr),
      stockFontHandle(0) {
  if (TPDAUIEngineSkinSettings::Current != nullptr) name = TPDAUIEngineSkinSettings::Current->fontName;
  CreateStockFont(nullptr);
}

// Stock fonts live in a drawing context; without one given, in the library's shared one.
void TPDAUIEngineFontDescriptor::CreateStockFont(IDC* dc) {
  static IDCdir shared;
  if (dc != nullptr)
    dc->RestoreFont();
  else
    dc = &shared;
  stockFontHandle = dc->CreateStockFont(name.c_str(), size, 0, bold, 1.0f);
  stockFont = dc->GetStockFont(stockFontHandle);
}

void TPDAUIEngineFontDescriptor::ReadCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineFontDescriptor::WriteCompiled(TFicheroKDX&) const {
  UIENGINE_PENDING();
}
