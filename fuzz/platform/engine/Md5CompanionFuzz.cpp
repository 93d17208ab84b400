// A file's ".md5" companion read from any bytes: the check passes exactly when the text,
// past leading blanks and without regard to case, begins with the file's 32 hex digits;
// a companion written over it always passes the next check.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"

namespace {

const char kFile[] = "\\maps\\town.img";

const std::string& Digest() {
  static const std::string digest = [] {
    const std::string root = fuzz_support::ScratchFolder::Path();
    platform::SetDeviceRoot(root);
    std::filesystem::create_directories(root + "/maps");
    std::ofstream(root + "/maps/town.img", std::ios::binary) << "the town's map";
    DString md5;
    if (!TStringNomFitx(kFile).FileMd5(md5, "", 0, 0, -1) || md5.Length() != 32) std::abort();
    return std::string(md5.c_str());
  }();
  return digest;
}

bool Expected(std::string text) {
  text = text.substr(0, text.find('\0'));
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.size() >= 32 && text.compare(0, 32, Digest()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string companion = fuzz_support::ScratchFolder::Path() + "/maps/town.md5";
  Digest();
  std::ofstream(companion, std::ios::binary | std::ios::trunc) << text;
  DString md5;
  if (TStringNomFitx(kFile).FileMd5(md5, "", 2, 0, -1) != Expected(text)) std::abort();
  if (size % 2 == 1) {
    if (!TStringNomFitx(kFile).FileMd5(md5, "", 1, 0, -1)) std::abort();
    if (!TStringNomFitx(kFile).FileMd5(md5, "", 2, 0, -1)) std::abort();
  }
  return 0;
}
