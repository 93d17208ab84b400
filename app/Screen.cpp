/*
 * Ties a page to its application and to a class name given at construction. That name both picks
 * the skin page to load and lets other code recognise the screen. Events a view-only screen does
 * not take pass to the base screen, then to the engine's page.
 */
#include "app/Screen.h"

#include <cstring>

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"

namespace {
const char kClassPrefix[] = "TPage";
}

TLumtraScreen::TLumtraScreen(TLumtraApp* owner, const char* className)
    : TPDAUIEngineElementPage(owner->uiEngine), application(owner), className_(className) {}

TLumtraScreen::~TLumtraScreen() = default;

bool TLumtraScreen::OnEvent(TPDAUIEngineCommand& command) {
  command.handled = false;
  return TPDAUIEngineElementPage::OnEvent(command);
}

bool TLumtraScreen::OnViewOnlyEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("cancel") == 0) {
    Close(0);
    return true;
  }
  if (command.name.Strcmp("load") == 0) return true;
  return TLumtraScreen::OnEvent(command);
}

void TLumtraScreen::LoadScreenPage(TPDAUIEngine* uiEngine, TPDAUIEngineElement* parentElement) {
  LoadPage(uiEngine, this, parentElement, ScreenPageName(className_));
}

void TLumtraScreen::ReportWrongKind(const char* id) {
  DString text;
  text << "Element '" << id << "' of page '" << ScreenPageName(className_)
       << "' is not of the kind it needs.";
  engine->ShowMessageBox(text, engine->skin.applicationName);
}

TLumtraScreen* AsScreen(TPDAUIEngineElementPage* page, const char* className) {
  // A null page also casts to null. The name must match exactly, so a derived screen is known only
  // by its own name.
  auto* screen = dynamic_cast<TLumtraScreen*>(page);
  return screen != nullptr && screen->ClassName().Strcmp(className) == 0 ? screen : nullptr;
}

DString ScreenPageName(const DString& className) {
  const int prefix = static_cast<int>(std::strlen(kClassPrefix));
  DString name("page");
  // Only a leading "TPage" is cut: "TPageLoading" gives "pageLoading", while "Loading" would give
  // the same.
  name << (className.strncmp(kClassPrefix, prefix) == 0 ? className.SubString(prefix) : className);
  return name;
}
