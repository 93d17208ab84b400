// Where the engine stand-in keeps its files.
//
// On the device (paths below the device root):
//   "\Storage Card\Lumtra"            the data folder: settings.txt, Lumtra.log (and the one
//                                     before, Lumtra.old.log), the crypt key
//   "\Storage Card\Lumtra\Downloads"  the engine's downloads
//   "\Storage Card\Lumtra\RemoteData" the catalogue of downloadable data (DownloadRemoteData.h)
//   "\My Documents"                   the user's data (TStringNomFitx::DocumentsFolder)
//
// Installed by the build beside the program (the folder "engine" of the program's folder,
// TStringNomFitx::ProgramFolder; tests point the program folder at the build folder):
//   engine\lang_en.txt    the English language texts (see Language.h)
//   engine\commands.txt   the command catalogue and the seven command lists (CommandFile.h)
//   engine\RemoteData     the demo catalogue of downloadable data, read where the device
//                         has no catalogue folder of its own (DownloadRemoteData.h)
// The sources of these files are in platform/engine/data/, copied at build time by the
// target orva_engine_data.
#pragma once

#include <cstdint>

#include "base/DString.h"

namespace engine_folders {

constexpr const char kDataFolder[] = "\\Storage Card\\Lumtra";
constexpr const char kDownloadsFolder[] = "\\Storage Card\\Lumtra\\Downloads";
constexpr const char kRemoteDataFolder[] = "\\Storage Card\\Lumtra\\RemoteData";
constexpr const char kSettingsFile[] = "\\Storage Card\\Lumtra\\settings.txt";
constexpr const char kLogFile[] = "\\Storage Card\\Lumtra\\Lumtra.log";
// The log before the current one, and the size at which the current one takes its place.
constexpr const char kOldLogFile[] = "\\Storage Card\\Lumtra\\Lumtra.old.log";
constexpr std::uintmax_t kLogCapBytes = 512 * 1024;

// The program's folder + "\engine", and a file in it.
DString InstalledDataFolder();
DString InstalledDataFile(const char* name);

}  // namespace engine_folders
