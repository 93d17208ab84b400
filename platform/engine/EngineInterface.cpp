#include "platform/engine/EngineInterface.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine/CommandFile.h"
#include "platform/engine/CoreViewerCommands.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/Language.h"
#include "platform/engine/LibraryIdentity.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"

using engine_test::CallKind;

namespace {

// The library's start-up work shown as a slow process that lasts as long as the work: the
// stand-in has no threads, so the work runs when the process is first read (by the
// program's wait) and the process ends with it.
class StartupProcess : public TMonitorProc {
 public:
  StartupProcess(const char* text, std::function<void()> work)
      : TMonitorProc(kDeterminate, text), work_(std::move(work)) {}

 protected:
  void Advance() override {
    if (!work_) return;
    std::function<void()> work = std::move(work_);
    work_ = nullptr;
    work();
    SetProgress(100.0f);
    SetFinished();
  }

 private:
  std::function<void()> work_;
};

// A message box that does not wait: the caller goes on while it shows.

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S ", &local);
  return text;
}

std::mutex g_logLock;

// Logs are appended line by line: a crash loses at most the line being written, so they
// do not go through the write-whole function. A log that reached its cap becomes the old
// log (replacing the one before), so the two never hold much more than twice the cap.
void AppendLogLine(const std::string& line) {
  std::lock_guard<std::mutex> guard(g_logLock);
  std::string file = platform::HostPath(std::string(engine_folders::kLogFile));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size >= engine_folders::kLogCapBytes)
    std::filesystem::rename(file, platform::HostPath(std::string(engine_folders::kOldLogFile)), ec);
  std::ofstream(file, std::ios::binary | std::ios::app) << TimeStamp() << line << '\n';
}

}  // namespace

TOrvaneEngineInterface::TOrvaneEngineInterface() : retiredItems_(0, 16, true), requests_(new Requests) {
  for (int i = 0; i < kCommandLists; i++) {
    commandLists[i].listIndex = i;
    commandLists[i].retired = &retiredItems_;
  }
  unidades.sistema = &config.distanceUnits;
}

TOrvaneEngineInterface::~TOrvaneEngineInterface() {
  DeleteViewer();
}

void TOrvaneEngineInterface::DeleteViewer() {
  delete viewer;
  viewer = nullptr;
}

bool TOrvaneEngineInterface::Inicializa0() {
  bool read = config.Load();
  DString ignored;
  if (!ReadLanguageTexts(config.language, ignored)) ReadLanguageTexts(0, ignored);
  engine_record::Add(CallKind::Call, "Inicializa0", read ? "" : "unreadable settings", true);
  return true;
}
bool TOrvaneEngineInterface::Inicializa1(DString& error) {
  DeleteViewer();
  bool done = LoadInstalledFiles(error);
  if (done) {
    ClearViewerCommands();
    RegisterCoreViewerCommands();
    viewer = new TVisor_OrvanePocket(this);
    done = Mundo().Carga(error);
    if (!done) DeleteViewer();
  }
  engine_record::Add(CallKind::Call, "Inicializa1", done ? "" : error.c_str(), done);
  return done;
}

bool TOrvaneEngineInterface::LoadInstalledFiles(DString& error) {
  std::string failure = library_identity::StageFailure(1);
  if (!failure.empty()) {
    error = failure.c_str();
    return false;
  }
  // A language whose file went missing or broke since it was chosen leaves English.
  if (!ReadLanguageTexts(config.language, error) && !ReadLanguageTexts(0, error)) return false;
  // The user's stored lists come first; a copy that cannot be read leaves the installed one.
  DString userError;
  if (TCommandFile::Current().Load(TCommandFile::UserCopyPath().c_str(), userError)) return true;
  return TCommandFile::Current().Load(engine_folders::InstalledDataFile("commands.txt").c_str(), error);
}

