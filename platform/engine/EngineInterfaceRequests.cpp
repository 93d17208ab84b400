// The facade's callback registrations, the End calls that answer its requests, and its
// slow processes.
#include <cstring>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/SlowJob.h"

using engine_test::CallKind;

// Several requests of one kind may be open at once; each is appended, which gives Take its order.
void TOrvaneEngineInterface::Requests::Add(const char* kind, Done done) {
  std::lock_guard<std::mutex> guard(lock);
  open.push_back({kind, std::move(done)});
}

// Searches from the newest request back, so nested questions of one kind are answered innermost
// first. The request leaves the list before its function runs, so it can be answered only once.
bool TOrvaneEngineInterface::Requests::Take(const char* kind, Done& done) {
  std::lock_guard<std::mutex> guard(lock);
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (it->kind != kind) continue;
    done = std::move(it->done);
    // The base of a reverse iterator lies one past its element, so it is advanced first. With
    // three requests open and the last one matching, plain base() would be the end of the list,
    // while this gives index 2.
    open.erase(std::next(it).base());
    return true;
  }
  return false;
}

int TOrvaneEngineInterface::Requests::Count(const char* kind) {
  std::lock_guard<std::mutex> guard(lock);
  int count = 0;
  for (const Open& request : open) count += request.kind == kind ? 1 : 0;
  return count;
}

