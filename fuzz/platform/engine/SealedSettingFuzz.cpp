// The sealed setting's reader on arbitrary settings text and arbitrary sealed forms, under a
// key made once in a device root of its own; a value that opens must seal and open again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Configuracion.h"
#include "platform/engine/CryptStringConfig.h"
#include "platform/win32/DevicePath.h"

namespace {

bool MakeDevice() {
  std::string root = (std::filesystem::temp_directory_path() / "lumtra-sealed-fuzz").string();
  std::filesystem::create_directories(root + "/Storage Card/Lumtra");
  platform::SetDeviceRoot(root);
  return !TCryptStringConfig::Seal("key").empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = MakeDevice();
  if (!ready) std::abort();
  std::string text(reinterpret_cast<const char*>(data), size);
  TConfiguracion config;
  config.LoadText(text);
  std::string plain = config.servicePassword.GetValor().c_str();
  std::string opened;
  if (TCryptStringConfig::Open(text, opened)) {
    std::string again;
    if (!TCryptStringConfig::Open(TCryptStringConfig::Seal(opened), again) && !opened.empty()) std::abort();
  }
  return 0;
}
