// The default skin of the source tree with the system's DejaVu fonts, copied to where the
// device path "\skins\default" leads below a bench's own device root.
#pragma once

#include <filesystem>
#include <string>

namespace bench_support {

// Copies it into `<root>/skins/default` and returns that folder.
inline std::string CopyDefaultSkin(const std::string& root) {
  namespace fs = std::filesystem;
  std::string skin = root + "/skins/default";
  fs::create_directories(skin);
  for (const auto& entry : fs::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
    fs::copy_file(entry.path(), skin + "/" + entry.path().filename().string());
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    fs::copy_file(std::string("/usr/share/fonts/truetype/dejavu/") + font, skin + "/" + font,
                  fs::copy_options::skip_existing);
  return skin;
}

}  // namespace bench_support
