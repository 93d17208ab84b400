// A folder of the system's temporary folder for the files a fuzz target must write, made
// on first use and removed with everything in it when the target ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fuzz_support {

class ScratchFolder {
 public:
  static const std::string& Path() {
    static ScratchFolder folder;
    return folder.path_;
  }

  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

 private:
  ScratchFolder() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "lumtra-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }

  std::string path_;
};

}  // namespace fuzz_support
