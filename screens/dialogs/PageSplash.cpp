#include "screens/dialogs/PageSplash.h"

#include "app/CommandLineSwitches.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/EnumCampo.h"
#include "screens/dialogs/PictureFit.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {

const int kTimerIntervalMs = 100;

}  // namespace

TPageSplash::TPageSplash(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageSplash"),
      boxImage(nullptr),
      lblVersion(nullptr),
      lblStatus(nullptr),
      state(kNotStarted) {}

TPageSplash::~TPageSplash() = default;

void TPageSplash::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  boxImage = FindElementById("boxImage", true);
  lblVersion = FindElementById("lblVersion", true);
  lblStatus = FindElementById("lblStatus", true);
  if (boxImage != nullptr && boxImage->background[StateNormal].kind == BackgroundNone)
    UseSplashPicture(*this, *boxImage);
  if (lblVersion != nullptr) {
    lblVersion->label = "v. ";
    lblVersion->label << application->version;
  }
  timerInterval = kTimerIntervalMs;
}

void TPageSplash::SetBounds(int x, int y, int w, int h) {
  if (boxImage != nullptr) FitPicture(w, h);
  TLumtraScreen::SetBounds(x, y, w, h);
}

void TPageSplash::FitPicture(int w, int h) {
  FitPictureBox(boxImage, w, h);
}

bool TPageSplash::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("load") != 0) return TLumtraScreen::OnEvent(command);
  StartTimer();
  // The first tick is due at once and asked for: the engine starts as soon as the splash is
  // on the screen, not at the UI engine's next beat, since the user waits for it.
  timerLastFire -= static_cast<uint32_t>(timerInterval) + 1;
  engine->RequestTick();
  return true;
}

void TPageSplash::OnTimer() {
  if (state == kInitialising) {
    // The tick came from a message loop inside the engine's initialisation.
    state = kAborted;
    engine->Quit();
    Close(0);
  }
  if (state == kNotStarted) {
    state = kInitialising;
    if (!application->InitEngine()) {
      Close(0);
      return;
    }
    if (state == kAborted) return;  // a tick inside the engine's start ended the program
    state = kInitialised;
  }
  if (state == kInitialised) {
    state = kDone;
    OpenStartFiles();
    Close(1);
  }
  Invalidate();
  // A closed splash leaves at the next tick: that is now, so the wait ends with the start.
  if (closed) engine->RequestTick();
}

// Started only because external power came (and not by the USB-connection program), the
// device opens nothing: the program hands over to the USB-connection program in Run.
void TPageSplash::OpenStartFiles() {
  DString line = CommandLineText(application->commandLine);
  bool restarted = HasSwitch(line, "PB");
  TValCampo battery;
  bool external = application->engine.Retorna_Val_Campo_Global(kCampoBateria, battery, false, false) &&
                  battery.number < 0;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if ((external && !restarted) || viewer == nullptr) return;
  viewer->Carga_AutoOpen1(application->commandLine, engine->skin.width, engine->skin.height,
                          application->autoOpenText);
}
