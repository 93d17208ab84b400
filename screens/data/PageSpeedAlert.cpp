/*
 * Replaces the skin's picture with one from the program's folder, when that file loads, and closes
 * on the "close" event. Load finds the elements first because the picture is assigned to imbImage;
 * events it does not know go to the base screen.
 */
#include "screens/data/PageSpeedAlert.h"

#include "platform/engine/StringNomFitx.h"
#include "uiengine/Command.h"

TPageSpeedAlert::TPageSpeedAlert(TLumtraApp* owner) : TLumtraScreen(owner, "TPageSpeedAlert") {}

TPageSpeedAlert::~TPageSpeedAlert() = default;

DString TPageSpeedAlert::PicturePath() {
  TStringNomFitx path("res.res");
  // Comes before the two cd steps, which go down from the folder set here; the starting file name
  // is replaced last.
  path.Set_Path_Exe();
  path.cd("symbols");
  path.cd("internal");
  path.Set_nom_fitx_ext(kPictureFile);
  return path;
}

void TPageSpeedAlert::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  imbImage = FindElementById("imbImage", true);
  lblMessage = FindElementById("lblMessage", true);
  btnCancel = FindElementById("btnCancel", true);
  // Without the file the skin's own picture stays.
  if (TDibIG* picture = resources.GetImage(PicturePath(), true, false)) imbImage->image = picture;
}

bool TPageSpeedAlert::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("load") == 0) {
  } else if (command.name.Strcmp("close") == 0) {
    // A repeated "close" is accepted but does nothing.
    if (!closed) Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  command.handled = true;
  return true;
}
