// A downloadable item's details file read from any bytes: the title is its first line
// (without a line end or a carriage return before it), the details the rest, each up to
// a zero byte; the list shows the item under the same title.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Vector.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/DownloadRemoteData.h"
#include "platform/win32/DevicePath.h"

namespace {

const char kCatalogue[] = "/Storage Card/Lumtra/RemoteData";

const std::string& Item() {
  static const std::string item = [] {
    const std::string root = fuzz_support::ScratchFolder::Path();
    platform::SetDeviceRoot(root);
    const std::string folder = root + kCatalogue + "/walks/Loops";
    std::filesystem::create_directories(folder);
    std::ofstream(root + kCatalogue + "/walks/provider.txt") << "title = Lindmoor walks\n";
    std::ofstream(folder + "/mill.gpx") << "<gpx>mill</gpx>\n";
    return folder + "/mill.gpx.details";
  }();
  return item;
}

std::string UpToZero(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(Item(), std::ios::binary | std::ios::trunc) << text;
  DownloadRemoteData remote;
  DString title, details, error;
  if (!remote.GetDataDetails("walks", "Loops\\mill.gpx", title, details, error)) std::abort();
  const size_t end = text.find('\n');
  std::string first = text.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  if (title.c_str() != UpToZero(first)) std::abort();
  if (details.c_str() != (end == std::string::npos ? std::string() : UpToZero(text.substr(end + 1))))
    std::abort();

  VectorP<TElementoGPS> items(4, 4, true);
  bool more = false;
  if (!remote.GetDataFromProvider("walks", "Loops", items, more, error, nullptr) || items.count != 1)
    std::abort();
  if (items[0]->GetTitulo().Strcmp(title.c_str()) != 0) std::abort();
  return 0;
}
