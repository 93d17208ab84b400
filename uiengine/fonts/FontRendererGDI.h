// The last resort for a ".ttf" file that FreeType could not open through the TrueType
// renderer: a copy of the file is installed as a platform font, and text is measured and
// drawn by the platform's DrawTextW in each descriptor's stock font.
#pragma once

#include "base/DString.h"
#include "platform/win32/Win32Types.h"
#include "uiengine/fonts/FontManager.h"

class TPDAUIEngineFontRendererGDI : public TPDAUIEngineFontManager::TFontRenderer {
 public:
  TPDAUIEngineFontRendererGDI(const DString& fontPath, const DString& tempFolder);
  ~TPDAUIEngineFontRendererGDI() override;

  int PrepareFont(TPDAUIEngineFontDescriptor& font) override;
  TSizeIG MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text, int maxWidth,
                      int flags) override;
  int FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text, const TRectIG& rect, int flags,
                  int maxLines) override;
  int DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor, const TColorIG* backgroundColor,
               const DString& text, TRectIG& rect, int flags, int maxLines) override;
  int GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text, int maxLines,
                    int maxWidth) override;
  int GetMemoryUsed() override;

  DString copyPath;  // the installed copy in the temporary folder

 private:
  HDC MeasuringContext();

  HDC measuringContext_ = nullptr;
};
