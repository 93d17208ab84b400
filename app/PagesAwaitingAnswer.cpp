#include "app/PagesAwaitingAnswer.h"

#include "app/Screen.h"
#include "uiengine/Engine.h"

namespace {

// The first-run steps' page lies under each step's screen, so the steps it opens (the
// about page among them) count with it.
const char* const kAnsweringScreens[] = {
    "TPageMessageBox",
    "TPageAdvice",
    "TPageInitialSteps",
    "TPageChooseLanguage",
    "TPageChooseCountry",
    "TPageInputBox",
    "TPageInputComboBox",
    "TPageInputOptionsBox",
    "TPageInputSaveFiles",
    "TPageCoordinatesInputBox",
    "TPageLoginPasswordInputBox",
    "TPageFileOpen",
    "TPageFolderOpen",
    "TPageKeysSelector",
    "TPagePolivalentDataSelector",
    "TPageToolbarButtonsSelector",
    "TPageLoading",
};

}  // namespace

bool AwaitsAnswer(TPDAUIEngineElementPage* page) {
  if (page == nullptr || page->closed) return false;
  if (page->modal) return true;
  for (const char* className : kAnsweringScreens)
    if (IsScreen(page, className)) return true;
  return false;
}

// The root page at the bottom is shown modally for the program's whole run: the pages
// above it are the ones asked.
bool AnswerAwaited(TPDAUIEngine& uiEngine) {
  for (int i = 1; i < uiEngine.pages.count; i++)
    if (AwaitsAnswer(uiEngine.pages[i])) return true;
  return false;
}
