// A title over a text: a plain label in a scrolling box, or the route's road sign drawn
// by the signpost control for the next-manoeuvre panel. It answers nobody; the engine
// closes it with its text-view request.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElement;

class TPageTextViewer : public TLumtraScreen {
 public:
  TPageTextViewer(TLumtraApp* application, const DString& title, const DString& text, bool signpost);
  ~TPageTextViewer() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // The wheel anywhere on the page scrolls the text.
  void OnMouseWheel(int x, int y, int delta) override;

  DString title;
  DString text;
  bool signpost;

  TPDAUIEngineElement* boxContainer;
  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* lblText;
  TPDAUIEngineElement* usercontrolSignpost;

 private:
  // A box that does not scroll hands the wheel back up to the page.
  bool passingWheel_ = false;
};
