// The callbacks through which the engine library reaches the program. Most open a screen
// or act at once on the UI thread; data changes, commands and theme changes may come from
// the library's own threads and only post to the UI engine's queue.
#include <vector>

#include "app/CommandString.h"
#include "app/EngineStart.h"
#include "app/LumtraApp.h"
#include "app/PageMain.h"
#include "app/Screen.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/data/PageProperties.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"

namespace {

// Both events are made without a sender, so the name is what tells a page which change happened.
const char kDataModifiedEvent[] = "orvaEngine_datosModificados";
const char kSelectionChangedEvent[] = "orvaEngine_cambiadoObjetoSeleccionado";
// Pages whose picture follows the engine's, so that the engine may ask them to repaint.
const char* const kRepaintedScreens[] = {"TPageMain", "TPageSatellites", "TPageBlocker",
                                         "TPageMenuChooseWithMap", "TPageShowInMap"};

// Valid only because both registration functions pass the address of a TLumtraApp as the user
// pointer. Registering a pointer of another type would make this cast wrong without any error from
// the compiler.
TLumtraApp* App(void* user) {
  return static_cast<TLumtraApp*>(user);
}

// The stack as it is now: a page may open or close pages while it handles an event.
std::vector<TPDAUIEngineElementPage*> Stack(TLumtraApp* app) {
  VectorP<TPDAUIEngineElementPage>& pages = app->uiEngine->pages;
  // Only the pointers are copied, not the pages. A page closed during the loop leaves a stale
  // pointer behind, so callers must ask IsOnStack before they touch an entry.
  return std::vector<TPDAUIEngineElementPage*>(pages.slots, pages.slots + pages.count);
}

int MessageBoxCallback(void* user, const DString& text, const DString& caption, int32_t flags,
                       int32_t seconds, TMessageBoxCallbackRecord* record) {
  return App(user)->ShowEngineMessageBox(text.c_str(), caption.c_str(), flags, seconds, record);
}

int ProcesosLentosCallback(void* user, TMonitorProc* monitor, const char* text, const char* title,
                           bool* cancelFlag, int32_t mode, bool fullScreen) {
  return App(user)->ShowSlowProcess(monitor, text, title, cancelFlag, mode, fullScreen);
}

int PropertiesCallback(void* user, TElementoGPS* element, int32_t mode) {
  return App(user)->ShowProperties(element, mode, nullptr);
}

int ListasCallback(void* user, TElementoGPS* element, int32_t flags, const int32_t* typeFilter,
                   int32_t contextMenuFlags, const DString& title) {
  return App(user)->ShowLists(element, flags, typeFilter, contextMenuFlags, title.c_str());
}

// The request is passed by reference because the chosen file travels back to the engine in it.
int FileOpenCallback(void* user, TOpenFileNameOrva& request) {
  return App(user)->ShowFileOpen(request);
}

int InputTextCallback(void* user, const DString& title, const DString& prompt, const DString& value,
                      int32_t mode, bool closeAll) {
  return App(user)->ShowInputText(title, prompt, value, mode, closeAll);
}

int AskRadioCallback(void* user, const DString& title, const DString& text, const Vector<DString>& options,
                     int32_t selected) {
  return App(user)->AskRadio(title, text, options, selected);
}

int AskGeoCodeCallback(void* user, const DString& title, int32_t flags, const DString& mapFile) {
  return App(user)->AskGeoCode(title.c_str(), flags, mapFile.c_str());
}

int ActuScreenCallback(void* user) {
  return App(user)->UpdateScreenMode();
}

// Only the top page decides. If a screen outside the list covers the main page, the request is
// dropped, although the main page is still on the stack. `now` becomes 1 or 0 for the UI engine.
void InvalidateCallback(void* user, bool now) {
  TPDAUIEngineElementPage* top = App(user)->uiEngine->GetTopPage();
  for (const char* className : kRepaintedScreens) {
    if (IsScreen(top, className)) {
      App(user)->uiEngine->Invalidate(now ? 1 : 0);
      return;
    }
  }
}

void QuitCallback(void* user) {
  App(user)->uiEngine->Quit();
}

// Returns before any page has handled the event, so the engine cannot count on the pages being up
// to date when the call comes back.
void DatosModifCallback(void* user) {
  App(user)->uiEngine->PostCommand(TPDAUIEngineCommand(nullptr, kDataModifiedEvent));
}

// The engine's request has no effect on the page stack; the function only gives the registration
// something to point to.
void ClosePageCallback(void*) {}

void ActuChecksCallback(void* user) {
  TLumtraApp* app = App(user);
  for (TPDAUIEngineElementPage* page : Stack(app)) {
    // Refreshing an earlier page may have closed this one. The test must come before the casts,
    // because dynamic_cast reads the object itself and a closed page may already be freed.
    if (!app->uiEngine->IsOnStack(page)) continue;
    if (auto* root = dynamic_cast<TPageMain*>(page)) root->Refresh();
    if (auto* sheet = dynamic_cast<TPageProperties*>(page)) sheet->RefreshFields();
  }
}

// One event object goes to the pages in turn, starting at index 0 of the stack. A page opened by
// one of the handlers is not in the copied list and does not get this event; a page closed by one
// is skipped.
void ObjetoSeleccCallback(void* user) {
  TLumtraApp* app = App(user);
  TPDAUIEngineCommand event(nullptr, kSelectionChangedEvent);
  for (TPDAUIEngineElementPage* page : Stack(app)) {
    if (app->uiEngine->IsOnStack(page)) page->OnEvent(event);
  }
}

// The screen's integer result is reduced to a flag: zero is false and any other value, negative
// ones included, is true.
bool FotoViewsCallback(void* user, const DString& file, const DString& text, int32_t mode) {
  return App(user)->ShowFotoView(file.c_str(), text.c_str(), mode) != 0;
}

bool TextViewsCallback(void* user, const DString& text, const DString& title, int32_t mode) {
  return App(user)->ShowTextView(text.c_str(), title.c_str(), mode) != 0;
}

void SkinChangedCallback(void* user) {
  App(user)->LoadSkinTheme();
}

void LanguageChangedCallback(void* user) {
  ApplyLanguage(*App(user));
}

int GetUIEngineMemoryUsedCallback(void* user) {
  return App(user)->uiEngine->GetMemoryUsed();
}

void CPU100modeCallback(void* user, bool on) {
  App(user)->uiEngine->SetCpu100Mode(on);
}

// Runs the command with no element and a value of -1, through the application and not directly on
// the viewer.
void ZoomToItModalCallback(void* user) {
  App(user)->ExecuteCommand(cmdZoomToIt, nullptr, -1);
}

bool WakeUpCallback(void* user) {
  return App(user)->engine.WakeUpClick();
}

int ChangeUIThemeCallback(void* user, const DString& theme) {
  return App(user)->ChangeUITheme(theme.c_str());
}

}  // namespace

