// The first-start steps that the setting initialStepsList names: an invisible page that
// opens each step's screen or runs its command and moves on when the step's reply comes
// back. The list is stored again at the end, with a language step meant for the first
// start turned to "never".
//
// A step is an event the page sends itself. Every such hand-on is queued and run in a loop
// rather than by recursion, and a step that comes round again within one chain of
// hand-ons counts as not handled, so any list, however long or circular, ends. A step
// that loops back through the user's answers (a "gotoStep:" to an earlier screen) is
// dispatched a bounded number of times over the page's life.
#pragma once

#include <deque>
#include <vector>

#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"

class TPageInitialSteps : public TLumtraScreen {
 public:
  TPageInitialSteps(TLumtraApp* application, const DString& stepList);
  ~TPageInitialSteps() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* lblTitle = nullptr;
  Vector<DString> steps;
  int index = -1;

 private:
  // An event as the page reads it: what the reply's sender was is taken when it arrives,
  // as the sender may be gone by the time the event runs.
  struct Event {
    DString name;
    uint8_t result = 0;
    bool fromDataTree = false;
    bool orNextStep = false;  // a "gotoStep:" target: when nobody takes it, the list moves on
  };

  // Runs the event and every hand-on it queues; false when the page does not know it.
  bool RunChain(const Event& event);
  // Handles one event; false when the name is none of the page's.
  bool Handle(const Event& event);
  bool HandleReply(const Event& event);
  // Hands the name on after the current event (a dispatch whose answer nobody reads).
  void Then(const char* name);
  // The step at index; false when it is none of the page's or came round again.
  bool DispatchStep();
  void NextStep();
  void PreviousStep();
  void GotoStep(const DString& target);
  void ShowVideo(const DString& path);
  bool ShowStepScreen(const char* className, const DString& replyName);
  void AskContinue();
  void Navigate(const DString& target);
  void StoreAndClose();

  std::deque<Event> pending_;
  std::vector<bool> dispatched_;  // steps handed on in the current chain
  std::vector<int> visits_;       // times each step was dispatched since the page opened
  bool running_ = false;
};
