// Skin packages for the tests: ".cskin" zip files made from member names and contents.
#pragma once

#include <zip.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace app_test {

using PackageMembers = std::map<std::string, std::string>;

inline void WritePackage(const std::string& hostPath, const PackageMembers& members) {
  int error = 0;
  zip_t* archive = zip_open(hostPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return;
  for (const auto& [name, contents] : members) {
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
}

inline std::string ReadHostFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A skin.xml of the given version, title and preview image, with its own copy of the
// default skin's font and falling back to the default skin for everything else.
inline std::string SkinXml(int version, const std::string& title, const std::string& image) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin version=\"" + std::to_string(version) +
         "\" title=\"" + title + "\" description=\"The " + title + " look.\" image=\"" + image +
         "\">\n  <defaultSkinName value=\"default\"/>\n  <bitmapExtension value=\"png\"/>\n"
         "  <fontName value=\"DejaVuSans\"/>\n  <embeddedFontNames value=\"DejaVuSans.ttf\"/>\n</skin>\n";
}

inline std::string SkinFont() {
  return ReadHostFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

}  // namespace app_test