// The message box function goes along here as well, so the slow-process side has it before
// RegisterEngineCallbacks runs.
void RegisterSlowProcessCallbacks(TLumtraApp& application) {
  application.engine.SetCallbackProcesosLentos(&ProcesosLentosCallback, &MessageBoxCallback, &application);
}

void RegisterEngineCallbacks(TLumtraApp& application) {
  TOrvaneEngineInterface& engine = application.engine;
  // Each callback gets this bare address back and casts it to the application. The application
  // must therefore stay alive and in place for as long as the engine can call.
  void* user = &application;
  engine.SetCallbackMessageBox(&MessageBoxCallback, user);
  engine.SetCallbackProperties(&PropertiesCallback, user);
  engine.SetCallbackListas(&ListasCallback, user);
  engine.SetCallbackFileOpen(&FileOpenCallback, user);
  engine.SetCallbackInputText(&InputTextCallback, user);
  engine.SetCallbackAskRadio(&AskRadioCallback, user);
  engine.SetCallbackAskGeoCode(&AskGeoCodeCallback, user);
  engine.SetCallbackActuScreen(&ActuScreenCallback, user);
  engine.SetCallbackInvalidate(&InvalidateCallback, user);
  engine.SetCallbackQuit(&QuitCallback, user);
  engine.SetCallbackDatosModif(&DatosModifCallback, user);
  engine.SetCallbackClosePage(&ClosePageCallback, user);
  engine.SetCallbackActuChecks(&ActuChecksCallback, user);
  engine.SetCallbackObjetoSelecc(&ObjetoSeleccCallback, user);
  engine.SetCallbackFotoViews(&FotoViewsCallback, user);
  engine.SetCallbackTextViews(&TextViewsCallback, user);
  engine.SetCallbackSkinChanged(&SkinChangedCallback, user);
  engine.SetCallbackLanguageChanged(&LanguageChangedCallback, user);
  engine.SetCallbackGetUIEngineMemoryUsed(&GetUIEngineMemoryUsedCallback, user);
  engine.SetCallBackCPU100mode(&CPU100modeCallback, user);
  engine.SetCallBackZoomToItModal(&ZoomToItModalCallback, user);
  engine.SetCallBackWakeUp(&WakeUpCallback, user);
  engine.SetCallBackChangeUITheme(&ChangeUIThemeCallback, user);
  engine.SetCallBackEjecutaComanda(&EjecutaComandaCallback, user);
}

// The language comes from the configuration but the reading direction is asked of the engine, so
// both must already have changed to the new language when this runs. Called earlier, it would
// leave the skin with the old language or the old direction.
void ApplyLanguage(TLumtraApp& application) {
  TPDAUIEngineSkinSettings& skin = application.uiEngine->skin;
  skin.idLang = application.engine.config.language;
  // The engine answers with a number; anything but zero means right to left.
  skin.rtl = application.engine.GetIdioma_IsRightToLeft() != 0;
}
