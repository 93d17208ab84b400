/*
 * Lets tests drive the library from the program's side of its callbacks and read back what
 * happened. The Fire and Raise functions look up a registered callback, record the firing and then
 * call it; those that ask for a later answer also open a request under the kind its End call will
 * look for. The order is the same throughout: record, leave if nothing is registered, open the
 * request, call. The other functions pass settings, identity, command states and texts on to the
 * modules that hold them.
 */
#include "platform/engine/EngineTest.h"

#include <filesystem>

#include "platform/engine/CommandFile.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/Language.h"
#include "platform/engine/LibraryIdentity.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace engine_test {
namespace {

// Called before the callback itself, so the firing stands in the record ahead of whatever the
// callback causes. The result field tells whether a callback was registered, not what it answered.
void Fired(const char* name, std::string arguments, bool registered) {
  engine_record::Add(CallKind::Callback, name, std::move(arguments), registered);
}

std::string Flag(bool value) {
  return value ? "1" : "0";
}

// Where the library's own message-box records report their answer.
void RecordAnswer(TMessageBoxCallbackRecord* record) {
  engine_record::Add(CallKind::Call, "MessageBoxRecord", std::to_string(record->answer), true);
}

// Common path of both message-box callbacks. Answers 0 when none is registered, in which case no
// request is left open.
int MessageBox(TOrvaneEngineInterface& engine, const TEngineCallback<TCallbackMessageBox>& callback,
               const char* name, const char* text, const char* caption, int32_t flags, int32_t seconds,
               bool withRecord) {
  auto& requests = engine.OpenRequests();
  TMessageBoxCallbackRecord* record = nullptr;
  if (withRecord) {
    std::lock_guard<std::mutex> guard(requests.lock);
    // The list owns the record, so the pointer given to the callback stays valid after this call.
    // Being held by unique_ptr, the record does not move when the list grows.
    requests.records.push_back(std::make_unique<TMessageBoxCallbackRecord>());
    record = requests.records.back().get();
    record->function = RecordAnswer;
  }
  Fired(name, engine_record::Quoted(text) + " " + std::to_string(flags), callback.function != nullptr);
  if (callback.function == nullptr) return 0;
  // Only a box that does not wait leaves a request open. It is added before the call, so an End
  // call made from inside the callback already finds it.
  if (flags & MessageBoxDoNotWait) requests.Add("MessageBox");
  return callback.function(callback.user, DString(text), DString(caption), flags, seconds, record);
}

}  // namespace

std::string SettingsFilePath() {
  return platform::HostPath(std::string(engine_folders::kSettingsFile));
}

// Creates the settings folder first, since a fresh device root may not have it. The error_code
// form reports a failure there without throwing.
void WriteSettingsText(const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(SettingsFilePath()).parent_path(), ec);
  platform::WriteFileWhole(SettingsFilePath(), text);
}

// A file that is already absent is no error, so this may be called on a fresh device.
void RemoveSettingsFile() {
  std::error_code ec;
  std::filesystem::remove(SettingsFilePath(), ec);
}

void SetLibraryIdentity(const LibraryIdentity& identity) {
  library_identity::Set(identity);
}

// The device's values are the member initializers of LibraryIdentity, so a default object restores
// them all.
void ResetLibraryIdentity() {
  library_identity::Set(LibraryIdentity());
}

void FailInicializa1(const char* error) {
  library_identity::SetStageFailure(1, error);
}

void FailInicializa2(const char* error) {
  library_identity::SetStageFailure(2, error);
}

void OverrideCommandState(int32_t id, int32_t tick, bool visible, bool enabled, bool showCheck) {
  // The state holds the check as a number, hence the change from bool to 1 or 0.
  SetCommandStateOverride(id, TViewerCommandState{tick, visible, enabled, showCheck ? 1 : 0});
}

// The leading :: reaches the global function of the same name; without it this one would call
// itself without end.
void ClearCommandStateOverrides() {
  ::ClearCommandStateOverrides();
}

void SetLanguageTable(const std::vector<TLanguageEntry>& entries) {
  language_table::Replace(entries);
}

void ResetLanguageTable() {
  language_table::Restore();
}

bool LoadLanguageText(const std::string& text, std::string& error) {
  return TLanguageTexts::Current().LoadText(text, error);
}

bool LoadCommandFileText(const std::string& text, std::string& error) {
  return TCommandFile::Current().LoadText(text, error);
}

// Goes through the engine's own notification instead of reading the callback here, unlike most of
// the Fire functions.
void FireDatosModif(TOrvaneEngineInterface& engine) {
  engine.NotifyDataModified();
}

void FireEjecutaComanda(TOrvaneEngineInterface& engine, int32_t id, const char* parameter) {
  auto& callback = engine.callbacks.ejecutaComanda;
  // Quoted keeps a null parameter apart from an empty one: null is recorded as the bare word, an
  // empty text as two quotes.
  Fired("EjecutaComanda", std::to_string(id) + " " + engine_record::Quoted(parameter),
        callback.function != nullptr);
  if (callback.function != nullptr) callback.function(callback.user, id, parameter);
}

