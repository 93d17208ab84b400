// The Windows code-page conversions, over glibc's iconv. Single-byte pages (the Windows
// 874 and 1250-1258, ISO 8859 pages 28591-28605, DOS 437/850/866, KOI8 20866/21866)
// and UTF-8 are served; any other page answers 0 with ERROR_INVALID_PARAMETER, so that
// callers can fall back. CP_ACP and CP_OEMCP stand for 1252 and 437.
//
// Windows protocol: a length of -1 converts up to and including the terminator; a
// destination size of 0 asks for the size needed; a destination that is too small
// answers 0 with ERROR_INSUFFICIENT_BUFFER. Bytes a page leaves undefined decode to
// U+FFFD; units a page cannot hold encode as the default character ('?').
#pragma once

#include "platform/win32/Win32Types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001u
#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_ERR_INVALID_CHARS 0x00000080u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR buffer,
                        int bufferSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength, LPSTR buffer,
                        int bufferSize, LPCSTR defaultChar, BOOL* usedDefaultChar);
