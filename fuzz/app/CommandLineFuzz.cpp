// The program's command line from any arguments (zero bytes between them): "--root" and
// its folder are taken out and the rest keeps its order; a switch is found exactly when an
// argument holds it as a blank-separated word; the files the line names and those the
// open-files setting keeps (the arguments joined by "|") open only when they are files of
// the device that exist, and the setting is left holding device paths alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLineSwitches.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/Visor.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Process.h"

namespace {

// Long lines are tried word run by word run against the files: kept short, the target
// stays fast.
constexpr size_t kLongestInput = 256;
const char* const kSwitches[] = {"PB", "UP", "MS"};

class Device {
 public:
  Device() {
    const std::string scratch = fuzz_support::ScratchFolder::Path();
    const std::string root = scratch + "/device";
    std::filesystem::create_directories(root + "/My Documents");
    std::ofstream(root + "/My Documents/a.gpx") << "<gpx version=\"1.1\"><wpt lat=\"41\" lon=\"2\"/></gpx>";
    std::ofstream(root + "/My Documents/my trip.gpx") << "<gpx version=\"1.1\"/>";
    std::ofstream(scratch + "/host.gpx") << "<gpx version=\"1.1\"/>";
    platform::SetDeviceRoot(root);
    const std::string engineData = LUMTRA_ENGINE_DATA_DIR;
    TStringNomFitx::SetProgramFolder(engineData.substr(0, engineData.rfind('/')).c_str());
    TStringNomFitx::SetDocumentsFolder("\\My Documents");
    engine.Inicializa0();
    DString error;
    if (!engine.Inicializa1(error) || !engine.Inicializa2(error)) std::abort();
  }

  TOrvaneEngineInterface engine;
};

std::vector<std::string> Split(const std::string& text, const char* separators) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

void CheckRootOption(std::vector<std::string>& arguments, std::vector<char*>& rest) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  std::string root;
  if (!TakeRootOption(static_cast<int>(argv.size()), argv.data(), root, rest)) {
    if (std::strcmp(argv.back(), "--root") != 0) std::abort();
    return;
  }
  size_t taken = 0;
  for (size_t i = 1, r = 1; i < argv.size(); ++i) {
    if (std::strcmp(argv[i], "--root") == 0) {
      taken += 2;
      ++i;
    } else if (r >= rest.size() || rest[r++] != argv[i]) {
      std::abort();
    }
  }
  if (rest.size() + taken != argv.size() || rest[0] != argv[0]) std::abort();
}

void CheckSwitches(const std::vector<char*>& rest, const DString& line) {
  for (const char* name : kSwitches) {
    bool given = false;
    for (size_t i = 1; i < rest.size(); ++i)
      for (const std::string& word : Split(rest[i], " \t"))
        given |= word == name || word == std::string("/") + name;
    if (HasSwitch(line, name) != given) std::abort();
  }
}

// Every file opened is a file that exists; the setting keeps only device paths.
void CheckOpened(TOrvaneEngineInterface& engine) {
  for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Call)) {
    if (call.name != "Abre_Archivos" || !call.result) continue;
    if (!std::filesystem::is_regular_file(platform::HostPath(call.arguments))) std::abort();
  }
  for (const std::string& file : Split(engine.config.openFiles.GetValor().c_str(), "|"))
    if (!platform::IsDevicePath(file)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLongestInput) return 0;
  static Device* device = new Device();  // lives to the process's end, as the library's own
  std::vector<std::string> arguments{"Lumtra_Dunelle"};
  std::string joined;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\0', start), text.size());
    arguments.push_back(text.substr(start, end - start));
    joined += (joined.empty() ? "" : "|") + arguments.back();
    start = end + 1;
  }
  std::vector<char*> rest;
  CheckRootOption(arguments, rest);
  if (rest.empty()) return 0;
  const std::u16string wide = platform::CommandLineFromArguments(static_cast<int>(rest.size()), rest.data());
  const DString line = CommandLineText(wide.empty() ? nullptr : wide.c_str());
  CheckSwitches(rest, line);

  TOrvaneEngineInterface& engine = device->engine;
  engine.config.openFiles = "";
  engine_test::ClearRecorded();
  engine.viewer->Carga_AutoOpen1(wide.c_str(), 240, 320, "");
  CheckOpened(engine);
  engine.config.openFiles = joined.c_str();
  engine_test::ClearRecorded();
  engine.viewer->Carga_AutoOpen2();
  CheckOpened(engine);
  return 0;
}
