/*
 * Chooses between two cards of a slider box at paint time. Each paint refreshes the status first,
 * and its answer decides whether the slider has to move before the children are drawn.
 */
#include "app/UserControlMapScaleOrStatus.h"

#include "app/UserControlMapScale.h"
#include "app/UserControlMapStatus.h"
#include "uiengine/elements/SliderBox.h"

TUserControlMapScaleOrStatus::TUserControlMapScaleOrStatus(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolMapScaleOrStatus") {}

TUserControlMapScaleOrStatus::~TUserControlMapScaleOrStatus() = default;

void TUserControlMapScaleOrStatus::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                        TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                        TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  // The children are looked up after the base Load. A missing child, or one of another type, gives
  // null, and Paint then leaves the slider alone.
  slider = dynamic_cast<TPDAUIEngineElementSliderBox*>(Child("boxSliderBox"));
  scale = dynamic_cast<TUserControlMapScale*>(Child("usercontrolMapScale"));
  status = dynamic_cast<TUserControlMapStatus*>(Child("usercontrolMapStatus"));
}

// The slider moves only when a status comes or goes, so that a slide under way is not
// started again at every paint.
void TUserControlMapScaleOrStatus::Paint(IDC& dc, int x, int y) {
  if (slider != nullptr && status != nullptr) {
    // This call also writes the status text and bar, so it must run before the box is painted.
    bool hasStatus = status->RefreshStatus();
    if (hasStatus && slider->layoutCardIndex == 0)
      slider->ShowNext();
    else if (!hasStatus && slider->layoutCardIndex == 1)
      slider->ShowPrevious();
  }
  TPDAUIEngineElementBox::Paint(dc, x, y);
}
