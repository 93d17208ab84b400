// Skin packages: a ".cskin" file that the file stream opens as if it were a folder.
//
// Format: a zip archive (members stored or deflated). Member names are the paths of the
// skin's files below the package, separated by '/' ("skin.xml", "icons/button.png"). The
// device path "\skins\dunelle.cskin\icons\button.png" names the member "icons/button.png"
// of the package file "\skins\dunelle.cskin". As on the device's file system, a member is
// matched without regard to case when no member has the exact name. "." and ".." in a path
// are resolved before the package is looked for, so no path can reach outside a package
// through it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/ZipArchive.h"

class TSkinPackageReader : public TPackageReaderKDX {
 public:
  TSkinPackageReader() = default;
  ~TSkinPackageReader() override;
  TSkinPackageReader(const TSkinPackageReader&) = delete;
  TSkinPackageReader& operator=(const TSkinPackageReader&) = delete;

  // The reader the file stream uses unless another is installed; it lives until the
  // process ends.
  static TSkinPackageReader& Default();

  bool Owns(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool Read(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) override;
  bool Checksum(const std::string& path, uint64_t& size, uint32_t& crc) override;
  Answer ReadOwned(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) override;
  Answer ExistsOwned(const std::string& path) override;

  // Members larger than this are taken as damage, not read.
  static constexpr int64_t kMaxMemberBytes = int64_t(64) << 20;

 private:
  struct Location {
    std::string package;   // host path of the package file
    std::string member;    // '/'-separated, never empty
    int64_t modified = 0;  // the package file's time and size when it was looked up
    int64_t size = 0;
  };
  struct Archive {
    std::unique_ptr<TZipArchive> archive;
    int64_t modified = 0;
    int64_t size = 0;
  };

  static bool Locate(const std::string& path, Location& where);
  // The open archive of a located package, reopened when the file changed since it was
  // opened; null when it cannot be opened. Called with the lock held.
  TZipArchive* OpenArchive(const Location& where, std::string& error);
  bool ReadMember(const Location& where, std::vector<uint8_t>& bytes, std::string& error);

  std::mutex lock_;
  std::map<std::string, Archive> archives_;
};
