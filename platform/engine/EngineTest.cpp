#include "platform/engine/EngineTest.h"

#include "platform/engine/EngineRecorder.h"

namespace engine_test {

std::string SettingsFilePath() {
  return std::string();
}
void WriteSettingsText(const std::string&) {}
void RemoveSettingsFile() {}
void SetLibraryIdentity(const LibraryIdentity&) {}
void ResetLibraryIdentity() {}
void FailInicializa1(const char*) {}
void FailInicializa2(const char*) {}
void OverrideCommandState(int32_t, int32_t, bool, bool) {}
void ClearCommandStateOverrides() {}
bool LoadLanguageText(const std::string&, std::string&) {
  return true;
}
bool LoadCommandFileText(const std::string&, std::string&) {
  return true;
}
void FireDatosModif(TOrvaneEngineInterface&) {}
void FireEjecutaComanda(TOrvaneEngineInterface&, int32_t, const char*) {}
int FireChangeUITheme(TOrvaneEngineInterface&, const char*) {
  return 0;
}
int FireActuScreen(TOrvaneEngineInterface&) {
  return 0;
}
void FireInvalidate(TOrvaneEngineInterface&, bool) {}
void FireQuit(TOrvaneEngineInterface&) {}
void FireClosePage(TOrvaneEngineInterface&) {}
void FireActuChecks(TOrvaneEngineInterface&) {}
void FireObjetoSelecc(TOrvaneEngineInterface&) {}
void FireSkinChanged(TOrvaneEngineInterface&) {}
void FireLanguageChanged(TOrvaneEngineInterface&) {}
int FireGetUIEngineMemoryUsed(TOrvaneEngineInterface&) {
  return 0;
}
void FireCPU100mode(TOrvaneEngineInterface&, bool) {}
void FireZoomToItModal(TOrvaneEngineInterface&) {}
bool FireWakeUp(TOrvaneEngineInterface&) {
  return false;
}
int RaiseMessageBox(TOrvaneEngineInterface&, const char*, const char*, int32_t, int32_t, bool) {
  return 0;
}
int RaiseSlowProcessMessageBox(TOrvaneEngineInterface&, const char*, const char*, int32_t, int32_t) {
  return 0;
}
int RaiseProperties(TOrvaneEngineInterface&, TElementoGPS*, int32_t) {
  return 0;
}
int RaiseListas(TOrvaneEngineInterface&, TElementoGPS*, int32_t, int32_t, int32_t, const char*) {
  return 0;
}
int RaiseFileOpen(TOrvaneEngineInterface&, const TOpenFileNameOrva&) {
  return 0;
}
const TOpenFileNameOrva* LastFileRequest(TOrvaneEngineInterface&) {
  return nullptr;
}
int RaiseInputText(TOrvaneEngineInterface&, const char*, const char*, const char*, int32_t, bool) {
  return 0;
}
int RaiseAskRadio(TOrvaneEngineInterface&, const char*, const char*, const std::vector<std::string>&,
                  int32_t) {
  return 0;
}
int RaiseAskGeoCode(TOrvaneEngineInterface&, const char*, int32_t, const char*) {
  return 0;
}
bool RaiseFotoView(TOrvaneEngineInterface&, const char*, const char*, int32_t) {
  return false;
}
bool RaiseTextView(TOrvaneEngineInterface&, const char*, const char*, int32_t) {
  return false;
}
int RaiseSlowProcess(TOrvaneEngineInterface&, const char*, const char*, uint32_t, int32_t, bool,
                     TMonitorProc**) {
  return 0;
}
int OpenRequestCount(TOrvaneEngineInterface&, const char*) {
  return 0;
}

std::vector<RecordedCall> Recorded(CallKind kind) {
  return engine_record::Get(kind);
}
std::vector<std::string> RecordedLines(CallKind kind) {
  std::vector<std::string> lines;
  for (const RecordedCall& call : Recorded(kind))
    lines.push_back(call.arguments.empty() ? call.name : call.name + " " + call.arguments);
  return lines;
}
void ClearRecorded() {
  engine_record::Clear();
}

}  // namespace engine_test
