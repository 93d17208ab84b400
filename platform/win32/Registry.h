// The registry: keys under the four predefined roots, each holding named values of any
// type. Key and value names are matched without regard to case, as on the device.
//
// The whole registry lives in memory and is written whole to "<device root>/registry.dat"
// after every change and on RegFlushKey, so nothing is lost when a process ends abruptly;
// a change that cannot be written stays in memory and its call answers ERROR_WRITE_FAULT.
// It is read again whenever the device root changes. Open key handles belong to the registry
// they were opened in: after the root changes they answer ERROR_INVALID_HANDLE.
//
// File layout, every integer little-endian:
//   "LREG", uint32 version (1), uint32 key count,
//   per key, parents before their children:
//     uint32 root (0 HKEY_CLASSES_ROOT, 1 HKEY_CURRENT_USER, 2 HKEY_LOCAL_MACHINE, 3 HKEY_USERS),
//     uint32 path length in UTF-16 units, the path (components joined by '\', empty for a root),
//     uint32 value count, per value: uint32 name length, name in UTF-16 units, uint32 type,
//     uint32 data size, data bytes.
// A file that does not follow this layout is not loaded: the registry starts empty, the
// file is kept as "registry.dat.bad" (then ".bad2", ".bad3"... beside earlier ones) and the
// reason goes to the debug output.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/Win32Types.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;

// Predefined roots, sign-extended as on 64-bit Windows.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<LONG>(0x80000000))))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<LONG>(0x80000001))))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<LONG>(0x80000002))))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<LONG>(0x80000003))))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

#define ERROR_KEY_DELETED 1018L

// All calls answer an error code (ERROR_SUCCESS on success). Access rights are not checked.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCloseKey(HKEY key);
// With data null and size given, answers the size; a too small buffer answers ERROR_MORE_DATA
// with the needed size and leaves the buffer alone.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
// Deletes the key with everything below it. Handles still open on it answer ERROR_KEY_DELETED.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LONG RegFlushKey(HKEY key);

namespace platform {

// Host path of the registry file for the current device root.
std::string RegistryFilePath();
// Drops the registry in memory and reads the file again (as a restart of the device would).
void ReloadRegistry();
// Keys opened or created and not yet closed, in this process.
size_t OpenRegistryKeyCount();

// Sees every RegFlushKey of a valid key, with the key it was given (the handle, or a
// predefined root).
using RegistryFlushObserver = std::function<void(HKEY key)>;
void SetRegistryFlushObserver(RegistryFlushObserver observer);

// Checks a registry file image without loading it, with the loader's own reader; on
// failure says why. On success can give the image as the registry would write it back.
bool CheckRegistryImage(const std::string& bytes, std::string* error, std::string* written = nullptr);

}  // namespace platform
