// Text of the Windows layer: installed font files, logical fonts selected into device
// contexts, DrawTextW with its DT_* flags and text extents. Glyphs come from FreeType; the
// device's system fonts ("\windows\fonts\arial.ttf", face names such as "Tahoma" or
// "Courier New") are served by the DejaVu fonts of the host. Text is drawn into whatever a
// device context draws into (a window, the screen or a memory bitmap), through the same
// blits as any other drawing.
#pragma once

#include <string>

#include "platform/win32/Gdi.h"
#include "platform/win32/Win32Types.h"

// DrawTextW formats.
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_TABSTOP 0x00000080u
#define DT_NOCLIP 0x00000100u
#define DT_EXTERNALLEADING 0x00000200u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_INTERNAL 0x00001000u
#define DT_EDITCONTROL 0x00002000u
#define DT_PATH_ELLIPSIS 0x00004000u
#define DT_END_ELLIPSIS 0x00008000u
#define DT_MODIFYSTRING 0x00010000u
#define DT_RTLREADING 0x00020000u
#define DT_WORD_ELLIPSIS 0x00040000u

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define DEFAULT_CHARSET 1

struct LOGFONTW {
  LONG lfHeight;  // > 0 cell height, < 0 character height, 0 the default size
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

// Installs a font file for this process; answers the number of fonts added (0 on failure).
int AddFontResourceW(LPCWSTR fileName);
BOOL RemoveFontResourceW(LPCWSTR fileName);
// A font object to select into device contexts; freed with DeleteObject.
HFONT CreateFontIndirectW(const LOGFONTW* logFont);
// Draws (or with DT_CALCRECT measures) text in the selected font, text colour and
// background mode. DT_VCENTER and DT_BOTTOM act on single lines only. Answers the height
// of the text, 0 on failure.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);

namespace platform {

// Where the host's fonts for the system's names lie (default: the DejaVu fonts' folder).
void SetSystemFontFolder(const std::string& hostFolder);
// The host font file that serves a face name with a weight and slant.
std::string SystemFontFile(const std::string& faceName, bool bold, bool italic);

}  // namespace platform
