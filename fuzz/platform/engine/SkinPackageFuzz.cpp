// A ".cskin" skin package of any bytes: its members are located and read, directly and as
// the file stream opens them. The input's first line names a member to ask for beside a
// fixed few; the rest is the package file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/SkinPackage.h"
#include "platform/win32/DevicePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool rooted = (platform::SetDeviceRoot(fuzz_support::ScratchFolder::Path()), true);
  (void)rooted;
  const char* bytes = reinterpret_cast<const char*>(data);
  size_t line = std::find(bytes, bytes + size, '\n') - bytes;
  std::string asked(bytes, line);
  {
    std::ofstream package(fuzz_support::ScratchFolder::Path() + "/fuzz.cskin", std::ios::binary);
    if (line < size) package.write(bytes + line + 1, std::streamsize(size - line - 1));
  }
  // A reader of its own each time: the default one would keep every archive it opened.
  TSkinPackageReader reader;
  TFicheroKDX::SetPackageReader(&reader);
  for (const std::string& member : {asked, std::string("skin.xml"), std::string("SKIN.XML"),
                                    std::string("icons/button.png"), std::string("a\\..\\styles.css")}) {
    std::string path = "\\fuzz.cskin\\" + member;
    if (!reader.Owns(path)) continue;
    reader.Exists(path);
    std::vector<uint8_t> content;
    std::string error;
    reader.Read(path, content, error);
    TFicheroKDX file;
    DString problem, text;
    if (file.Abre(path.c_str(), KDX_TEXT_READ, problem)) file.Lee_Todo_Str(text);
  }
  TFicheroKDX::SetPackageReader(&TSkinPackageReader::Default());
  return 0;
}
