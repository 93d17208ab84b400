/*
 * Two viewer commands fill the same kind of request record and pass it to the program's FileOpen
 * callback. Opening leaves a handler with the engine and returns; the handler later passes the
 * chosen path to Abre_Archivos. Saving reads the result and path from the record as soon as the
 * callback returns, then writes the element. The engine holds a single record, so each new request
 * replaces the one before.
 */
#include "platform/engine/FileRequestCommands.h"

#include <memory>
#include <string>

#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DataCommands.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/gpx/GpxSave.h"

using engine_test::CallKind;

namespace {

// Labels and patterns alternate between "|" signs, which makes two file types here; TypeRoots
// repeats the roots once for each of them.
constexpr const char kGpxFilter[] = "GPX files|*.gpx|All files|*.*";
constexpr int32_t kModeOpen = 0;
constexpr int32_t kModeSave = 3;

// Both file types look in the same places.
DString TypeRoots(const DString& roots) {
  // Roots "A;B" become "A;B|A;B": ";" separates folders within a type and "|" separates the types.
  // A third type in kGpxFilter would need a third copy.
  DString both(roots);
  both << "|" << roots.c_str();
  return both;
}

// The request is kept by the facade until the next one, as the program may read it late.
TOpenFileNameOrva* NewRequest(TOrvaneEngineInterface& engine, int32_t id, int32_t mode) {
  auto request = std::make_unique<TOpenFileNameOrva>();
  request->title = NomComanda(id);
  request->mode = mode;
  request->roots = FileRequestRoots();
  request->filter = kGpxFilter;
  request->typeRoots = TypeRoots(request->roots);
  // The plain pointer is taken before the move empties the unique_ptr. The engine owns the record,
  // so the pointer holds only until the next request.
  TOpenFileNameOrva* asked = request.get();
  engine.OpenRequests().fileRequest = std::move(request);
  return asked;
}

void OpenChosen(TOrvaneEngineInterface& engine, const TEngineEndAnswer& answer) {
  if (!answer.ok || answer.text.Length() == 0) return;
  Vector<TStringNomFitx> files(1, 1);
  TStringNomFitx file(answer.text);
  files.Inserta(&file);
  engine.Abre_Archivos(files, nullptr, true);
}

// 554: modeless; the answer comes through EndFileOpen and opens the file.
bool OpenFileRequest(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  TOrvaneEngineInterface& engine = *viewer.engine;
  TOpenFileNameOrva* asked = NewRequest(engine, call.id, kModeOpen);
  TEngineCallback<TCallbackFileOpen>& fileOpen = engine.callbacks.fileOpen;
  // The call is recorded even when no callback is installed; the last argument tells the two cases
  // apart.
  engine_record::Add(CallKind::Callback, "FileOpen", "", fileOpen.function != nullptr);
  if (fileOpen.function == nullptr) return false;
  // The handler is added before the callback runs, so it is already in place if the program
  // answers from inside the callback. It holds the engine by reference, so the engine must outlive
  // it.
  engine.OpenRequests().Add("FileOpen",
                            [&engine](const TEngineEndAnswer& answer) { OpenChosen(engine, answer); });
  fileOpen.function(fileOpen.user, *asked);
  return true;
}

TElementoGPS* Target(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  // An element named by the call goes before the selected one. If it is of another type the result
  // is null, without falling back on the selection.
  TElementoGPS* element = call.element != nullptr ? call.element : viewer.datos.selectedElement;
  const bool saveable = element != nullptr &&
                        (element->tipo == teBaliza || element->tipo == teTrack || element->tipo == teRuta);
  return saveable ? element : nullptr;
}

// 2614: waits for the answer in the request record (no EndFileOpen), then writes the
// element alone to the chosen file.
bool SaveAsRequest(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  TOrvaneEngineInterface& engine = *viewer.engine;
  TElementoGPS* element = Target(viewer, call);
  // Checked before NewRequest, so a refused save leaves the previous record alone.
  if (element == nullptr) return false;
  TOpenFileNameOrva* asked = NewRequest(engine, call.id, kModeSave);
  asked->wait = 1;
  // The path carries the suggested name in and the chosen one out; a program that sets result to 1
  // and leaves the path alone accepts the suggestion.
  asked->path = SafeFileName(element->GetName().c_str()).c_str();
  TEngineCallback<TCallbackFileOpen>& fileOpen = engine.callbacks.fileOpen;
  engine_record::Add(CallKind::Callback, "FileOpen", "", fileOpen.function != nullptr);
  if (fileOpen.function == nullptr) return false;
  fileOpen.function(fileOpen.user, *asked);
  if (asked->result != 1 || asked->path.Length() == 0) return false;
  TStringNomFitx path(asked->path);
  path.Anyade_Ext_sinohay("gpx");
  return SaveElementAs(engine, *element, path);
}

}  // namespace

DString FileRequestRoots() {
  DString roots = TStringNomFitx::DocumentsFolder();
  Vector<DString> drives(4, 4);
  TStringNomFitx::GetDrives(drives);
  // With folder D and cards A and B the roots are "D;A;B"; without cards they are just "D", with
  // no trailing separator.
  for (int i = 0; i < drives.count; ++i)
    if (TStringNomFitx(drives[i]).Obten_Unidad_Typo().Strcmp("SD") == 0) roots << ";" << drives[i].c_str();
  return roots;
}

void RegisterFileRequestCommands() {
  TViewerCommandEntry open;
  open.action = OpenFileRequest;
  open.closesMenu = true;
  RegisterViewerCommand(cmdOpenFile, std::move(open));
  TViewerCommandEntry saveAs;
  saveAs.action = SaveAsRequest;
  // Uses the same Target test as SaveAsRequest, so a change to the saveable types reaches both the
  // enabled state and the action.
  saveAs.state = [](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
    TViewerCommandCall call;
    state.enabled = Target(viewer, call) != nullptr;
  };
  saveAs.closesMenu = true;
  RegisterViewerCommand(cmdSaveAs, std::move(saveAs));
}
