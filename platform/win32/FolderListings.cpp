/*
 * Answers case-insensitive name lookups in host folders from listings kept in memory. A lookup
 * stats the folder, reuses the kept listing if identity and times still match, and otherwise reads
 * the folder afresh and searches that. A fresh listing is kept only when the folder had been quiet
 * for a while before it was read. One mutex covers the map and the reading itself, so lookups from
 * several threads take turns.
 */
#include "platform/win32/FolderListings.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// File times come from a coarse clock that may lag the fine one by a scheduler tick; a
// folder changed this close to its listing is listed again on every look.
constexpr int64_t kSettledNanoseconds = 50 * 1000 * 1000;
// More folders than a start looks in; past it the kept listings are dropped.
constexpr size_t kMostFolders = 256;

int64_t Nanoseconds(const timespec& t) {
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Entry {
  std::string name;
  unsigned char type;  // d_type: DT_LNK, or DT_UNKNOWN when the listing did not say
};

struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modified = 0, changed = 0;
  std::vector<Entry> entries;

  // The change time is compared as well because a program can set a modification time back, but
  // not a change time.
  bool Matches(const struct stat& st) const {
    return st.st_dev == device && st.st_ino == inode && Nanoseconds(st.st_mtim) == modified &&
           Nanoseconds(st.st_ctim) == changed;
  }
};

// Null when the folder cannot be listed.
std::unique_ptr<Listing> List(const std::string& folder, const struct stat& st) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return nullptr;
  auto listing = std::make_unique<Listing>();
  listing->device = st.st_dev;
  listing->inode = st.st_ino;
  listing->modified = Nanoseconds(st.st_mtim);
  listing->changed = Nanoseconds(st.st_ctim);
  while (dirent* entry = ::readdir(dir)) {
    const char* n = entry->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    listing->entries.push_back({n, entry->d_type});
  }
  ::closedir(dir);
  return listing;
}

// With the 50 ms margin, a folder changed 30 ms before its listing is not settled, and one changed
// 80 ms before is.
bool Settled(const Listing& listing, int64_t listedAt) {
  return listing.modified < listedAt - kSettledNanoseconds &&
         listing.changed < listedAt - kSettledNanoseconds;
}

bool Find(const Listing& listing, const std::string& folder, const std::string& component, std::string& name,
          bool& link) {
  for (const Entry& entry : listing.entries) {
    if (strcasecmp(entry.name.c_str(), component.c_str()) != 0) continue;
    name = entry.name;
    if (entry.type != DT_UNKNOWN) {
      link = entry.type == DT_LNK;
    } else {
      struct stat st;
      // The folder is not empty here, as opendir refuses an empty path, so back() is valid.
      const std::string path = folder.back() == '/' ? folder + name : folder + "/" + name;
      // lstat looks at the link itself where stat would follow it. If it fails, the name is still
      // reported, as no link.
      link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    return true;
  }
  return false;
}

std::mutex g_lock;
std::unordered_map<std::string, std::unique_ptr<Listing>>& Kept() {
  static std::unordered_map<std::string, std::unique_ptr<Listing>> kept;
  return kept;
}

}  // namespace

bool FindNameIgnoringCase(const std::string& folder, const std::string& component, std::string& name,
                          bool& link) {
  return FindNameIgnoringCase(folder, nullptr, component, name, link);
}

bool FindNameIgnoringCase(const std::string& folder, const struct stat* folderInfo,
                          const std::string& component, std::string& name, bool& link) {
  struct stat st;
  if (folderInfo != nullptr) {
    st = *folderInfo;
  } else if (::stat(folder.c_str(), &st) != 0) {
    return false;
  }
  if (!S_ISDIR(st.st_mode)) return false;
  std::lock_guard<std::mutex> lock(g_lock);
  auto& kept = Kept();
  auto at = kept.find(folder);
  if (at != kept.end() && at->second->Matches(st)) return Find(*at->second, folder, component, name, link);
  // The clock is read before the folder, so the time spent reading does not count towards its
  // quiet period.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::unique_ptr<Listing> listing = List(folder, st);
  if (listing == nullptr) return false;
  bool found = Find(*listing, folder, component, name, link);
  if (Settled(*listing, Nanoseconds(now))) {
    // clear() invalidates the iterator `at`, which this branch does not use again.
    if (kept.size() >= kMostFolders) kept.clear();
    kept[folder] = std::move(listing);
  } else if (at != kept.end()) {
    kept.erase(at);
  }
  return found;
}

}  // namespace platform
