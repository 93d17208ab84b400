/*
 * Turns three engine fields into one text and one percentage. RefreshStatus reads them in rising
 * order of priority, each later result overwriting the earlier through Show, and reports whether
 * any text remains.
 */
#include "app/UserControlMapStatus.h"

#include "app/LumtraApp.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {
// All of these bits: the maps are being loaded.
constexpr int kLoadingMaps = 0x17;
// What the bar shows while a status has no percentage of its own.
constexpr int kUnknownProgress = 25;
}  // namespace

TUserControlMapStatus::TUserControlMapStatus(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolMapStatus") {}

TUserControlMapStatus::~TUserControlMapStatus() = default;

void TUserControlMapStatus::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                 TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                 TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  valueLabel = Child("lblValue");
  progressBar = dynamic_cast<TPDAUIEngineElementProgressBar*>(Child("pgbProgressBar"));
}

void TUserControlMapStatus::Show(const DString& text, int percent) {
  if (valueLabel != nullptr) valueLabel->label = text;
  if (progressBar != nullptr) progressBar->value = percent;
}

bool TUserControlMapStatus::RefreshStatus() {
  TValCampo flags, status, progress;
  ReadField(kCampoEstadoMapa, flags);
  // Every bit of the mask must be set: 0x37 passes, 0x07 does not.
  if ((static_cast<int>(flags.number) & kLoadingMaps) == kLoadingMaps) {
    Show(engine != nullptr ? engine->TranslateText("{J27}") : DString("{J27}"), kUnknownProgress);
  } else {
    ReadField(kCampoTextoEstado, status);
    if (status.text.Length() > 0)
      Show(status.text, kUnknownProgress);
    else
      Show(DString(), 0);
  }
  ReadField(kCampoProgreso, progress);
  // Both 0 and 100 count as no progress under way. The status field's own number may then replace
  // the default: with progress 0 and status 40, the bar shows 40 instead of 25.
  if (progress.number == 0.0 || progress.number == 100.0) {
    ReadField(kCampoTextoEstado, status);
    if (status.number != 0.0 && status.number != 100.0) Show(status.text, static_cast<int>(status.number));
  } else {
    // Running progress replaces even the map loading text; the fraction is cut, so 42.7 shows as
    // 42.
    Show(progress.text, static_cast<int>(progress.number));
  }
  // The text alone decides, not the bar; without a label the answer is false.
  return valueLabel != nullptr && valueLabel->label.Length() > 0;
}
