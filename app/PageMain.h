// The root page: the bottom of the page stack for the program's whole life. Its skin page
// lays out frames that it fills with the hosted pages (the map page, the data tree); it
// runs the start-up chain of one-time screens (advice, speed cameras, first steps), keeps
// each hosted page's layout matched to its frame's shape, and passes what it does not
// handle to the map page.
#pragma once

#include "app/Screen.h"
#include "app/ScreenFactory.h"
#include "base/Vector.h"

class TPDAUIEngineElementIFrame;

class TPageMain : public TLumtraScreen {
 public:
  explicit TPageMain(TLumtraApp* application);
  ~TPageMain() override;

  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnMouseWheel(int x, int y, int delta) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // Rebuilds the page and its hosted pages without raising "load": the start-up chain
  // runs once.
  void Reload() override;
  int RequiresOpenGL() override;
  bool IsAnimating() override;
  // The map page's refresh, then a repaint.
  void Refresh() override;

  VectorP<TPDAUIEngineElementIFrame> frames;  // not owning: elements of the page's own tree
  TLumtraScreen* mapPage;                     // owned by the frame that shows it

 private:
  void CollectFrames();
  void HostPage(TPDAUIEngineElementIFrame* frame);
  void ShowInFrame(TLumtraScreen* hosted, TPDAUIEngineElementIFrame* frame);
  void MatchFrameOrientation();
  bool OnStartupEvent(TPDAUIEngineCommand& command);
  void OnLoad();
  void ShowAdvice();
  void OnAdviceEnd(TPDAUIEngineElement* sender);
  void ShowInitialSteps();
  // Shows a screen of the chain above the root page; its reply comes back here.
  void ShowChainScreen(const char* className, const TScreenArguments& arguments, const char* replyName);
  void RaiseOnSelf(const char* name, TPDAUIEngineElement* sender);
  bool ForwardToMapPage(TPDAUIEngineCommand& command);

  bool forwarding_ = false;  // an event is on its way to the map page
};
