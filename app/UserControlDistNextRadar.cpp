#include "app/UserControlDistNextRadar.h"

#include "app/LumtraApp.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {
// The bar fills over the last kilometre.
constexpr int kFullScale = 1000;
constexpr double kRedBelow = 200.0;
constexpr double kAmberBelow = 500.0;
constexpr uint32_t kRed = 0x1402FD;
constexpr uint32_t kAmber = 0x00E2FD;
constexpr uint32_t kGreen = 0x06FD05;

// The bar's fill for a distance, kept in double until it lies within the bar: a distance
// beyond an int has no int of its own.
int BarValue(double distance) {
  const double fill = kFullScale - distance;
  if (!(fill > 0.0)) return 0;
  return fill >= kFullScale ? kFullScale : static_cast<int>(fill);
}

}  // namespace

TUserControlDistNextRadar::TUserControlDistNextRadar(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolDistNextRadar") {}

TUserControlDistNextRadar::~TUserControlDistNextRadar() = default;

void TUserControlDistNextRadar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                     TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                     TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  titleLabel = Child("lblTitle");
  bar = dynamic_cast<TPDAUIEngineElementProgressBar*>(Child("pgbProgressbar"));
}

// Without a camera ahead (a negative distance) the title still takes the text, but nothing
// is painted. The text carries the distance's own unit (metres close by, kilometres
// farther), so a units label the layout puts beside the control stays empty.
void TUserControlDistNextRadar::Paint(IDC& dc, int x, int y) {
  if (titleLabel == nullptr || bar == nullptr) return;
  TValCampo distance;
  application->engine.Retorna_Val_Campo_Global(kCampoDistRadar, distance, false, true);
  double d = distance.number;
  bar->minimumValue = 0;
  bar->maximumValue = kFullScale;
  bar->value = BarValue(d);
  titleLabel->label = distance.text;
  ShowUnitsText(FindUnitsLabel(this), DString());
  if (d < 0) return;
  bar->foreground[StateNormal] = TColorIG(d < kRedBelow ? kRed : d < kAmberBelow ? kAmber : kGreen);
  TLumtraUserControl::Paint(dc, x, y);
}
