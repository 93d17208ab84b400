/*
 * Shows the battery field as either a bar or a picture, the sign of the level deciding which. Load
 * finds the two children, and each Paint reads the field again, lays the control out anew if their
 * visibility changed, and then draws the box.
 */
#include "app/UserControlBattery.h"

#include <cstdlib>

#include "app/LumtraApp.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/widgets/ProgressBar.h"

TUserControlBattery::TUserControlBattery(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolBattery") {}

TUserControlBattery::~TUserControlBattery() = default;

void TUserControlBattery::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                               TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  externalPowerImage = Child("imgBatteryAC");
  // The cast gives null for a missing child and for one of another type; Paint then draws nothing.
  levelBar = dynamic_cast<TPDAUIEngineElementProgressBar*>(Child("pgbLevelBattery"));
  if (externalPowerImage != nullptr) externalPowerImage->visible = false;
}

void TUserControlBattery::Paint(IDC& dc, int x, int y) {
  TboolConfig& noBattery = application->engine.config.noBatteryMode;
  if (!noBattery.loaded) noBattery.ReadVal2();
  if (noBattery.GetValor() || externalPowerImage == nullptr || levelBar == nullptr) return;
  // Must be made before Refresh changes the two visible flags, or there would be no earlier state
  // to compare with.
  TVisibilityWatch watch{externalPowerImage, levelBar};
  Refresh();
  if (watch.Changed()) Relayout();
  TPDAUIEngineElementBox::Paint(dc, x, y);
}

void TUserControlBattery::Refresh() {
  TValCampo level;
  ReadField(kCampoBateria, level);
  // A level of -80 shows the picture and still gives the hidden bar 80; a level of 0 shows the
  // bar.
  bool external = level.number < 0;
  externalPowerImage->visible = external;
  levelBar->visible = !external;
  levelBar->value = std::abs(static_cast<int>(level.number));
}
