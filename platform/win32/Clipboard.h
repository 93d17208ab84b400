// The clipboard, one for the system. Data are memory blocks from LocalAlloc/GlobalAlloc
// that the clipboard owns once set. CF_TEXT is 8-bit text in the system's code page,
// which on this platform is UTF-8; CF_UNICODETEXT is UTF-16. Either text format is made
// from the other when asked for. With a display back end that has a system clipboard
// (SDL2), text set here is exported on CloseClipboard and text copied elsewhere is taken
// in on OpenClipboard.
#pragma once

#include "platform/win32/UserTypes.h"

// Fails while another thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes ownership of the block; a handle that is not a live memory block is refused.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block stays the clipboard's.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