bool TOrvaneEngineInterface::Inicializa2(DString& error) {
  std::string failure = library_identity::StageFailure(2);
  if (viewer == nullptr) {
    error = "The engine has no viewer";
  } else if (!failure.empty()) {
    error = failure.c_str();
    DeleteViewer();
  } else {
    RunStartupProcess();
    config.orientationReady = true;
  }
  engine_record::Add(CallKind::Call, "Inicializa2", viewer != nullptr ? "" : error.c_str(),
                     viewer != nullptr);
  return viewer != nullptr;
}

void TOrvaneEngineInterface::RunStartupProcess() {
  auto work = [this] { Mundo().Arranca(); };
  if (callbacks.procesosLentos.function == nullptr) return work();
  DString text = Get_Idioma_GPS(3);
  TMonitorProc* process = KeepAndReportSlowProcess(std::make_unique<StartupProcess>(text.c_str(), work),
                                                   text.c_str(), Get_Idioma_GPS(1).c_str(), 0, false);
  // A program that did not wait for it has the work done now.
  process->Finished();
}

void TOrvaneEngineInterface::Inicializa2_hWnd(HWND mainWindow, HINSTANCE module, HWND) {
  window = mainWindow;
  instance = module;
  engine_record::Add(CallKind::Call, "Inicializa2_hWnd", mainWindow != nullptr ? "window" : "null", true);
}

void TOrvaneEngineInterface::Close(bool normal) {
  // The favourites' Anyade_Home may have changed the home since it was last stored.
  if (normal && mundo_ && mundo_->motor.Loaded()) mundo_->GuardaCasa();
  bool flushed = normal && config.read && SaveSettings(false);
  DeleteViewer();
  config.orientationReady = false;
  engine_record::Add(CallKind::Call, "Close", normal ? "1" : "0", flushed);
}

bool TOrvaneEngineInterface::SaveSettings(bool tellUser) {
  std::string why;
  if (config.Flush(&why)) return true;
  DString line("Settings not saved: ");
  line << why.c_str();
  Log(line, true);
  auto& callback = callbacks.messageBox;
  if (!tellUser || callback.function == nullptr) return false;
  DString text("{E348}");
  Sustituye_Id_Idioma(text);
  text << "\n" << why.c_str();
  OpenRequests().Add("MessageBox");
  callback.function(callback.user, text, DString(), MessageBoxDoNotWait, 0, nullptr);
  return false;
}

int32_t TOrvaneEngineInterface::SizeOfDatos() const {
  return library_identity::Get().datos;
}

int32_t TOrvaneEngineInterface::SizeOfVisor() const {
  return library_identity::Get().visor;
}

int32_t TOrvaneEngineInterface::SizeOfEngineInterface() const {
  return library_identity::Get().engineInterface;
}

int32_t TOrvaneEngineInterface::SizeOfTiempoUTC() const {
  return library_identity::Get().tiempoUTC;
}

int32_t TOrvaneEngineInterface::SizeOfConfiguracion() const {
  return library_identity::Get().configuracion;
}

int32_t TOrvaneEngineInterface::CalcMaskDefineC() const {
  return library_identity::Get().mask;
}

DString TOrvaneEngineInterface::GetVersionAppDll() const {
  return DString(library_identity::Get().version.c_str());
}

void TOrvaneEngineInterface::Log(const DString& line, bool debugOutput) {
  WriteLog("Log", line, debugOutput);
}

void TOrvaneEngineInterface::RegistraGPS2(const DString& line, bool debugOutput) {
  WriteLog("RegistraGPS2", line, debugOutput);
}

void TOrvaneEngineInterface::WriteLog(const char* call, const DString& line, bool debugOutput) {
  const std::string masked = engine_record::MaskCredentials(line.c_str());
  AppendLogLine(masked);
  if (debugOutput) OutputDebugStringW(platform::ToUtf16(masked).c_str());
  engine_record::Add(CallKind::Log, call, masked);
}
