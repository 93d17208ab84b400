// The engine library's shell calls for the device's task bar and input-panel button, which
// the program shows or hides with its window modes, and for its storage cards. A desktop
// has neither task bar nor input panel: those calls only record what the program asked
// for, so that tests can see it.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Files.h"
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

// The storage cards: each configured card root (default "\Storage Card") whose folder
// exists below the device root, in the configured order. cFileName holds the card's
// folder name without the leading backslash ("Storage Card"). The search handle is closed
// with FindClose; INVALID_HANDLE_VALUE when there is no card.
HANDLE PocketSH_FindFirstFlashCard(LPWIN32_FIND_DATAW data);
BOOL PocketSH_FindNextFlashCard(HANDLE search, LPWIN32_FIND_DATAW data);
// Lets the shell library go before another program takes over; only counted.
void PocketSH_FreeAygshell();

namespace engine_shell {

// The last state given to PocketSH_FullScreen for the window, 0 when none.
DWORD FullScreenState(HWND window);
// The flags of the last PocketSH_InitDialog for the window, 0 when none.
DWORD InitDialogFlags(HWND window);
// The card roots the card search lists (device paths).
void SetFlashCardRoots(const std::vector<std::string>& roots);
std::vector<std::string> FlashCardRoots();
int FreeAygshellCount();

}  // namespace engine_shell
