/*
 * Keeps one process-wide clipboard: a map from format to memory block, guarded by g_lock, and the
 * thread that has it open. A caller opens it, empties, sets or gets data on that same thread, and
 * closes it. Opening takes in new text from the display and closing hands changed text back, with
 * lastExchanged telling text already exchanged from new text. Helpers whose names end in Locked
 * expect g_lock to be held.
 */
#include "platform/win32/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/win32/Display.h"
#include "platform/win32/Memory.h"
#include "platform/win32/Utf.h"

namespace {

struct Clipboard {
  std::optional<std::thread::id> openedBy;
  HWND opener = nullptr;
  HWND owner = nullptr;
  std::map<UINT, HANDLE> data;
  std::set<UINT> made;  // text formats made here from the other one
  // Set by emptying and by setting data. Importing text or making one text format from the other
  // leaves it alone, so a mere read exports nothing.
  bool changed = false;
  std::string lastExchanged;  // text last exported to or taken in from the system
};

std::mutex g_lock;
Clipboard g_clipboard;

bool OpenedHereLocked() {
  return g_clipboard.openedBy == std::this_thread::get_id();
}

void ClearLocked() {
  for (auto& [format, block] : g_clipboard.data) LocalFree(block);
  g_clipboard.data.clear();
  g_clipboard.made.clear();
}

HANDLE CopyToBlock(const void* bytes, size_t size) {
  HANDLE block = LocalAlloc(LMEM_FIXED, size);
  if (block) std::memcpy(block, bytes, size);
  return block;
}

// Text of a stored block, read no further than the block's end.
std::string Text8(HANDLE block) {
  const char* text = static_cast<const char*>(block);
  return std::string(text, strnlen(text, LocalSize(block)));
}

std::u16string Text16(HANDLE block) {
  const char16_t* text = static_cast<const char16_t*>(block);
  // The division drops an odd trailing byte: a block of 7 bytes yields at most 3 units.
  size_t max = LocalSize(block) / sizeof(char16_t), length = 0;
  while (length < max && text[length]) ++length;
  return std::u16string(text, length);
}

// Overwrites the entry without freeing a block already there, so callers must know that the format
// is absent. A null block, from a failed allocation, stores nothing.
HANDLE StoreLocked(UINT format, HANDLE block, bool made) {
  if (!block) return nullptr;
  g_clipboard.data[format] = block;
  if (made) g_clipboard.made.insert(format);
  return block;
}

HANDLE StoreText16Locked(const std::u16string& text, bool made) {
  return StoreLocked(CF_UNICODETEXT, CopyToBlock(text.c_str(), (text.size() + 1) * sizeof(char16_t)), made);
}

HANDLE StoreText8Locked(const std::string& text, bool made) {
  return StoreLocked(CF_TEXT, CopyToBlock(text.c_str(), text.size() + 1), made);
}

bool HasLocked(UINT format) {
  return g_clipboard.data.count(format) != 0;
}

// The UTF-16 text wins when both formats are present; no value means that there is no text at all.
std::optional<std::string> TextLocked() {
  if (HasLocked(CF_UNICODETEXT)) return platform::ToUtf8(Text16(g_clipboard.data[CF_UNICODETEXT]));
  if (HasLocked(CF_TEXT)) return Text8(g_clipboard.data[CF_TEXT]);
  return std::nullopt;
}

void ImportSystemTextLocked() {
  platform::Display* display = platform::ExistingDisplay();
  std::string text;
  // Without the comparison, text exported earlier would come back on the next open and wipe out,
  // say, a picture set here since.
  if (!display || !display->ImportClipboardText(&text) || text == g_clipboard.lastExchanged) return;
  g_clipboard.lastExchanged = text;
  // The same text is already held, so its blocks, the other formats and the owner are kept.
  if (TextLocked() == text) return;
  ClearLocked();
  g_clipboard.owner = nullptr;
  StoreText16Locked(platform::ToUtf16(text), false);
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_clipboard.openedBy && !OpenedHereLocked()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  g_clipboard.openedBy = std::this_thread::get_id();
  g_clipboard.opener = owner;
  g_clipboard.changed = false;
  ImportSystemTextLocked();
  return TRUE;
}

BOOL CloseClipboard() {
  std::optional<std::string> exported;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (!OpenedHereLocked()) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    g_clipboard.openedBy.reset();
    // An emptied clipboard, or one with no text format, yields no value here, and then nothing is
    // exported.
    if (g_clipboard.changed) exported = TextLocked();
    if (exported) g_clipboard.lastExchanged = *exported;
  }
  // The export works on a copy after g_lock is released, so a slow display does not hold up other
  // threads.
  if (exported) {
    if (platform::Display* display = platform::ExistingDisplay()) display->ExportClipboardText(*exported);
  }
  return TRUE;
}

BOOL EmptyClipboard() {
  std::lock_guard<std::mutex> lock(g_lock);
  if (!OpenedHereLocked()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  ClearLocked();
  // Ownership passes on emptying, not on opening: a window that opens only to read does not become
  // owner.
  g_clipboard.owner = g_clipboard.opener;
  g_clipboard.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (!OpenedHereLocked()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  // Checked before anything changes, so a refused handle leaves the old contents in place.
  if (!platform::IsMemoryBlock(data)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto it = g_clipboard.data.find(format);
  // Setting the block that is already stored must not free it.
  if (it != g_clipboard.data.end() && it->second != data) LocalFree(it->second);
  // A text format made from the old text goes with it.
  if (format == CF_TEXT || format == CF_UNICODETEXT) {
    UINT other = format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
    auto stale = g_clipboard.data.find(other);
    // Only a converted copy goes; a counterpart the program set itself stays. After CF_TEXT "a" is
    // set and read as CF_UNICODETEXT, setting CF_TEXT "b" frees the UTF-16 "a", and the next read
    // converts "b".
    if (stale != g_clipboard.data.end() && g_clipboard.made.count(other)) {
      LocalFree(stale->second);
      g_clipboard.data.erase(stale);
      g_clipboard.made.erase(other);
    }
  }
  g_clipboard.made.erase(format);
  g_clipboard.data[format] = data;
  g_clipboard.changed = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (!OpenedHereLocked()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (HasLocked(format)) return g_clipboard.data[format];
  if (format == CF_UNICODETEXT && HasLocked(CF_TEXT)) {
    // The converted block is stored, so a second request gets the same handle and the block is
    // freed with the rest.
    return StoreText16Locked(platform::ToUtf16(Text8(g_clipboard.data[CF_TEXT])), true);
  }
  if (format == CF_TEXT && HasLocked(CF_UNICODETEXT)) {
    return StoreText8Locked(platform::ToUtf8(Text16(g_clipboard.data[CF_UNICODETEXT])), true);
  }
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (HasLocked(format)) return TRUE;
  bool text = HasLocked(CF_TEXT) || HasLocked(CF_UNICODETEXT);
  // Counts the text format that GetClipboardData would make, without converting anything.
  return text && (format == CF_TEXT || format == CF_UNICODETEXT) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_clipboard.owner;
}
