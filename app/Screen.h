// The base of every screen of the navigator: a page that keeps the application, through
// which it reaches the engine library, the UI engine and the command handler, and that
// knows the name of its class, by which the screen factory makes it and other code
// recognises it on the page stack.
#pragma once

#include "base/DString.h"
#include "uiengine/elements/Page.h"

class TLumtraApp;

class TLumtraScreen : public TPDAUIEngineElementPage {
 public:
  // The page is made for the application's UI engine.
  TLumtraScreen(TLumtraApp* application, const char* className);
  ~TLumtraScreen() override;

  // Names a screen does not know are left unhandled, so that replies and command strings
  // nobody takes reach the application's command callback.
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Brings what the screen shows up to date with the engine (the map page's refresh, run
  // by the root page); nothing by default.
  virtual void Refresh() {}

  const DString& ClassName() const { return className_; }
  // Loads the skin page named after the class: "TPageMenuAddress" loads
  // "pageMenuAddress".
  void LoadScreenPage(TPDAUIEngine* engine, TPDAUIEngineElement* parent);

  TLumtraApp* application;  // not owned

 protected:
  // The whole event handling of a page that only shows something: "load" needs nothing,
  // "cancel" (its button or Escape) closes it with 0 and every other name is left
  // unhandled.
  bool OnViewOnlyEvent(TPDAUIEngineCommand& command);

  // The element of that id when it is a T. A missing one is the skin's fatal case
  // (FindElementById); one of another kind is refused with a message naming it, and null
  // comes back so that the page can give up instead of using it as a T.
  template <class T>
  T* FindElementOfKind(const char* id) {
    TPDAUIEngineElement* element = FindElementById(id, true);
    auto* found = dynamic_cast<T*>(element);
    if (element != nullptr && found == nullptr) ReportWrongKind(id);
    return found;
  }

 private:
  void ReportWrongKind(const char* id);

  DString className_;
};

// The page as a screen of that class, or null.
TLumtraScreen* AsScreen(TPDAUIEngineElementPage* page, const char* className);
inline bool IsScreen(TPDAUIEngineElementPage* page, const char* className) {
  return AsScreen(page, className) != nullptr;
}
// The skin page name of a screen class.
DString ScreenPageName(const DString& className);
