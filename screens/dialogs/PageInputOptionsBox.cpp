/*
 * Asks the user to pick one of several texts and passes the picked index to the engine. Load hides
 * the skin's template radio button, and AddOptions clones it once per option, keeping the clones
 * in order. OnEvent enables OK once an option is selected, and on "ok" or "cancel" it answers the
 * engine first and then closes the page.
 */
#include "screens/dialogs/PageInputOptionsBox.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/RadioButton.h"

namespace {

// Upper bound for both sides in the long layout; with the minimum at 0, the page's own limits
// hardly restrain its size.
constexpr int kWholeScreen = 9999;

}  // namespace

TPageInputOptionsBox::TPageInputOptionsBox(TLumtraApp* owner, const DString& titleText,
                                           const DString& questionText, const Vector<DString>& optionTexts,
                                           int selected, bool fillScreen)
    : TLumtraScreen(owner, "TPageInputOptionsBox"),
      title(titleText),
      text(questionText),
      options(optionTexts.count > 0 ? optionTexts.count : 1, 10),
      selectedIndex(selected),
      longLayout(fillScreen),
      imgIcon(nullptr),
      lblTitle(nullptr),
      lblMessage(nullptr),
      boxOptions(nullptr),
      rbtTemplate(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr) {
  for (int i = 0; i < optionTexts.count; ++i) options.Inserta(&optionTexts[i]);
}

TPageInputOptionsBox::~TPageInputOptionsBox() = default;

void TPageInputOptionsBox::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  imgIcon = FindElementById("imgIcon", true);
  lblTitle = FindElementById("lblTitle", true);
  lblMessage = FindElementById("lblMessage", true);
  boxOptions = FindElementById("boxOptions", true);
  rbtTemplate = FindElementById("rbtTemplate", true);
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  rbtTemplate->visible = false;
  lblTitle->label = title;
  lblMessage->label = text;
  if (longLayout) {
    minimumWidth = minimumHeight = 0;
    maximumWidth = maximumHeight = kWholeScreen;
    Relayout();
    Invalidate();
  }
  // Must come before AddOptions, which enables OK again when an option starts out checked.
  btnOk->enabled = false;
  AddOptions();
}

void TPageInputOptionsBox::AddOptions() {
  // If the skin's element is not a box, no buttons are made and OK stays disabled.
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(boxOptions);
  for (int i = 0; i < options.count && box != nullptr; ++i) {
    auto* button = dynamic_cast<TPDAUIEngineElementRadioButton*>(rbtTemplate->Clone());
    if (button == nullptr) break;
    // The clone must not answer to the template's id in later lookups.
    button->id = "";
    button->label = options[i];
    button->onCommand = "optionSelected";
    // Load hid the template before it was cloned, so each clone is shown explicitly.
    button->visible = true;
    box->AddChild(button, nullptr, nullptr);
    button->PrepareFont();
    buttons_.push_back(button);
    // With three options, a selectedIndex of 1 checks the second button and enables OK; -1 or 3
    // matches no button, and the user has to pick first.
    if (i == selectedIndex) {
      button->checked = true;
      btnOk->enabled = true;
    }
    if (i == 0 && focusToFirstVisibleElementOnLoad) SetFocus(button, true);
  }
  Relayout();
  Invalidate();
}

int TPageInputOptionsBox::CheckedIndex() const {
  // The loop does not stop at the first checked button, so the highest index wins: with buttons 0
  // and 2 checked the result is 2.
  int index = -1;
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->checked) index = static_cast<int>(i);
  return index;
}

bool TPageInputOptionsBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("optionSelected") == 0) {
    btnOk->enabled = true;
    btnOk->Invalidate();
    return true;
  }
  if (name.Strcmp("ok") == 0) {
    application->engine.EndAskRadio(true, CheckedIndex());
    Close(1);
    return true;
  }
  if (name.Strcmp("cancel") == 0) {
    // The false marks the missing choice; the 0 alone could not, as it is also the index of the
    // first option.
    application->engine.EndAskRadio(false, 0);
    Close(0);
    return true;
  }
  return TLumtraScreen::OnEvent(command);
}
