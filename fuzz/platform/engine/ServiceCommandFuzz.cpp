// The login page's answer to the online service (command 4303, "/pwd=" + password +
// " /fitx=" + file + "!@") over any text, on the stand-in started once over a device of its
// own with a known account: a file goes to the service only with the account's password,
// and only a file of the device, whatever the text names.
#include <sodium.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/engine/Visor.h"
#include "platform/win32/DevicePath.h"

namespace {

const char kPassword[] = "qz7wx9";

class Device {
 public:
  Device() {
    const std::string scratch = fuzz_support::ScratchFolder::Path();
    const std::string root = scratch + "/device";
    std::filesystem::create_directories(root + "/My Documents");
    std::filesystem::create_directories(scratch + "/outside");
    std::ofstream(root + "/My Documents/TrackLog.gpx") << "<gpx>track</gpx>\n";
    std::ofstream(scratch + "/outside/secret.gpx") << "<gpx>secret</gpx>\n";
    char hash[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 || crypto_pwhash_str(hash, kPassword, sizeof kPassword - 1,
                                               crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
      std::abort();
    std::ofstream(scratch + "/account.txt") << "login=demo\nhash=" << hash << "\n";
    online_service::SetAccountFileForTesting(scratch + "/account.txt");
    platform::SetDeviceRoot(root);
    const std::string engineData = LUMTRA_ENGINE_DATA_DIR;
    TStringNomFitx::SetProgramFolder(engineData.substr(0, engineData.rfind('/')).c_str());
    TStringNomFitx::SetDocumentsFolder("\\My Documents");
    engine.Inicializa0();
    DString error;
    if (!engine.Inicializa1(error) || !engine.Inicializa2(error)) std::abort();
    engine.config.serviceLogin = "demo";
  }

  TOrvaneEngineInterface engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Device* device = new Device();  // lives to the process's end, as the library's own
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  const bool sent = device->engine.viewer->ExecuteCommand(cmdServiceAnswer, nullptr, -1, text.c_str(), 0);
  if (!sent) return 0;
  DString line(text.c_str());
  if (line.GetParam("/pwd=", " /fitx=").Strcmp(kPassword) != 0) std::abort();
  if (!platform::IsDevicePath(line.GetParam("/fitx=", "!@").c_str())) std::abort();
  return 0;
}
