#include "platform/engine/EngineFolders.h"

#include "platform/engine/StringNomFitx.h"

namespace engine_folders {

DString InstalledDataFolder() {
  TStringNomFitx folder(TStringNomFitx::ProgramFolder());
  folder.cd("engine", true);
  return folder;
}

DString InstalledDataFile(const char* name) {
  TStringNomFitx file;
  file.Set_Path_y_Fitx(InstalledDataFolder().c_str(), name);
  return file;
}

}  // namespace engine_folders