// A 0 may be the callback's own answer or mean that none is registered; the result field of the
// record tells the two apart.
int FireChangeUITheme(TOrvaneEngineInterface& engine, const char* theme) {
  auto& callback = engine.callbacks.changeUITheme;
  Fired("ChangeUITheme", engine_record::Quoted(theme), callback.function != nullptr);
  return callback.function != nullptr ? callback.function(callback.user, DString(theme)) : 0;
}

int FireActuScreen(TOrvaneEngineInterface& engine) {
  auto& callback = engine.callbacks.actuScreen;
  Fired("ActuScreen", "", callback.function != nullptr);
  return callback.function != nullptr ? callback.function(callback.user) : 0;
}

void FireInvalidate(TOrvaneEngineInterface& engine, bool now) {
  auto& callback = engine.callbacks.invalidate;
  Fired("Invalidate", Flag(now), callback.function != nullptr);
  if (callback.function != nullptr) callback.function(callback.user, now);
}

// For callbacks that take only the user pointer and whose answer, if there is one, is not used.
// The last argument is the name in the record, which tests compare against.
#define FIRE_PLAIN(Function, member, Name)                              \
  void Function(TOrvaneEngineInterface& engine) {                       \
    auto& callback = engine.callbacks.member;                           \
    Fired(Name, "", callback.function != nullptr);                      \
    if (callback.function != nullptr) callback.function(callback.user); \
  }
FIRE_PLAIN(FireQuit, quit, "Quit")
FIRE_PLAIN(FireClosePage, closePage, "ClosePage")
FIRE_PLAIN(FireObjetoSelecc, objetoSelecc, "ObjetoSelecc")
FIRE_PLAIN(FireSkinChanged, skinChanged, "SkinChanged")
FIRE_PLAIN(FireLanguageChanged, languageChanged, "LanguageChanged")
FIRE_PLAIN(FireZoomToItModal, zoomToItModal, "ZoomToItModal")
#undef FIRE_PLAIN

void FireActuChecks(TOrvaneEngineInterface& engine) {
  engine.NotifyChecksChanged();
}

int FireGetUIEngineMemoryUsed(TOrvaneEngineInterface& engine) {
  auto& callback = engine.callbacks.getUIEngineMemoryUsed;
  Fired("GetUIEngineMemoryUsed", "", callback.function != nullptr);
  return callback.function != nullptr ? callback.function(callback.user) : 0;
}

void FireCPU100mode(TOrvaneEngineInterface& engine, bool on) {
  auto& callback = engine.callbacks.cpu100mode;
  Fired("CPU100mode", Flag(on), callback.function != nullptr);
  if (callback.function != nullptr) callback.function(callback.user, on);
}

// False also when no callback is registered, as the && then stops before the call.
bool FireWakeUp(TOrvaneEngineInterface& engine) {
  auto& callback = engine.callbacks.wakeUp;
  Fired("WakeUp", "", callback.function != nullptr);
  return callback.function != nullptr && callback.function(callback.user);
}

int RaiseMessageBox(TOrvaneEngineInterface& engine, const char* text, const char* caption, int32_t flags,
                    int32_t seconds, bool withRecord) {
  return MessageBox(engine, engine.callbacks.messageBox, "MessageBox", text, caption, flags, seconds,
                    withRecord);
}

// Never passes a callback record. A box that does not wait is opened under the kind "MessageBox"
// here too, so OpenRequestCount counts both sorts together.
int RaiseSlowProcessMessageBox(TOrvaneEngineInterface& engine, const char* text, const char* caption,
                               int32_t flags, int32_t seconds) {
  return MessageBox(engine, engine.callbacks.procesosLentosMessageBox, "ProcesosLentosMessageBox", text,
                    caption, flags, seconds, false);
}

int RaiseProperties(TOrvaneEngineInterface& engine, TElementoGPS* element, int32_t mode) {
  auto& callback = engine.callbacks.properties;
  Fired("Properties", std::to_string(mode), callback.function != nullptr);
  if (callback.function == nullptr) return 0;
  // Added after the check for a callback, as a request nobody was shown would stay open with no
  // End call to come.
  engine.OpenRequests().Add("Properties");
  return callback.function(callback.user, element, mode);
}

int RaiseListas(TOrvaneEngineInterface& engine, TElementoGPS* element, int32_t flags,
                const int32_t* typeFilter, int32_t contextMenuFlags, const char* title) {
  auto& callback = engine.callbacks.listas;
  Fired("Listas", std::to_string(flags) + " " + engine_record::Quoted(title), callback.function != nullptr);
  if (callback.function == nullptr) return 0;
  // The request kind is "Lists" although the callback is recorded as "Listas"; the kind has to
  // match the End call's name.
  engine.OpenRequests().Add("Lists");
  return callback.function(callback.user, element, flags, typeFilter, contextMenuFlags, DString(title));
}

