/*
 * Shows the version text and a picture that follows the page's size, and answers commands by
 * swapping that picture, opening the credits or closing. Load finds the two elements, gives the
 * picture box the splash picture if it has no background of its own, and writes the version.
 * ShowDetail later replaces the picture in the same box, which SetBounds refits whenever the page
 * is resized.
 */
#include "screens/dialogs/PageHelpAbout.h"

#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/dialogs/PictureFit.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {

const char kCreditsFile[] = "licenses.txt";
const char kCreditsTitle[] = "{H595}";

// Both states get the same picture, so pressing the box does not bring back the earlier one.
void SetPicture(TPDAUIEngineElement* box, TDibIG* image, const DString& name) {
  for (int state : {StateNormal, StatePressed}) {
    box->background[state].image = image;
    box->background[state].imageName = name;
  }
}

}  // namespace

TPageHelpAbout::TPageHelpAbout(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageHelpAbout"), lblVersion(nullptr), boxImage(nullptr) {}

TPageHelpAbout::~TPageHelpAbout() = default;

void TPageHelpAbout::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblVersion = FindElementById("lblVersion", true);
  boxImage = FindElementById("boxImage", true);
  // A background that the skin already gives the box is kept.
  if (boxImage->background[StateNormal].kind == BackgroundNone) UseSplashPictureInBothStates();
  ShowVersion();
}

// Unlike the splash, the pressed state shows the picture too.
void TPageHelpAbout::UseSplashPictureInBothStates() {
  UseSplashPicture(*this, *boxImage);
  const TPDAUIEngineBackground& normal = boxImage->background[StateNormal];
  TPDAUIEngineBackground& pressed = boxImage->background[StatePressed];
  pressed.image = normal.image;
  pressed.imageName = normal.imageName;
}

void TPageHelpAbout::ShowVersion() {
  DString text("v. ");
  text << application->version;
  DString extra;
  application->engine.GetExtraVersionInfo(extra);
  // The extra part is appended only when there is one, so a plain version has no trailing spaces.
  if (extra.Length() > 0) text << "        " << extra;
  lblVersion->label = text;
}

void TPageHelpAbout::SetBounds(int x, int y, int w, int h) {
  // boxImage is null until Load has found it, and a resize may come earlier. The box is fitted
  // before the base class applies the page's bounds.
  if (boxImage != nullptr) FitPicture(w, h);
  TLumtraScreen::SetBounds(x, y, w, h);
}

// A picture without height has no shape to keep: its box is left as the skin lays it out.
void TPageHelpAbout::FitPicture(int w, int h) {
  FitPictureBox(boxImage, w, h);
}

bool TPageHelpAbout::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "showDetail1")) {
    ShowDetail("pageHelpAboutDetail1");
  } else if (Is(command, "showDetail2")) {
    ShowDetail("pageHelpAboutDetail2");
  } else if (Is(command, "showCredits")) {
    ShowCredits();
  } else if (Is(command, "cancel")) {
    // An unknown command is flagged as not handled although the method still returns true; "load"
    // needs no work here and keeps its flag as it came.
    Close(1);
  } else if (!Is(command, "load")) {
    command.handled = false;
  }
  return true;
}

void TPageHelpAbout::ShowDetail(const char* imageName) {
  TDibIG* image = resources.GetImage(imageName, false, false);
  // If the skin has no such picture, the one on show stays.
  if (image == nullptr) return;
  SetPicture(boxImage, image, imageName);
  Invalidate();
}

void TPageHelpAbout::ShowCredits() {
  // The name "res.res" is a starting value: the path becomes the executable's and the name is then
  // replaced, leaving licenses.txt in that place.
  TStringNomFitx file("res.res");
  file.Set_Path_Exe();
  file.Set_nom_fitx_ext(kCreditsFile);
  DString name = file;
  DString error;
  DString text = resources.ReadSkinFile(name, error);
  application->ShowTextView(text.c_str(), engine->TranslateText(kCreditsTitle).c_str(), 1);
}

void TPageHelpAbout::OnKeyUp(int, bool* handled, int) {
  Close(1);
  if (handled != nullptr) *handled = true;
}
