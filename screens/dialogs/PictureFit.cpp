#include "screens/dialogs/PictureFit.h"

#include "platform/engine/DibIG.h"
#include "uiengine/elements/Element.h"

void FitPictureBox(TPDAUIEngineElement* boxImage, int w, int h) {
  if (boxImage == nullptr) return;
  const TDibIG* image = boxImage->background[StateNormal].image;
  if (image == nullptr || h <= 0 || image->AbsHeight() <= 0) return;
  const float ratio = static_cast<float>(image->Width()) / static_cast<float>(image->AbsHeight());
  if (ratio <= 0.0f) return;
  int boxWidth, boxHeight;
  if (w > h) {
    boxHeight = h;
    boxWidth = static_cast<int>(static_cast<float>(h) * ratio);
    if (boxWidth > w) {
      boxWidth = w;
      boxHeight = static_cast<int>(static_cast<float>(w) / ratio);
    }
  } else {
    boxWidth = w;
    boxHeight = static_cast<int>(static_cast<float>(w) / ratio);
    if (boxHeight > h) {
      boxHeight = h;
      boxWidth = static_cast<int>(static_cast<float>(h) * ratio);
    }
  }
  boxImage->minimumWidth = boxImage->maximumWidth = boxWidth;
  boxImage->minimumHeight = boxImage->maximumHeight = boxHeight;
}