int RaiseFileOpen(TOrvaneEngineInterface& engine, const TOpenFileNameOrva& request) {
  auto& callback = engine.callbacks.fileOpen;
  Fired("FileOpen", engine_record::Quoted(request.title.c_str()), callback.function != nullptr);
  auto copy = std::make_unique<TOpenFileNameOrva>(request);
  // Taken before the move, which leaves `copy` empty.
  TOpenFileNameOrva* asked = copy.get();
  // Replaces and destroys the previous request, so pointers to it from LastFileRequest end here.
  // This happens even without a callback, so a test can still read what was asked.
  engine.OpenRequests().fileRequest = std::move(copy);
  if (callback.function == nullptr) return 0;
  // A request that waits gets its answer within the call and so leaves nothing open.
  if (!request.wait) engine.OpenRequests().Add("FileOpen");
  return callback.function(callback.user, *asked);
}

// Null as long as no file request is kept. The engine owns the result, so don't hold it across the
// next RaiseFileOpen.
const TOpenFileNameOrva* LastFileRequest(TOrvaneEngineInterface& engine) {
  return engine.OpenRequests().fileRequest.get();
}

int RaiseInputText(TOrvaneEngineInterface& engine, const char* title, const char* prompt, const char* value,
                   int32_t mode, bool closeAll) {
  auto& callback = engine.callbacks.inputText;
  Fired("InputText", engine_record::Quoted(title) + " " + std::to_string(mode), callback.function != nullptr);
  if (callback.function == nullptr) return 0;
  engine.OpenRequests().Add("InputText");
  return callback.function(callback.user, DString(title), DString(prompt), DString(value), mode, closeAll);
}

int RaiseAskRadio(TOrvaneEngineInterface& engine, const char* title, const char* text,
                  const std::vector<std::string>& options, int32_t selected) {
  auto& callback = engine.callbacks.askRadio;
  // Records the number of options, not their texts: a title Route with three options gives the
  // arguments "Route" 3, the title in quotes.
  Fired("AskRadio", engine_record::Quoted(title) + " " + std::to_string(options.size()),
        callback.function != nullptr);
  if (callback.function == nullptr) return 0;
  // This list ends with the call, so a callback that answers later must not keep a reference to
  // it.
  Vector<DString> texts(int(options.size()), 4);
  for (const std::string& option : options) {
    DString entry(option.c_str());
    texts.Inserta(&entry);
  }
  engine.OpenRequests().Add("AskRadio");
  return callback.function(callback.user, DString(title), DString(text), texts, selected);
}

int RaiseAskGeoCode(TOrvaneEngineInterface& engine, const char* title, int32_t flags, const char* mapFile) {
  auto& callback = engine.callbacks.askGeoCode;
  Fired("AskGeoCode", engine_record::Quoted(title) + " " + std::to_string(flags),
        callback.function != nullptr);
  if (callback.function == nullptr) return 0;
  engine.OpenRequests().Add("AskGeoCode");
  return callback.function(callback.user, DString(title), flags, DString(mapFile));
}

// Opens no request, as the callback's bool is the whole answer.
bool RaiseFotoView(TOrvaneEngineInterface& engine, const char* file, const char* text, int32_t mode) {
  auto& callback = engine.callbacks.fotoViews;
  Fired("FotoViews", engine_record::Quoted(file) + " " + std::to_string(mode), callback.function != nullptr);
  return callback.function != nullptr && callback.function(callback.user, DString(file), DString(text), mode);
}

bool RaiseTextView(TOrvaneEngineInterface& engine, const char* text, const char* title, int32_t mode) {
  auto& callback = engine.callbacks.textViews;
  // Only the title and the mode are recorded; the text shown is not.
  Fired("TextViews", engine_record::Quoted(title) + " " + std::to_string(mode), callback.function != nullptr);
  return callback.function != nullptr &&
         callback.function(callback.user, DString(text), DString(title), mode);
}

int RaiseSlowProcess(TOrvaneEngineInterface& engine, const char* text, const char* title, uint32_t durationMs,
                     int32_t mode, bool fullScreen, TMonitorProc** monitor) {
  // StartSlowProcess returns the monitor, so the callback's answer has to be read from the
  // requests afterwards. Reading it earlier would give the answer of a previous process.
  TMonitorProc* started = engine.StartSlowProcess(text, title, durationMs, mode, fullScreen);
  if (monitor != nullptr) *monitor = started;
  return engine.OpenRequests().lastSlowProcessAnswer;
}

int OpenRequestCount(TOrvaneEngineInterface& engine, const char* kind) {
  return engine.OpenRequests().Count(kind);
}

std::vector<RecordedCall> Recorded(CallKind kind) {
  return engine_record::Get(kind);
}

std::vector<std::string> RecordedLines(CallKind kind) {
  std::vector<std::string> lines;
  // Leaves out the blank when there are no arguments: firing Quit gives "Quit", while Invalidate
  // with `now` set gives "Invalidate 1".
  for (const RecordedCall& call : Recorded(kind))
    lines.push_back(call.arguments.empty() ? call.name : call.name + " " + call.arguments);
  return lines;
}

void ClearRecorded() {
  engine_record::Clear();
}

}  // namespace engine_test
