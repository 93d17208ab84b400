// The run: the program updater on the cards, the device files, the start on external
// power, the main loop on the root page, and the hand-over to another program at the end.
#include "app/CommandLineSwitches.h"
#include "app/LumtraApp.h"
#include "app/PageMain.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/Shell.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/EngineWinCE.h"

namespace {

const char kUpdaterFile[] = "OUpdater.exe";
const char kUpdaterCorrupted[] = "Oupdate.exe file corrupted";
const int kMd5Check = 2;
const DWORD kUpdaterSettleMs = 2000;
const char kUsbProgram[] = "\\System\\Tethra.exe";
const char kSystemUpdater[] = "\\Windows\\Sysrefit.exe";
const char kUsbProgramSwitch[] = "/lumtra";
const char kObsoleteImage[] = "\\Storage Card\\xip.bin";
const int kPowerLossText = 260;
const int kPowerLossSeconds = 1800;

// The device files other programs load, copied from the card into the system folder.
const char* const kSystemFiles[][2] = {
    {"\\Storage Card\\Lumtra\\Tethra.exe", "\\System\\Tethra.exe"},
    {"\\Storage Card\\Lumtra\\OrvaHAL.dll", "\\System\\OrvaHAL.dll"},
    {"\\Storage Card\\Lumtra\\PX210API.dll", "\\System\\PX210API.dll"},
    {"\\Storage Card\\Lumtra\\PR47UpdateAPI.dll", "\\System\\PR47UpdateAPI.dll"},
};

// The updater on the first card that holds one; empty when none does.
DString FindUpdater() {
  WIN32_FIND_DATAW card;
  HANDLE search = PocketSH_FindFirstFlashCard(&card);
  if (search == INVALID_HANDLE_VALUE) return DString();
  DString found;
  do {
    TStringNomFitx candidate;
    DString folder("\\");
    folder << platform::ToUtf8(card.cFileName).c_str();
    candidate.Set_Path_y_Fitx(folder.c_str(), kUpdaterFile);
    if (TFitxUtils::Verifica_Existencia_Archivo(candidate)) found = candidate;
  } while (found.Length() == 0 && PocketSH_FindNextFlashCard(search, &card));
  FindClose(search);
  return found;
}

bool OnExternalPower(TOrvaneEngineInterface& engine) {
  TValCampo battery;
  return engine.Retorna_Val_Campo_Global(kCampoBateria, battery, false, false) && battery.number < 0;
}

}  // namespace

bool TLumtraApp::Run() {
  delete splashPage;
  splashPage = nullptr;
  const DString line = CommandLineText(commandLine);
  if (RunUpdater(line)) return false;
  InstallSystemFiles();
  if (CheckStartPower(line)) return false;
  if (!uiEngine->shutingDown) {
    if (uiEngine->modalLoops)
      uiEngine->ShowModal(mainPage);
    else
      uiEngine->ShowPage(mainPage, nullptr);
  }
  int scratch = 0;
  uiEngine->SetScreenOrientation(savedOrientation, scratch);
  LaunchExitProgram();
  return false;
}

bool TLumtraApp::RunUpdater(const DString& line) {
  TStringNomFitx updater(FindUpdater());
  if (updater.Length() == 0) return false;
  DString md5;
  if (!updater.FileMd5(md5, kUpdaterCorrupted, kMd5Check, 0, -1)) return false;
  if (HasSwitch(line, "UP")) {
    // Started by the updater itself: let it finish before its file goes.
    Sleep(kUpdaterSettleMs);
    TFitxUtils::Delete_File(updater);
    return false;
  }
  // Without the engine's viewer (its start failed) nothing can start the updater.
  if (engine.viewer == nullptr) return false;
  closeNormally = false;
  PocketSH_FreeAygshell();
  engine.viewer->LaunchProgram(updater, DString(), DString());
  return true;
}

void TLumtraApp::InstallSystemFiles() {
  for (const auto& file : kSystemFiles) {
    if (CopyFileW(platform::ToUtf16(file[0]).c_str(), platform::ToUtf16(file[1]).c_str(), FALSE)) continue;
    // A card without the file is no failure; the previous copy stays in any case.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) continue;
    DString entry;
    entry.Dsprintf("Cannot copy %s to %s (error %u)", file[0], file[1], static_cast<unsigned>(code));
    engine.RegistraGPS2(entry, true);
  }
  if (!TFitxUtils::Verifica_Existencia_Archivo(kObsoleteImage)) return;
  TFitxUtils::Delete_File(kObsoleteImage);
  DString entry("Deleting ");
  entry << kObsoleteImage;
  engine.RegistraGPS2(entry, true);
}

bool TLumtraApp::CheckStartPower(const DString& line) {
  if (engine.viewer == nullptr) return true;
  if (engine.config.noBatteryMode) return false;
  if (HasSwitch(line, "MS")) {
    if (!engine.config.powerLossQuestion) return false;
    engine.WakeUpClick();
    TStringNomFitx sound("soundMessageBox.wav");
    sound.Set_Path_Exe();
    sound.cd("symbols");
    sound.cd("sounds");
    engine.PlaySoundW(sound, 1);
    int answer = ShowMessageBox(engine.Get_Idioma_GPS(kPowerLossText).c_str(), "AC", MessageBoxButtonsOk,
                                kPowerLossSeconds, nullptr, "", nullptr, nullptr, nullptr, nullptr);
    return answer == MessageBoxAnswerNo || answer == MessageBoxAnswerCancel;
  }
  if (!OnExternalPower(engine) || HasSwitch(line, "PB")) return false;
  closeNormally = false;
  engine.viewer->LaunchProgram(kUsbProgram, kUsbProgramSwitch, DString());
  return true;
}

void TLumtraApp::LaunchExitProgram() {
  TConfiguracion& config = engine.config;
  const bool updatePending = config.pendingSystemUpdate;
  if (!updatePending && (config.noBatteryMode || !OnExternalPower(engine))) return;
  DString program(kUsbProgram);
  if (updatePending) {
    config.pendingSystemUpdate = false;
    engine.SaveSettings(false);
    program = kSystemUpdater;
  }
  // Only a program that took over stops the engine's normal close.
  if (engine.viewer != nullptr && engine.viewer->LaunchProgram(program, kUsbProgramSwitch, DString()))
    closeNormally = false;
}
