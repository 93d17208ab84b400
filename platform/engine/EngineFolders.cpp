#include "platform/engine/EngineFolders.h"

#include <string>

#include "platform/engine/StringNomFitx.h"

namespace engine_folders {
namespace {

// Joined as text: the program's folder may be a host path, which the path class would
// take for a device path.
std::string Joined(std::string folder, const char* name) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + name;
}

}  // namespace

DString InstalledDataFolder() {
  return DString(Joined(TStringNomFitx::ProgramFolder().c_str(), "engine").c_str());
}

DString InstalledDataFile(const char* name) {
  return DString(Joined(InstalledDataFolder().c_str(), name).c_str());
}

}  // namespace engine_folders