// Each setter stores the function together with the user pointer that is handed back to it,
// replacing the earlier pair. Registering null turns the callback off, and the setter's own name
// goes into the record through #Name.
#define SETTER(Name, member, Type)                                              \
  void TOrvaneEngineInterface::Name(Type function, void* user) {                \
    callbacks.member = {function, user};                                        \
    engine_record::Add(CallKind::Call, #Name, function ? "set" : "null", true); \
  }
SETTER(SetCallbackMessageBox, messageBox, TCallbackMessageBox)
SETTER(SetCallbackProperties, properties, TCallbackProperties)
SETTER(SetCallbackListas, listas, TCallbackListas)
SETTER(SetCallbackFileOpen, fileOpen, TCallbackFileOpen)
SETTER(SetCallbackInputText, inputText, TCallbackInputText)
SETTER(SetCallbackAskRadio, askRadio, TCallbackAskRadio)
SETTER(SetCallbackAskGeoCode, askGeoCode, TCallbackAskGeoCode)
SETTER(SetCallbackActuScreen, actuScreen, TCallbackActuScreen)
SETTER(SetCallbackInvalidate, invalidate, TCallbackInvalidate)
SETTER(SetCallbackQuit, quit, TCallbackQuit)
SETTER(SetCallbackDatosModif, datosModif, TCallbackDatosModif)
SETTER(SetCallbackClosePage, closePage, TCallbackClosePage)
SETTER(SetCallbackActuChecks, actuChecks, TCallbackActuChecks)
SETTER(SetCallbackObjetoSelecc, objetoSelecc, TCallbackObjetoSelecc)
SETTER(SetCallbackFotoViews, fotoViews, TCallbackFotoViews)
SETTER(SetCallbackTextViews, textViews, TCallbackTextViews)
SETTER(SetCallbackSkinChanged, skinChanged, TCallbackSkinChanged)
SETTER(SetCallbackLanguageChanged, languageChanged, TCallbackLanguageChanged)
SETTER(SetCallbackGetUIEngineMemoryUsed, getUIEngineMemoryUsed, TCallbackGetUIEngineMemoryUsed)
SETTER(SetCallBackCPU100mode, cpu100mode, TCallbackCPU100mode)
SETTER(SetCallBackZoomToItModal, zoomToItModal, TCallbackZoomToItModal)
SETTER(SetCallBackWakeUp, wakeUp, TCallbackWakeUp)
SETTER(SetCallBackChangeUITheme, changeUITheme, TCallbackChangeUITheme)
SETTER(SetCallBackEjecutaComanda, ejecutaComanda, TCallbackEjecutaComanda)
#undef SETTER

void TOrvaneEngineInterface::SetCallbackProcesosLentos(TCallbackProcesosLentos slowProcess,
                                                       TCallbackMessageBox messageBox, void* user) {
  // Written out by hand because one call registers two functions that share a user pointer. The
  // record tells only whether the first was set.
  callbacks.procesosLentos = {slowProcess, user};
  callbacks.procesosLentosMessageBox = {messageBox, user};
  engine_record::Add(CallKind::Call, "SetCallbackProcesosLentos", slowProcess ? "set" : "null", true);
}

namespace {

std::string Flag(bool value) {
  return value ? "1" : "0";
}

std::string Pointer(const void* pointer) {
  return pointer != nullptr ? "element" : "null";
}

// Monitors outlive their processes, as pages may still show them; only the oldest of many
// finished ones go.
void ForgetOldProcesses(
    std::vector<std::unique_ptr<TOrvaneEngineInterface::Requests::SlowProcess>>& processes) {
  // The caller must hold the requests lock. The trim runs before the new process is added, so with
  // 64 kept and one of them settled, 63 remain and the new one makes 64.
  constexpr size_t kKept = 64;
  // Goes from the oldest on and stops as soon as there is room. Unsettled monitors are stepped
  // over, so if none has settled the list grows past the limit and no running process is dropped.
  for (auto it = processes.begin(); processes.size() >= kKept && it != processes.end();)
    it = (*it)->monitor->Settled() ? processes.erase(it) : it + 1;
}

}  // namespace

// Shared end of all the End calls. It takes the newest open request of the kind, records the call
// and then runs the request's function. An End call with no open request is still recorded, but
// runs nothing.
void TOrvaneEngineInterface::Answer(const char* kind, std::string arguments, const TEngineEndAnswer& answer) {
  Requests::Done done;
  bool open = requests_->Take(kind, done);
  engine_record::Add(CallKind::End, std::string("End") + kind, std::move(arguments), open, !open);
  // Take has released the lock by now, so the function may open a new request without blocking
  // itself. It may also be empty, in which case the request is simply closed.
  if (open && done) done(answer);
}

void TOrvaneEngineInterface::EndMessageBox(int32_t answer) {
  TEngineEndAnswer a;
  // A message box has no separate cancel flag, so the answer always counts as ok and the number
  // tells which one it was.
  a.ok = true;
  a.number = answer;
  Answer("MessageBox", std::to_string(answer), a);
}

void TOrvaneEngineInterface::EndInputText(bool ok, const DString& text) {
  TEngineEndAnswer a;
  a.ok = ok;
  a.text = text;
  Answer("InputText", Flag(ok) + " " + engine_record::Quoted(text.c_str()), a);
}

void TOrvaneEngineInterface::EndAskRadio(bool ok, int32_t index) {
  TEngineEndAnswer a;
  a.ok = ok;
  a.number = index;
  Answer("AskRadio", Flag(ok) + " " + std::to_string(index), a);
}

void TOrvaneEngineInterface::EndFileOpen(bool ok, const DString& path, int32_t filterIndex) {
  TEngineEndAnswer a;
  a.ok = ok;
  a.text = path;
  a.number = filterIndex;
  Answer("FileOpen", Flag(ok) + " " + engine_record::Quoted(path.c_str()) + " " + std::to_string(filterIndex),
         a);
}

void TOrvaneEngineInterface::EndLists(TElementoGPS* list, int32_t flag, TElementoGPS* element) {
  TEngineEndAnswer a;
  // Any nonzero flag counts as ok, and the number keeps its exact value: a flag of 2 gives ok with
  // number 2.
  a.ok = flag != 0;
  a.number = flag;
  a.list = list;
  a.element = element;
  Answer("Lists", Pointer(list) + " " + std::to_string(flag) + " " + Pointer(element), a);
}

void TOrvaneEngineInterface::EndProperties(TElementoGPS* element, int32_t result) {
  TEngineEndAnswer a;
  a.ok = result != 0;
  a.number = result;
  a.element = element;
  Answer("Properties", Pointer(element) + " " + std::to_string(result), a);
}

void TOrvaneEngineInterface::EndAskGeoCode(bool ok, const TGeoCode& place) {
  TEngineEndAnswer a;
  a.ok = ok;
  // Points at the caller's own object. Answer runs the request's function before it returns, so
  // the pointer holds for that time, and a function that needs the place later must copy it.
  a.place = &place;
  Answer("AskGeoCode", Flag(ok), a);
}

TMonitorProc* TOrvaneEngineInterface::StartSlowProcess(const char* text, const char* title,
                                                       uint32_t durationMs, int32_t mode, bool fullScreen) {
  return KeepAndReportSlowProcess(std::make_unique<TMonitorProc>(text, durationMs), text, title, mode,
                                  fullScreen);
}

// Takes ownership of the monitor, stores it with its texts and then reports it. The returned
// pointer still belongs to the list, so the caller must not delete it.
TMonitorProc* TOrvaneEngineInterface::KeepAndReportSlowProcess(std::unique_ptr<TMonitorProc> started,
                                                               const char* text, const char* title,
                                                               int32_t mode, bool fullScreen) {
  auto process = std::make_unique<Requests::SlowProcess>();
  process->monitor = std::move(started);
  // Copied into the process so that the callback gets strings that last as long as the process is
  // kept, not just as long as the caller's. Null becomes an empty string.
  process->text = text != nullptr ? text : "";
  process->title = title != nullptr ? title : "";
  TMonitorProc* monitor = process->monitor.get();
  // Both raw pointers are taken before the move below empties the unique_ptr. They stay good when
  // the vector grows, as the process itself lives on the heap.
  Requests::SlowProcess* kept = process.get();
  {
    std::lock_guard<std::mutex> guard(requests_->lock);
    ForgetOldProcesses(requests_->slowProcesses);
    requests_->slowProcesses.push_back(std::move(process));
  }
  // Reported after the lock is released, because the callback may call back into the engine and
  // start another process, which takes the same lock.
  ReportSlowProcess(monitor, kept->text.c_str(), kept->title.c_str(), mode, fullScreen);
  return monitor;
}

TSlowJob* TOrvaneEngineInterface::RunSlowJob(std::unique_ptr<TSlowJob> job, bool wait, bool fullScreen) {
  auto process = std::make_unique<Requests::SlowProcess>();
  // Taken while the job still has its own type; the process holds it only as a monitor.
  TSlowJob* kept = job.get();
  process->monitor = std::move(job);
  {
    std::lock_guard<std::mutex> guard(requests_->lock);
    ForgetOldProcesses(requests_->slowProcesses);
    requests_->slowProcesses.push_back(std::move(process));
  }
  // Run outside the lock, and only once the job is in the list, so AdvanceSlowJobs can already
  // reach it while it runs.
  kept->Run(wait, fullScreen);
  return kept;
}

// Recorded before the callback is called, and also when none is registered, in which case the
// answer is 0. The answer is kept as the last one as well as returned.
int TOrvaneEngineInterface::ReportSlowProcess(TMonitorProc* monitor, const char* text, const char* title,
                                              int32_t mode, bool fullScreen) {
  engine_record::Add(CallKind::Callback, "ProcesosLentos",
                     engine_record::Quoted(text) + " " + std::to_string(mode), true);
  auto& callback = callbacks.procesosLentos;
  // The callback also gets the address of the cancel flag. There is one flag for all processes
  // reported here, not one for each.
  requests_->lastSlowProcessAnswer =
      callback.function == nullptr
          ? 0
          : callback.function(callback.user, monitor, text, title, &requests_->cancelFlag, mode, fullScreen);
  return requests_->lastSlowProcessAnswer;
}

void TOrvaneEngineInterface::AdvanceSlowJobs() {
  // The pointers are collected under the lock and read after it is released. A report that starts
  // another process needs this lock, and adding to the list would upset a loop running over it.
  std::vector<TMonitorProc*> running;
  {
    std::lock_guard<std::mutex> guard(requests_->lock);
    for (const auto& process : requests_->slowProcesses) running.push_back(process->monitor.get());
  }
  // Reading a monitor does the work that is due; the reports it makes may start others.
  for (TMonitorProc* monitor : running) monitor->Finished();
}

bool TOrvaneEngineInterface::SlowProcessRunning() {
  std::lock_guard<std::mutex> guard(requests_->lock);
  for (const auto& process : requests_->slowProcesses)
    if (!process->monitor->Finished()) return true;
  return false;
}

// Recorded even with no callback registered; the result in the record then is false. The entry
// comes before the call, so whatever the callback records follows it.
void TOrvaneEngineInterface::NotifyDataModified() {
  engine_record::Add(CallKind::Callback, "DatosModif", "", callbacks.datosModif.function != nullptr);
  if (callbacks.datosModif.function != nullptr) callbacks.datosModif.function(callbacks.datosModif.user);
}

void TOrvaneEngineInterface::NotifyChecksChanged() {
  engine_record::Add(CallKind::Callback, "ActuChecks", "", callbacks.actuChecks.function != nullptr);
  if (callbacks.actuChecks.function != nullptr) callbacks.actuChecks.function(callbacks.actuChecks.user);
}
