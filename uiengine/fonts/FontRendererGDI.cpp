/*
 * Copies a font file into a temporary folder, registers the copy with the platform, and measures
 * and draws text through GDI. Construction settles whether the renderer is valid, and destruction
 * unregisters the copy only in that case. Measuring uses a screen context kept between calls,
 * while drawing uses the context behind the caller's IDC. Both select the descriptor's font just
 * for the duration of the call, so neither context keeps it afterwards.
 */
#include "uiengine/fonts/FontRendererGDI.h"

#include <vector>

#include "platform/engine/FontIG.h"
#include "platform/engine/IDC.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/WriteWhole.h"
#include "uiengine/fonts/TextSupport.h"

namespace {

constexpr int kNoLimitWidth = 99999;

bool WriteWholeFile(const DString& path, const std::vector<uint8_t>& bytes) {
  return platform::WriteFileWhole(platform::HostPath(path.c_str()), bytes.data(), bytes.size());
}

// The platform's texts are UTF-16, converted from each text's own code page.
DUString Wide(const DString& text) {
  return DUString(text.c_str(), -1, text.GetCodepage());
}

// Selects the descriptor's stock font into a context for the lifetime of the object.
class SelectedFont {
 public:
  SelectedFont(HDC hdc, TPDAUIEngineFontDescriptor& font) : hdc_(hdc) {
    // Prepare must succeed before Handle is asked for. If either yields nothing, previous_ stays
    // null, the context keeps its current font and the destructor has nothing to restore.
    if (font.stockFont != nullptr && font.stockFont->Prepare(1.0f) && font.stockFont->Handle() != nullptr)
      previous_ = SelectObject(hdc, font.stockFont->Handle());
  }
  ~SelectedFont() {
    if (previous_ != nullptr) SelectObject(hdc_, previous_);
  }
  // A second copy would restore the previous font again when it is destroyed.
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace

TPDAUIEngineFontRendererGDI::TPDAUIEngineFontRendererGDI(const DString& fontPath, const DString& tempFolder) {
  TStringNomFitx path(fontPath);
  familyName = path.nom_fitx_sinext();
  copyPath.Dsprintf("%s\\%s", tempFolder.c_str(), path.nom_fitx_ext().c_str());
  std::vector<uint8_t> bytes;
  if (!text_support::ReadWholeFile(path, bytes)) {
    // Retries the same file name in the sibling folder "base". If that fails too, the constructor
    // leaves before fileName, fileList and valid are set.
    path.cd("..");
    path.cd("base");
    if (!text_support::ReadWholeFile(path, bytes)) return;
  }
  fileName = path;
  if (WriteWholeFile(copyPath, bytes)) valid = AddFontResourceW(Wide(copyPath).c_str()) != 0;
  DString nameWithExtension = path.nom_fitx_ext();
  fileList.Inserta(&nameWithExtension);
}

TPDAUIEngineFontRendererGDI::~TPDAUIEngineFontRendererGDI() {
  // The copy stays in the temporary folder.
  if (valid) RemoveFontResourceW(Wide(copyPath).c_str());
  valid = false;
  if (measuringContext_ != nullptr) ReleaseDC(nullptr, measuringContext_);
}

HDC TPDAUIEngineFontRendererGDI::MeasuringContext() {
  if (measuringContext_ == nullptr) measuringContext_ = GetDC(nullptr);
  return measuringContext_;
}

int TPDAUIEngineFontRendererGDI::PrepareFont(TPDAUIEngineFontDescriptor&) {
  return 0;
}

TSizeIG TPDAUIEngineFontRendererGDI::MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text,
                                                 int maxWidth, int flags) {
  if (text[0] == 0) return TSizeIG(0, font.size);
  DUString wide = Wide(text);
  // A maxWidth of zero or less means no limit, so a line wraps only where the text or flags demand
  // it.
  RECT rect{0, 0, maxWidth > 0 ? maxWidth : kNoLimitWidth, kNoLimitWidth};
  HDC hdc = MeasuringContext();
  TSizeIG size;
  {
    SelectedFont selected(hdc, font);
    if (DrawTextW(hdc, wide.c_str(), -1, &rect, static_cast<UINT>(flags) | DT_CALCRECT) != 0)
      size = TSizeIG(rect.right - rect.left, rect.bottom - rect.top);
  }
  // The height never falls below the font size: at size 12, a measured height of 9 becomes 12.
  // This also covers a failed DrawTextW call.
  if (size.cy < font.size) size.cy = font.size;
  return size;
}

int TPDAUIEngineFontRendererGDI::FitFontSize(TPDAUIEngineFontDescriptor& font, const DString&, const TRectIG&,
                                             int, int) {
  return font.size;
}

int TPDAUIEngineFontRendererGDI::DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                                          const TColorIG*, const DString& text, TRectIG& rect, int flags,
                                          int) {
  if (font.size <= text_support::SizeThreshold()) return 0;
  HDC hdc = dc.Obten_hdc();
  if (hdc == nullptr) return 0;
  DUString wide = Wide(text);
  SelectedFont selected(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(textColor.R(), textColor.G(), textColor.B()));
  // DrawTextW may alter the rectangle it is given, so the caller's rect is left unchanged.
  RECT copy{rect.left, rect.top, rect.right, rect.bottom};
  return DrawTextW(hdc, wide.c_str(), -1, &copy, static_cast<UINT>(flags));
}

int TPDAUIEngineFontRendererGDI::GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString&, int maxLines,
                                               int) {
  // The text is not examined: size 12 with maxLines 3 gives 36, however few lines it fills.
  return font.size * maxLines;
}

int TPDAUIEngineFontRendererGDI::GetMemoryUsed() {
  return 56;
}
