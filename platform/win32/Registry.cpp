/*
 * Keeps the registry of the current device root as a tree in memory and writes the whole tree to
 * one file after a change. Calls that work on a key pass through WithKey, which takes the lock,
 * loads the tree when the device root has changed and turns the handle into a key. Changes are
 * made in memory first and saved after, so a failed save does not undo them. A load starts a new
 * generation, and handles from an earlier one no longer resolve. A file is accepted whole or not
 * at all.
 */
#include "platform/win32/Registry.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"

namespace platform {

namespace {

constexpr int kRootCount = 4;
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[4] = {'L', 'R', 'E', 'G'};
// Registry handles live apart from the kernel's, so a key never closes a kernel object.
constexpr uintptr_t kFirstKeyHandle = 0x40000000;

struct Value {
  // Empty for the value that a null name reaches through NameOf.
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

struct Key {
  std::u16string name;
  std::vector<std::shared_ptr<Key>> children;
  std::vector<Value> values;
  // Open handles share ownership of a key, so it can outlive its removal from the tree; this flag
  // is how Resolve tells them it is gone.
  bool deleted = false;
};

struct Hive {
  std::shared_ptr<Key> roots[kRootCount];
  Hive() {
    for (auto& root : roots) root = std::make_shared<Key>();
  }
};

// Windows compares names by an upper-case table; ASCII and Latin-1 cover the names in use.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // 0xE9 becomes 0xC9. 0xF7 is the division sign and has no upper case; 0xFF is left out because
  // its upper case lies outside Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

std::shared_ptr<Key> FindChild(const Key& key, const std::u16string& name) {
  for (const auto& child : key.children)
    if (SameName(child->name, name)) return child;
  return nullptr;
}

// The pointer is good only until the key's value list changes.
Value* FindValue(Key& key, const std::u16string& name) {
  for (auto& value : key.values)
    if (SameName(value.name, name)) return &value;
  return nullptr;
}

// Splits "a\b\c" into its components; empty components (doubled or outer backslashes) are skipped.
std::vector<std::u16string> SplitPath(LPCWSTR path) {
  std::vector<std::u16string> parts;
  if (!path) return parts;
  std::u16string current;
  for (const char16_t* p = path; *p; ++p) {
    if (*p == u'\\') {
      if (!current.empty()) parts.push_back(std::move(current));
      // A moved-from string has an unspecified content, so it is cleared before the next component
      // is gathered.
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// Descendants are marked too, since a handle may be open on any of them and would otherwise go on
// working on a detached subtree.
void MarkDeleted(Key& key) {
  key.deleted = true;
  for (auto& child : key.children) MarkDeleted(*child);
}

// --- File image ---

void PutU32(std::string& out, uint32_t v) {
  // Lowest byte first whatever the host's byte order: 0x0102 is written as 02 01 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::u16string& text) {
  // The length counts 16-bit units, not bytes: a three-letter name takes 4 + 6 bytes.
  PutU32(out, static_cast<uint32_t>(text.size()));
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
}

// Writes a key before its children, the order PlaceKey insists on when reading. A root has the
// empty path; below it each record carries the full path from the root, such as "a\b", so the
// nesting needs no other mark.
void CollectKeys(uint32_t root, const std::u16string& path, const Key& key, std::string& out,
                 uint32_t& count) {
  PutU32(out, root);
  PutText(out, path);
  PutU32(out, static_cast<uint32_t>(key.values.size()));
  for (const auto& value : key.values) {
    PutText(out, value.name);
    PutU32(out, value.type);
    PutU32(out, static_cast<uint32_t>(value.data.size()));
    out.append(reinterpret_cast<const char*>(value.data.data()), value.data.size());
  }
  ++count;
  for (const auto& child : key.children)
    CollectKeys(root, path.empty() ? child->name : path + u'\\' + child->name, *child, out, count);
}

std::string Serialize(const Hive& hive) {
  // The body is built first because the header holds the key count, which is known only after the
  // walk.
  std::string body;
  uint32_t count = 0;
  for (uint32_t root = 0; root < kRootCount; ++root) CollectKeys(root, u"", *hive.roots[root], body, count);
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kFormatVersion);
  PutU32(out, count);
  return out + body;
}

// A cursor over the file's bytes in which each read checks what is left before it takes anything.
// It holds a reference, so the string must outlive it. A false answer can leave the cursor partly
// advanced, as when Text has read a length that is too large; the caller has to give up then.
class ImageReader {
 public:
  explicit ImageReader(const std::string& bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - at_; }

  bool U32(uint32_t* v) {
    if (Remaining() < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }

  bool Text(std::u16string* text) {
    uint32_t units;
    // Dividing what is left, rather than doubling the length, cannot overflow, and the test comes
    // before the resize so that a damaged length allocates nothing. With 7 bytes left, 3 units
    // pass and 4 fail.
    if (!U32(&units) || units > Remaining() / 2) return false;
    text->resize(units);
    for (uint32_t i = 0; i < units; ++i) {
      (*text)[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes_[at_]) |
                                         (static_cast<uint8_t>(bytes_[at_ + 1]) << 8));
      at_ += 2;
    }
    return true;
  }

  bool Bytes(uint32_t size, std::vector<uint8_t>* out) {
    if (size > Remaining()) return false;
    out->assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
    at_ += size;
    return true;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool ReadValues(ImageReader& in, Key& key, std::string* error) {
  uint32_t count;
  if (!in.U32(&count)) return Fail(error, "truncated value count");
  for (uint32_t i = 0; i < count; ++i) {
    Value value;
    uint32_t size;
    if (!in.Text(&value.name) || !in.U32(&value.type) || !in.U32(&size) || !in.Bytes(size, &value.data))
      return Fail(error, "truncated value");
    // Names given by callers end at the first null character, so a stored name containing one
    // could never be asked for.
    if (value.name.find(u'\0') != std::u16string::npos) return Fail(error, "malformed value name");
    // FindValue ignores case, so "Size" and "SIZE" in one key count as duplicates.
    if (FindValue(key, value.name)) return Fail(error, "duplicate value name");
    key.values.push_back(std::move(value));
  }
  return true;
}

// Finds the key a path names, creating only its last component; parents must come first.
std::shared_ptr<Key> PlaceKey(Hive& hive, uint32_t root, const std::u16string& path, std::string* error) {
  std::shared_ptr<Key> key = hive.roots[root];
  if (path.empty()) return key;
  std::vector<std::u16string> parts = SplitPath(path.c_str());
  // SplitPath skips empty components and c_str() ends at a null character, so "a\\b" written with
  // a doubled backslash would pass as an ordinary path. These tests refuse any spelling that
  // CollectKeys would not produce from such components.
  if (parts.empty() || path.front() == u'\\' || path.back() == u'\\' ||
      path.find(u"\\\\") != std::u16string::npos || path.find(u'\0') != std::u16string::npos) {
    Fail(error, "malformed key path");
    return nullptr;
  }
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    key = FindChild(*key, parts[i]);
    if (!key) {
      Fail(error, "key listed before its parent");
      return nullptr;
    }
  }
  if (FindChild(*key, parts.back())) {
    Fail(error, "duplicate key");
    return nullptr;
  }
  auto child = std::make_shared<Key>();
  child->name = parts.back();
  key->children.push_back(child);
  return child;
}

std::unique_ptr<Hive> Parse(const std::string& bytes, std::string* error) {
  // 12 bytes are the mark, the version and the count at 4 bytes each, so the three header reads
  // below cannot fail.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    Fail(error, "not a registry file");
    return nullptr;
  }
  ImageReader in(bytes);
  uint32_t skip, version, count;
  in.U32(&skip);
  in.U32(&version);
  in.U32(&count);
  if (version != kFormatVersion) {
    Fail(error, "unknown registry file version");
    return nullptr;
  }
  auto hive = std::make_unique<Hive>();
  std::vector<bool> rootSeen(kRootCount, false);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t root;
    std::u16string path;
    if (!in.U32(&root) || !in.Text(&path)) {
      Fail(error, "truncated key");
      return nullptr;
    }
    if (root >= kRootCount) {
      Fail(error, "unknown root");
      return nullptr;
    }
    // PlaceKey answers the root itself for an empty path, however often it is asked, so a repeated
    // root record has to be caught here. A root with no record is accepted and has no values of
    // its own.
    if (path.empty()) {
      if (rootSeen[root]) {
        Fail(error, "duplicate root");
        return nullptr;
      }
      rootSeen[root] = true;
    }
    std::shared_ptr<Key> key = PlaceKey(*hive, root, path, error);
    if (!key || !ReadValues(in, *key, error)) return nullptr;
  }
  // A count lower than the number of records would otherwise drop the rest silently, and the next
  // save would lose them for good.
  if (in.Remaining() != 0) {
    Fail(error, "bytes after the last key");
    return nullptr;
  }
  return hive;
}

// --- Registry state ---

struct OpenKey {
  std::shared_ptr<Key> key;
  // The registry's generation when the handle was made; Resolve compares the two.
  uint32_t generation;
};

struct Registry {
  std::mutex lock;
  bool loaded = false;
  std::string loadedRoot;
  uint32_t generation = 0;
  std::unique_ptr<Hive> hive;
  std::map<uintptr_t, OpenKey> handles;
  uintptr_t nextHandle = kFirstKeyHandle;
  RegistryFlushObserver flushObserver;
};

Registry& State() {
  static Registry registry;
  return registry;
}

std::string FilePathFor(const std::string& root) {
  return root + "/registry.dat";
}

void DebugLine(const std::string& text) {
  OutputDebugStringW(ToUtf16(text).c_str());
}

// Keeps a damaged file for inspection rather than letting the next change overwrite it;
// earlier damaged copies stay too. Answers the name it was given, empty when it stayed.
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    // The names tried are ".bad", ".bad2", ".bad3" and so on up to ".bad999".
    std::string aside = path + ".bad" + (n > 1 ? std::to_string(n) : std::string());
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
  }
  return std::string();
}

// Needs the lock held. The empty hive is put in place before anything can fail, so each early
// return leaves a usable registry. A file that cannot be opened, such as one not yet written,
// gives an empty registry without a message; one that opens but does not parse is moved aside and
// reported.
void Load(Registry& r, const std::string& root) {
  r.loaded = true;
  r.loadedRoot = root;
  ++r.generation;
  r.hive = std::make_unique<Hive>();
  std::string path = FilePathFor(root);
  if (!StaysBelow(root, path)) {
    DebugLine("registry: " + path + " leads out of the device root; not read");
    return;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string error;
  if (auto hive = Parse(bytes, &error)) {
    r.hive = std::move(hive);
    return;
  }
  std::string aside = MoveAside(path);
  DebugLine("registry: " + path + " not loaded: " + error + (aside.empty() ? "" : "; kept as " + aside));
}

// Called with the lock held by every entry point: a new device root brings its own registry.
Registry& Current() {
  Registry& r = State();
  std::string root = DeviceRoot();
  if (!r.loaded || root != r.loadedRoot) Load(r, root);
  return r;
}

bool Save(Registry& r) {
  std::error_code ec;
  // The error is not looked at here: if the folder is missing after all, the write below fails and
  // reports it.
  std::filesystem::create_directories(r.loadedRoot, ec);
  std::string error;
  if (WriteFileWhole(FilePathFor(r.loadedRoot), Serialize(*r.hive), &error)) return true;
  DebugLine("registry: " + error);
  return false;
}

// The answer of a call that changed the registry: the change stays in memory either way,
// but the caller learns when it did not reach the file.
LONG Saved(Registry& r) {
  return Save(r) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

// Answers 0 to 3 for a predefined root, else -1. The whole handle must equal its low 32 bits
// widened through LONG, so a wider value that merely ends in the same bits is not taken for a
// root. Low bits of 0x80000002 give index 2.
int RootIndex(HKEY key) {
  auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
  intptr_t extended = static_cast<intptr_t>(static_cast<LONG>(value));
  if (reinterpret_cast<intptr_t>(key) != extended) return -1;
  if (value >= 0x80000000u && value <= 0x80000003u) return static_cast<int>(value - 0x80000000u);
  return -1;
}

// Roots are resolved by index, so they stay usable across loads. For other handles the generation
// is tested before the deleted flag: one from before a load is invalid even if its key had also
// been deleted.
LONG Resolve(Registry& r, HKEY handle, std::shared_ptr<Key>* key) {
  int root = RootIndex(handle);
  if (root >= 0) {
    *key = r.hive->roots[root];
    return ERROR_SUCCESS;
  }
  auto it = r.handles.find(reinterpret_cast<uintptr_t>(handle));
  if (it == r.handles.end() || it->second.generation != r.generation) return ERROR_INVALID_HANDLE;
  if (it->second.key->deleted) return ERROR_KEY_DELETED;
  *key = it->second.key;
  return ERROR_SUCCESS;
}

HKEY AddKeyHandle(Registry& r, std::shared_ptr<Key> key) {
  uintptr_t value = r.nextHandle;
  // Values only go up, 0x40000000, then 0x40000004, so a closed handle does not come to stand for
  // another key.
  r.nextHandle += 4;
  r.handles[value] = OpenKey{std::move(key), r.generation};
  return reinterpret_cast<HKEY>(value);
}

// Runs an action on the key a handle stands for, with the registry locked and current;
// answers the handle's error when it stands for none.
template <class Action>
LONG WithKey(HKEY handle, Action action) {
  Registry& r = State();
  std::lock_guard<std::mutex> lock(r.lock);
  // Must come before Resolve: it may load another hive, and the handle has to be judged against
  // that one.
  Current();
  std::shared_ptr<Key> key;
  if (LONG error = Resolve(r, handle, &key)) return error;
  return action(r, key);
}

std::u16string NameOf(LPCWSTR name) {
  return name ? std::u16string(name) : std::u16string();
}

}  // namespace

std::string RegistryFilePath() {
  return FilePathFor(DeviceRoot());
}

// Drops what is in memory, including changes whose save failed, and reads the file again even when
// the device root is the same.
void ReloadRegistry() {
  Registry& r = State();
  std::lock_guard<std::mutex> lock(r.lock);
  Load(r, DeviceRoot());
}

// Counts handles until RegCloseKey removes them, including those that a load or a deletion has
// made unusable.
size_t OpenRegistryKeyCount() {
  Registry& r = State();
  std::lock_guard<std::mutex> lock(r.lock);
  return r.handles.size();
}

void SetRegistryFlushObserver(RegistryFlushObserver observer) {
  Registry& r = State();
  std::lock_guard<std::mutex> lock(r.lock);
  r.flushObserver = std::move(observer);
}

// On success, written receives the image as Serialize would store it, so a caller can compare it
// with the input. On failure only error is set.
bool CheckRegistryImage(const std::string& bytes, std::string* error, std::string* written) {
  auto hive = Parse(bytes, error);
  if (!hive) return false;
  if (written) *written = Serialize(*hive);
  return true;
}

}  // namespace platform

using platform::Key;
using platform::Registry;

// Creates each missing component on the way: with "a" present, "a\b\c" adds b and c in one save
// and reports a new key. A null or empty path adds nothing and gives a second handle to the same
// key.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  return platform::WithKey(key, [&](Registry& r, std::shared_ptr<Key> node) -> LONG {
    bool created = false;
    for (const auto& part : platform::SplitPath(subKey)) {
      std::shared_ptr<Key> child = platform::FindChild(*node, part);
      if (!child) {
        child = std::make_shared<Key>();
        child->name = part;
        node->children.push_back(child);
        created = true;
      }
      node = child;
    }
    // No handle is given out on this path, but the new keys stay in memory, so a repeated call
    // finds them and succeeds as an open.
    if (created && !platform::Save(r)) return ERROR_WRITE_FAULT;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = platform::AddKeyHandle(r, node);
    return ERROR_SUCCESS;
  });
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  return platform::WithKey(key, [&](Registry& r, std::shared_ptr<Key> node) -> LONG {
    for (const auto& part : platform::SplitPath(subKey)) {
      node = platform::FindChild(*node, part);
      if (!node) return ERROR_FILE_NOT_FOUND;
    }
    *result = platform::AddKeyHandle(r, node);
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY key) {
  // Roots have no entry in the handle table, so closing one succeeds and changes nothing.
  if (platform::RootIndex(key) >= 0) return ERROR_SUCCESS;
  Registry& r = platform::State();
  std::lock_guard<std::mutex> lock(r.lock);
  // Erases by value without Resolve, so a handle whose key was deleted or whose generation has
  // passed can still be closed.
  return r.handles.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return platform::WithKey(key, [&](Registry&, std::shared_ptr<Key> node) -> LONG {
    const platform::Value* value = platform::FindValue(*node, platform::NameOf(name));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    if (!size) return ERROR_SUCCESS;
    auto needed = static_cast<DWORD>(value->data.size());
    // For a 10-byte value and a 4-byte buffer, size becomes 10 and nothing is copied; the type has
    // been filled in already. Without a buffer the call falls through and answers the size with
    // success.
    if (data && *size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (data && needed) std::memcpy(data, value->data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
  });
}

// Replaces type and data together. A value found under another case keeps the spelling it was
// first stored with.
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  return platform::WithKey(key, [&](Registry& r, std::shared_ptr<Key> node) -> LONG {
    std::u16string valueName = platform::NameOf(name);
    platform::Value* value = platform::FindValue(*node, valueName);
    if (!value) {
      node->values.push_back(platform::Value{valueName, type, {}});
      // Taken after push_back, which may move the whole list.
      value = &node->values.back();
    }
    value->type = type;
    // Null data gets this far only with size 0, which leaves the value present but empty.
    value->data.assign(data, data + size);
    return platform::Saved(r);
  });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  return platform::WithKey(key, [&](Registry& r, std::shared_ptr<Key> node) -> LONG {
    std::u16string valueName = platform::NameOf(name);
    auto& values = node->values;
    for (auto it = values.begin(); it != values.end(); ++it) {
      if (platform::SameName(it->name, valueName)) {
        values.erase(it);
        // Returns at once, as the erase has made the iterator unusable.
        return platform::Saved(r);
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  std::vector<std::u16string> parts = platform::SplitPath(subKey);
  // An empty path would name the handle's own key, which has no parent at hand to remove it from,
  // so it is refused before the handle is looked at.
  if (parts.empty()) return ERROR_INVALID_PARAMETER;
  return platform::WithKey(key, [&](Registry& r, std::shared_ptr<Key> parent) -> LONG {
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      parent = platform::FindChild(*parent, parts[i]);
      if (!parent) return ERROR_FILE_NOT_FOUND;
    }
    auto& children = parent->children;
    for (auto it = children.begin(); it != children.end(); ++it) {
      if (platform::SameName((*it)->name, parts.back())) {
        // Marked while the iterator still reaches the key; the erase then takes the whole subtree
        // out of the tree, and open handles on it get ERROR_KEY_DELETED.
        platform::MarkDeleted(**it);
        children.erase(it);
        return platform::Saved(r);
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

LONG RegFlushKey(HKEY key) {
  platform::RegistryFlushObserver observer;
  LONG result = platform::WithKey(key, [&](Registry& r, std::shared_ptr<Key>) -> LONG {
    // Copied under the lock and left empty when the handle does not resolve, so a bad handle does
    // not reach the observer. A failed save still does.
    observer = r.flushObserver;
    return platform::Saved(r);
  });
  // Outside the lock: the observer may read the registry.
  if (observer) observer(key);
  return result;
}
