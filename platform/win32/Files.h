// Files, stream devices and device I/O. CreateFileW opens a host file for a path (see
// DevicePath.h) or, for a name registered with RegisterStreamDevice ("BAK1:", "COM6:"),
// a device object made by that registration; ReadFile, WriteFile and DeviceIoControl then
// reach the object behind the handle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/Kernel.h"
#include "platform/win32/Win32Types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

namespace platform {

// Anything a handle from CreateFileW can stand for. The defaults refuse the operation.
class FileObject : public KernelObject {
 public:
  virtual BOOL Read(void* buffer, DWORD size, DWORD* read);
  virtual BOOL Write(const void* buffer, DWORD size, DWORD* written);
  // Moves the position; answers the new position, or INVALID_SET_FILE_POINTER.
  virtual DWORD Seek(LONG distance, DWORD method);
  virtual DWORD Size();
  virtual BOOL Flush() { return TRUE; }
  virtual BOOL Truncate();
  virtual BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned);
};

// Base of the search handles that FindClose ends: file searches and device searches.
class FindObject : public KernelObject {};

// Makes the object for one CreateFileW of a registered device name; null refuses the
// open (set the last error first).
using StreamDeviceFactory = std::function<std::shared_ptr<FileObject>(DWORD access, DWORD share, DWORD creation)>;

// Names are compared without regard to case and include the colon ("BAK1:").
void RegisterStreamDevice(const std::u16string& name, StreamDeviceFactory factory);
void UnregisterStreamDevice(const std::u16string& name);
bool IsStreamDeviceName(const std::u16string& name);

}  // namespace platform

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes, DWORD creation,
                   DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL DeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                     LPDWORD returned, LPOVERLAPPED overlapped);

BOOL DeleteFileW(LPCWSTR name);
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectoryW(LPCWSTR name);
DWORD GetFileAttributesW(LPCWSTR name);

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwOID;
  WCHAR cFileName[MAX_PATH];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// The pattern's folder is mapped as any path; its last component may hold '*' and '?'
// and is matched without regard to case. Entries come in name order.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);
