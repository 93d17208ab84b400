/*
 * Gives a box the splash picture as its background and sizes a box to its picture.
 * UseSplashPicture fetches the image and picks how it is drawn; FitPictureBox reads the image back
 * from the box's normal background, so it changes nothing until a picture is set there.
 */
#include "screens/dialogs/PictureFit.h"

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/DibIG.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Element.h"

namespace {

// Above this skin scale a small picture is stretched rather than drawn at its own size.
const float kLargestCentredScale = 1.5f;

}  // namespace

void UseSplashPicture(TLumtraScreen& page, TPDAUIEngineElement& box) {
  DString path = page.application->GetSplashImagePath();
  TDibIG* image = path.Length() > 0 ? page.resources.GetImage(path, true, false) : nullptr;
  TPDAUIEngineBackground& normal = box.background[StateNormal];
  normal.imageName = path;
  normal.image = image;
  const TPDAUIEngineSkinSettings& skin = page.engine->skin;
  // The picture must be smaller than the screen in both directions; a null image fails the test
  // before its size is read.
  const bool centred = skin.scale <= kLargestCentredScale && image != nullptr &&
                       image->Width() < skin.width && image->AbsHeight() < skin.height;
  normal.kind = centred ? BackgroundCenterScaled : BackgroundImage;
  box.background[StatePressed].kind = normal.kind;
}

void FitPictureBox(TPDAUIEngineElement* boxImage, int w, int h) {
  if (boxImage == nullptr) return;
  const TDibIG* image = boxImage->background[StateNormal].image;
  if (image == nullptr || h <= 0 || image->AbsHeight() <= 0) return;
  const float ratio = static_cast<float>(image->Width()) / static_cast<float>(image->AbsHeight());
  if (ratio <= 0.0f) return;
  int boxWidth, boxHeight;
  // The page's shorter side is filled first, and the other side only if the box would stick out. A
  // 400 x 200 picture has ratio 2: on a 300 x 200 page, height 200 asks for width 400, so the
  // width becomes 300 and the height 150.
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
  // Equal minimum and maximum leave the layout no room to choose another size.
  boxImage->minimumWidth = boxImage->maximumWidth = boxWidth;
  boxImage->minimumHeight = boxImage->maximumHeight = boxHeight;
}
