// The element factory: one row per skin tag, in the order the tags are compared. A class
// that is not part of the engine yet has a null creator, so its tag creates nothing.
#include <cstring>

#include "uiengine/Engine.h"
#include "uiengine/elements/AutoHideBox.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Canvas.h"
#include "uiengine/elements/IFrame.h"
#include "uiengine/elements/Repeater.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/elements/TabBox.h"
#include "uiengine/widgets/Anchor.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/HtmlLabel.h"
#include "uiengine/widgets/ImageAnimatedBox.h"
#include "uiengine/widgets/ImageBox.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/ImageZoomeableBox.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ProgressBar.h"
#include "uiengine/widgets/RadioButton.h"
#include "uiengine/widgets/SliderLabel.h"
#include "uiengine/widgets/Splitter.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/ToolBar.h"
#include "uiengine/widgets/TrackBar.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

using Creator = TPDAUIEngineElement* (*)();

// Ties a tag to a function that makes one element. The lambdas in the table capture nothing, so
// they convert to this plain function pointer, and an element exists only once its row is called.
struct FactoryRow {
  const char* tag;
  Creator create;
};

// Each lambda casts to the base class because its return type is deduced from the return
// statement, and a function returning a derived pointer would not convert to Creator. A new tag
// needs a row here and its header above. Tags are compared whole, so tabbox does not catch
// tabboxpage, but a tag entered twice would only reach its first row.
const FactoryRow kFactory[] = {
    {"box", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementBox()); }},
    {"label", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementLabel()); }},
    {"button", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementButton()); }},
    {"checkbox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementCheckBox()); }},
    {"radiobutton", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementRadioButton()); }},
    {"separator", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementSeparator()); }},
    {"progressbar", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementProgressBar()); }},
    {"trackbar", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTrackBar()); }},
    {"canvas", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementCanvas()); }},
    {"toolbar", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementToolBar()); }},
    {"menu", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementMenu()); }},
    {"menuitem", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementMenuItem()); }},
    {"imagebox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementImageBox()); }},
    {"imagezoomeablebox",
     [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementImageZoomeableBox()); }},
    {"imagelist", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementImageList()); }},
    {"listbox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementListBox()); }},
    {"repeater", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementRepeater()); }},
    {"repeateritem", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementRepeaterItem()); }},
    {"vscrollbar", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementVScrollBar()); }},
    {"textbox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTextBox()); }},
    {"combobox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementComboBox()); }},
    {"imageanimatedbox",
     [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementImageAnimatedBox()); }},
    {"autohidebox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementAutoHideBox()); }},
    {"keyboardbox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementKeyboardBox()); }},
    {"sliderbox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementSliderBox()); }},
    {"sliderlabel", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementSliderLabel()); }},
    {"autofitlabel", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementAutoFitLabel()); }},
    {"iframe", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementIFrame()); }},
    {"tabbox", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTabBox()); }},
    {"tabboxbuttons",
     [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTabBoxButtons()); }},
    {"tabboxbutton", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTabBoxButton()); }},
    {"tabboxpages", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTabBoxPages()); }},
    {"tabboxpage", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementTabBoxPage()); }},
    {"splitter", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementSplitter()); }},
    {"htmllabel", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementHtmlLabel()); }},
    {"anchor", [] { return static_cast<TPDAUIEngineElement*>(new TPDAUIEngineElementAnchor()); }},
};

// The application's user controls arrive as "usercontrol/" plus their type.
const char kUserControlPrefix[] = "usercontrol";

}  // namespace

// Makes the element for a skin tag: the built-in table is asked first, then the application for
// user controls. Beyond what the constructor or the callback sets up, the element gets only its id
// here; it is not added to a page and no pointer to it is kept, so the caller takes charge of it.
// A tag that nobody knows gives null, and callers must allow for that.
TPDAUIEngineElement* TPDAUIEngine::CreateElement(const DString& tag) {
  TPDAUIEngineElement* element = nullptr;
  for (const FactoryRow& row : kFactory) {
    if (tag.Strcmp(row.tag) != 0) continue;
    // A row without a creator still ends the search with element null. The user control test below
    // then fails too, unless the tag begins with that prefix.
    if (row.create != nullptr) element = row.create();
    break;
  }
  // Only the first 11 characters are compared: usercontrol/clock passes, and so does a bare
  // usercontrol, leaving it to the callback to accept or refuse the type. A built-in element that
  // was already made keeps the callback out.
  if (element == nullptr &&
      tag.strncmp(kUserControlPrefix, static_cast<int>(std::strlen(kUserControlPrefix))) == 0 &&
      CallbackCreateUserControl != nullptr) {
    // The callback gets its own copy, so the tag that goes into the id stays as the skin gave it.
    DString requested = tag;
    element = CallbackCreateUserControl(callbackUserData, requested);
  }
  // Leaving before the counter moves means that a tag that made nothing uses up no number.
  if (element == nullptr) return nullptr;
  // The counter is shared by all tags and starts at 0: a label made first gets label1 and a button
  // after it button2. The text is appended, so an id the constructor or the callback had already
  // set would stay in front of it.
  element->id << tag << ++elementCounter;
  return element;
}
