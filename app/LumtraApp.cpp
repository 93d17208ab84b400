/*
 * Sets up and tears down the application object, tells open pages of changed data and makes
 * screens by class name. The constructor leaves uiEngine and both pages null: NotifyDataModified
 * does nothing until uiEngine is set, while UpdateScreenMode needs it set already.
 */
#include "app/LumtraApp.h"

#include <typeinfo>
#include <variant>

#include "app/Screen.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/TextBox.h"

namespace {
const char kVersionText[] = "_Version__2.4.3";
const char kVersionMarker[] = "_Version__";

DString ProgramVersion() {
  DString text(kVersionText);
  text.Sustituye(kVersionMarker, "", false);
  return text;
}

// A screen that edits a masked text box carries the password among its arguments.
bool HoldsPassword(const TScreenArguments& arguments) {
  for (int i = 0; i < arguments.Count(); i++) {
    const auto* object = std::get_if<TScreenObject>(&arguments[i]);
    // The cast below relies on this exact type match. A null text box, as ShowInputBox passes,
    // holds no password.
    if (object == nullptr || object->Type() != typeid(TPDAUIEngineElementTextBox*)) continue;
    const auto* box = static_cast<const TPDAUIEngineElementTextBox*>(object->Address());
    if (box != nullptr && box->showAsteriscs) return true;
  }
  return false;
}
}  // namespace

TLumtraApp::TLumtraApp()
    : commandLine(nullptr),
      uiEngine(nullptr),
      mainPage(nullptr),
      splashPage(nullptr),
      version(ProgramVersion()),
      closeNormally(true),
      notifyPowerBack(true),
      fastTick(false),
      onExternalPower(false),
      lowBatteryWarned(false),
      criticalBatteryIssued(false),
      lastLowBatteryWarning(0),
      lowBatteryWarningShown(false),
      lastDayNightCheck(0),
      lastBatteryCheck(0),
      instance(nullptr),
      mainWindow(nullptr) {}

TLumtraApp::~TLumtraApp() {
  // The engine closes while the pages and uiEngine still exist, and uiEngine is deleted after the
  // pages.
  engine.Close(closeNormally);
  delete splashPage;
  splashPage = nullptr;
  delete mainPage;
  mainPage = nullptr;
  delete uiEngine;
  uiEngine = nullptr;
}

int TLumtraApp::UpdateScreenMode() {
  uiEngine->SetWindowMode(engine.config.windowMode, false);
  return 1;
}

void TLumtraApp::OnModalLoopQuit() {}

void TLumtraApp::NotifyDataModified() {
  if (uiEngine == nullptr) return;
  uiEngine->keyboardLayouts.Lee_Unicode(engine.GetCountryKeyboard(), -1);
  // A page may close or open pages while it handles the event: walk a copy.
  std::vector<TPDAUIEngineElementPage*> stack(uiEngine->pages.slots,
                                              uiEngine->pages.slots + uiEngine->pages.count);
  for (TPDAUIEngineElementPage* page : stack) {
    // An earlier page's handler may have closed this one, so the copied pointer is used only while
    // it is still on the stack. Pages opened during the walk are not in the copy and get no event.
    if (!uiEngine->IsOnStack(page)) continue;
    // Made anew for each page, so nothing one handler writes into it reaches the next.
    TPDAUIEngineCommand event(nullptr, "orvaEngine_datosModificados");
    page->OnEvent(event);
  }
}

TLumtraScreen* TLumtraApp::CreateScreen(const char* className, const TScreenArguments& arguments) {
  TLumtraScreen* screen = screens.Create(this, className, arguments);
  // The caller still gets the null and has to check for it, as ShowScreen does.
  if (screen == nullptr) {
    DString line("No screen ");
    line << className << " "
         << (HoldsPassword(arguments) ? "(arguments withheld)" : arguments.Describe().c_str());
    engine.Log(line, true);
  }
  return screen;
}
