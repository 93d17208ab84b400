// Command 2480 over arbitrary target texts, on the stand-in started once over a device of
// its own whose user files hold one route, a route and a track together, a file without
// lines and a broken one, so that texts naming them reach the reader, the lists request and
// the routing. A navigation that starts remembers exactly its text; a refused one leaves
// the last target as it was.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/Visor.h"
#include "platform/win32/DevicePath.h"

namespace {

const char kRoute[] = R"(<gpx version="1.1"><rte><name>A</name>
<rtept lat="41.0" lon="2.0"/><rtept lat="41.01" lon="2.01"/></rte></gpx>)";
const char kTwo[] =
    R"(<gpx version="1.1"><rte><rtept lat="41.0" lon="2.0"/><rtept lat="41.02" lon="2.0"/></rte>
<trk><trkseg><trkpt lat="41.0" lon="2.0"/><trkpt lat="41.0" lon="2.03"/></trkseg></trk></gpx>)";
const char kNoLines[] = R"(<gpx version="1.1"><wpt lat="41.0" lon="2.0"/></gpx>)";
const char kBroken[] = "<gpx version=\"1.1\"><rte><rtept lat=";

class Device {
 public:
  Device() {
    const std::string root = fuzz_support::ScratchFolder::Path();
    const std::string engineData = LUMTRA_ENGINE_DATA_DIR;
    platform::SetDeviceRoot(root);
    TStringNomFitx::SetProgramFolder(engineData.substr(0, engineData.rfind('/')).c_str());
    TStringNomFitx::SetDocumentsFolder("\\My Documents");
    std::filesystem::create_directories(root + "/Gpx");
    for (const auto& [name, text] : {std::pair<const char*, const char*>{"route.gpx", kRoute},
                                     {"two.gpx", kTwo},
                                     {"none.gpx", kNoLines},
                                     {"broken.gpx", kBroken}})
      std::ofstream(root + "/Gpx/" + name) << text;
    engine.Inicializa0();
    DString error;
    if (!engine.Inicializa1(error) || !engine.Inicializa2(error)) std::abort();
    // The lists request is taken and never answered, as a user who leaves the page open.
    engine.callbacks.listas.function = [](void*, TElementoGPS*, int32_t, const int32_t*, int32_t,
                                          const DString&) { return 0; };
  }

  TOrvaneEngineInterface engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Device device;
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  TConfiguracion& config = device.engine.config;
  config.lastNavigationTarget = "before";
  const bool started = device.engine.viewer->ExecuteCommand(2480, nullptr, -1, text.c_str(), 0);
  const std::string last = config.lastNavigationTarget.GetValor().c_str();
  // A file with several lines waits for the choice before anything is remembered.
  if (last != "before" && (!started || last != text)) std::abort();
  return 0;
}
