// The engine library's shell calls for the device's task bar and input-panel button, which
// the program shows or hides with its window modes. A desktop has neither: the calls only
// record what the program asked for, so that tests can see it.
#pragma once

#include "platform/win32/Win32Types.h"

struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};

#define SHIDIM_FLAGS 0x0001u
#define SHIDIF_SIZEDLGFULLSCREEN 0x0010u

#define SHFS_SHOWTASKBAR 0x0001u
#define SHFS_HIDETASKBAR 0x0002u
#define SHFS_SHOWSIPBUTTON 0x0004u
#define SHFS_HIDESIPBUTTON 0x0008u

BOOL PocketSH_InitDialog(SHINITDLGINFO* info);
// FALSE for a null window.
BOOL PocketSH_FullScreen(HWND window, DWORD state);

namespace engine_shell {

// The last state given to PocketSH_FullScreen for the window, 0 when none.
DWORD FullScreenState(HWND window);
// The flags of the last PocketSH_InitDialog for the window, 0 when none.
DWORD InitDialogFlags(HWND window);

}  // namespace engine_shell
