// The engine stand-in's test interface: exported by the library, never used by the
// program. Tests start the library from any configuration, change what it reports, set
// command states, fire every callback the program registers, raise every kind of request
// and read what the library was asked to do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/LanguageTable.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/OpenFileNameOrva.h"

namespace engine_test {

// Configurations. Settings texts are in the settings file's form (Configuracion.h).
// A device whose first start is over: no advice, no first-run steps.
constexpr const char kFirstRunDoneSettings[] = "showAdviceAtStart=0\ninitialStepsList=\n";
// The settings file's host path below the current device root.
std::string SettingsFilePath();
void WriteSettingsText(const std::string& text);
// A fresh device: no settings file.
void RemoveSettingsFile();

// What the library reports about itself; Reset gives back the device's values.
struct LibraryIdentity {
  int32_t datos = 2064;
  int32_t visor = 4544;
  int32_t engineInterface = 80;
  int32_t tiempoUTC = 28;
  int32_t configuracion = 18544;
  int32_t mask = 282;
  std::string version = "_Version__2.4.3";
  std::string extraVersion = "Lindmoor demo data 1.0";  // GetExtraVersionInfo
};
void SetLibraryIdentity(const LibraryIdentity& identity);
void ResetLibraryIdentity();
// Inicializa1 or Inicializa2 fails with this error until the error is cleared with null.
void FailInicializa1(const char* error);
void FailInicializa2(const char* error);
// What Ejecuta_CmdLine answers (true by default). The storage-card roots are set with
// engine_shell::SetFlashCardRoots (Shell.h).
void SetCommandLineAnswer(bool answer);
// With on, the viewer's LaunchProgram records its calls and starts nothing.
void RecordLaunchesOnly(bool on);

// Command states: an override wins over the command table for that identifier.
void OverrideCommandState(int32_t id, int32_t tick, bool visible, bool enabled, bool showCheck = false);
void ClearCommandStateOverrides();
// The language table (LanguageTable.h) in place of the shipped one, until reset.
void SetLanguageTable(const std::vector<TLanguageEntry>& entries);
void ResetLanguageTable();
// The language texts and command lists from texts instead of the installed files.
bool LoadLanguageText(const std::string& text, std::string& error);
bool LoadCommandFileText(const std::string& text, std::string& error);

// Firing the callbacks the program registered. Each answers what the callback answered
// (0 or false when none is registered) and records the firing. The three posting ones
// may be fired from any thread.
void FireDatosModif(TOrvaneEngineInterface& engine);
void FireEjecutaComanda(TOrvaneEngineInterface& engine, int32_t id, const char* parameter);
int FireChangeUITheme(TOrvaneEngineInterface& engine, const char* theme);
int FireActuScreen(TOrvaneEngineInterface& engine);
void FireInvalidate(TOrvaneEngineInterface& engine, bool now);
void FireQuit(TOrvaneEngineInterface& engine);
void FireClosePage(TOrvaneEngineInterface& engine);
void FireActuChecks(TOrvaneEngineInterface& engine);
void FireObjetoSelecc(TOrvaneEngineInterface& engine);
void FireSkinChanged(TOrvaneEngineInterface& engine);
void FireLanguageChanged(TOrvaneEngineInterface& engine);
int FireGetUIEngineMemoryUsed(TOrvaneEngineInterface& engine);
void FireCPU100mode(TOrvaneEngineInterface& engine, bool on);
void FireZoomToItModal(TOrvaneEngineInterface& engine);
bool FireWakeUp(TOrvaneEngineInterface& engine);

// Raising requests: the request is opened (so that its End call completes it) and its
// callback fired; the callback's answer is returned.
// A message; with a callback record the record's function is the library's: the answer
// it receives is recorded as "MessageBoxRecord".
int RaiseMessageBox(TOrvaneEngineInterface& engine, const char* text, const char* caption, int32_t flags,
                    int32_t seconds, bool withRecord);
// The same through the slow-process registration's message-box handler.
int RaiseSlowProcessMessageBox(TOrvaneEngineInterface& engine, const char* text, const char* caption,
                               int32_t flags, int32_t seconds);
int RaiseProperties(TOrvaneEngineInterface& engine, TElementoGPS* element, int32_t mode);
int RaiseListas(TOrvaneEngineInterface& engine, TElementoGPS* element, int32_t flags,
                const int32_t* typeFilter, int32_t contextMenuFlags, const char* title);
// The request is the library's and lives until its answer or the next file request.
int RaiseFileOpen(TOrvaneEngineInterface& engine, const TOpenFileNameOrva& request);
const TOpenFileNameOrva* LastFileRequest(TOrvaneEngineInterface& engine);
int RaiseInputText(TOrvaneEngineInterface& engine, const char* title, const char* prompt, const char* value,
                   int32_t mode, bool closeAll);
int RaiseAskRadio(TOrvaneEngineInterface& engine, const char* title, const char* text,
                  const std::vector<std::string>& options, int32_t selected);
int RaiseAskGeoCode(TOrvaneEngineInterface& engine, const char* title, int32_t flags, const char* mapFile);
bool RaiseFotoView(TOrvaneEngineInterface& engine, const char* file, const char* text, int32_t mode);
bool RaiseTextView(TOrvaneEngineInterface& engine, const char* text, const char* title, int32_t mode);
// A slow process of durationMs on the engine clock, reported in the given mode (0 waits,
// 1 opens, 2 refreshes, 3 closes); the monitor is the library's.
int RaiseSlowProcess(TOrvaneEngineInterface& engine, const char* text, const char* title, uint32_t durationMs,
                     int32_t mode, bool fullScreen, TMonitorProc** monitor = nullptr);
// The requests of a kind still waiting for their End call ("MessageBox", "InputText",
// "AskRadio", "FileOpen", "Lists", "Properties", "AskGeoCode").
int OpenRequestCount(TOrvaneEngineInterface& engine, const char* kind);

// What the library recorded, oldest first.
enum class CallKind {
  End,       // End calls: name "EndMessageBox" ...
  Execute,   // viewer commands: name "ExecuteCommand", arguments "id \"text\" value"
  Sound,     // PlaySoundW: arguments "file waveType", result = played
  Log,       // Log and RegistraGPS2: arguments the line
  Callback,  // callbacks fired, by the library or through this interface: name "DatosModif" ...
  Call,      // other calls with a side effect (Ejecuta_CmdLine, SetVideoPower, Close ...)
};
struct RecordedCall {
  CallKind kind;
  std::string name;
  std::string arguments;
  bool result = false;   // Execute: the answer; Sound: played
  bool ignored = false;  // End: no request was open; Execute: no entry carries the id out
};
std::vector<RecordedCall> Recorded(CallKind kind);
// The records of one kind as "name arguments" lines.
std::vector<std::string> RecordedLines(CallKind kind);
void ClearRecorded();

}  // namespace engine_test
