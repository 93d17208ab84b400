// Engine commands that need work around them: the wait box of the colour and road-mode
// switches, touch calibration and the resets, the last two asking first.
#include "app/CommandCall.h"
#include "app/DirectCommandRows.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"

namespace {

constexpr int kEngineTitle = 1;
constexpr int kResetQuestion = 243;
constexpr int kResetDone = 317;
const char kForce[] = "force";

TPDAUIEngine& Ui(const TCommandCall& c) {
  return *c.app.uiEngine;
}

DString EngineTitle(const TCommandCall& c) {
  return c.app.engine.Get_Idioma_GPS(kEngineTitle);
}

// Asks the question; its yes runs the same command again with "force".
void AskFirst(const TCommandCall& c, const DString& question) {
  DString again("OrvaEngCommand:");
  again << c.id;
  c.app.ShowMessageBox(question.c_str(), EngineTitle(c).c_str(),
                       MessageBoxDoNotWait | MessageBoxButtonsOkCancel, 0, nullptr, nullptr, again.c_str(),
                       kForce, nullptr, nullptr);
}

bool Forced(const TCommandCall& c) {
  return c.Text().Strcmp(kForce) == 0;
}

}  // namespace

namespace direct_commands {

// The box is painted before the engine works, which may take a while.
int32_t WithWaitBox(const TCommandCall& c) {
  TConfiguracion& config = c.app.engine.config;
  TPageMessageBox* box = NewMessageBox(c.app, MessageBoxNoButtons, Ui(c).TranslateText("{E283}"));
  if (box != nullptr) {
    box->caption = Ui(c).TranslateText("{E1}");
    Ui(c).ShowPage(box, nullptr);
    Ui(c).Invalidate(1);
  }
  const bool staticBefore = config.staticNavigation;
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  const bool result =
      viewer != nullptr && viewer->ExecuteCommand(c.id, viewer->datos.selectedElement, 0, nullptr, -1);
  int orientation = config.orientation, previous = 0;
  Ui(c).SetScreenOrientation(orientation, previous);
  if (config.staticNavigation != staticBefore) c.app.engine.SetStaticNavigation(config.staticNavigation);
  if (box != nullptr) box->CloseWithAnswer(1);
  c.Answer(result);
  return result ? 1 : 0;
}

// The touch input is off while the user calibrates, so that the calibration taps do
// nothing else.
int32_t CalibrateTouch(const TCommandCall& c) {
  if (!Forced(c)) {
    AskFirst(c, Ui(c).TranslateText("{H296}"));
    return 0;
  }
  if (!Ui(c).CanCalibrateTouchScreen()) {
    c.Answer(false);
    return 0;
  }
  TintConfig& touchInput = c.app.engine.config.touchInput;
  const int saved = touchInput;
  touchInput = 0;
  const bool calibrated = Ui(c).CalibrateTouchScreen();
  c.app.engine.WakeUpClick();
  touchInput = saved;
  c.Answer(calibrated);
  return 0;
}

int32_t Reset(const TCommandCall& c) {
  TOrvaneEngineInterface& engine = c.app.engine;
  if (!Forced(c)) {
    AskFirst(c, engine.Get_Idioma_GPS(kResetQuestion));
    return 0;
  }
  if (c.id == cmdResetAll && engine.viewer != nullptr)
    engine.viewer->ExecuteCommand(cmdResetAll, nullptr, 0, nullptr, 0);
  engine.ResetMenus();
  Ui(c).CloseAllPagesToRoot();
  TPDAUIEngineElementPage* root = c.app.mainPage;
  if (root == nullptr && Ui(c).pages.count > 0) root = Ui(c).pages[0];
  if (root != nullptr) {
    TPDAUIEngineCommand modified(nullptr, "orvaEngine_datosModificados");
    root->OnEvent(modified);
  }
  c.app.ShowMessageBox(engine.Get_Idioma_GPS(kResetDone).c_str(), EngineTitle(c).c_str(), MessageBoxDoNotWait,
                       0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return 0;
}

}  // namespace direct_commands
