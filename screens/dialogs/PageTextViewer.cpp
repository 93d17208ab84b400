/*
 * Shows one text either as a plain label or on the signpost control, as chosen in the constructor.
 * Load looks up the page's elements, writes the text into the chosen control and shows only that
 * one of the two. Commands go to OnViewOnlyEvent, and wheel turns are passed on to the scrolling
 * box.
 */
#include "screens/dialogs/PageTextViewer.h"

#include "uiengine/Command.h"
#include "uiengine/elements/Box.h"

TPageTextViewer::TPageTextViewer(TLumtraApp* owner, const DString& titleText, const DString& bodyText,
                                 bool asSignpost)
    : TLumtraScreen(owner, "TPageTextViewer"),
      title(titleText),
      text(bodyText),
      signpost(asSignpost),
      boxContainer(nullptr),
      lblTitle(nullptr),
      lblText(nullptr),
      usercontrolSignpost(nullptr) {}

TPageTextViewer::~TPageTextViewer() = default;

void TPageTextViewer::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  boxContainer = FindElementById("boxContainer", true);
  lblTitle = FindElementById("lblTitle", true);
  lblText = FindElementById("lblText", true);
  usercontrolSignpost = FindElementById("usercontrolSignpost", true);
  if (title.Length() > 0) lblTitle->label = title;
  if (signpost) {
    usercontrolSignpost->label = text;
  } else {
    lblText->label = text;
  }
  lblText->visible = !signpost;
  usercontrolSignpost->visible = signpost;
}

bool TPageTextViewer::OnEvent(TPDAUIEngineCommand& command) {
  return OnViewOnlyEvent(command);
}

void TPageTextViewer::OnMouseWheel(int x, int y, int delta) {
  // The flag breaks the circle: a wheel turn handed back while the box is still handling it
  // returns here at once, where it would otherwise recurse without end.
  if (boxContainer == nullptr || passingWheel_) return;
  passingWheel_ = true;
  boxContainer->OnMouseWheel(x, y, delta);
  passingWheel_ = false;
}
