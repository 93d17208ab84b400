/*
 * Builds an on-screen keyboard out of ordinary buttons and hands their presses on to the parent as
 * commands. Load splits the layouts text into views, puts the keyboard's look into keyTemplate,
 * makes the function keys once from it, and then fills keysBox with the keys of one view. ShowView
 * replaces the contents of keysBox on each call, so a pointer to a character key must not be kept
 * across it. The pressed state of capitalKey fixes the case while the keys are being made, which
 * is why a change of case needs a rebuild. A key's character is kept in focusToRestore, where
 * SetAllowedChars finds it again later.
 */
#include "uiengine/widgets/KeyboardBox.h"

#include <algorithm>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// A key's repeat: the first command at the engine's tick, the next after a pause, then
// quickly; the release ("unkey") starts over.
constexpr int kRepeatFirstMs = 10;
// The interval doubles as the state of the repeat: OnEvent compares a key's timerInterval with
// these constants to know which stage it is in, so they must stay different from each other.
constexpr int kRepeatPauseMs = 500;
constexpr int kRepeatRateMs = 50;

// The language whose own letter view is preferred to the standard ones.
constexpr int kLanguageWithOwnLetters = 14;

// ShowView tests for it before a key is made, so a space is typed with spaceKey and not with a
// character key.
constexpr char16_t kBlank = u' ';

// SetLayout compares the whole view with this text; a digit view with one more or one fewer
// character keeps the order it was written in.
const char kDigitsAsWritten[] = "#0123456789";
// Read row by row in the three columns that SizeTable gives a digit view, this makes 789, 456, 123
// and 0-+, twelve keys for four rows.
const char kDigitsAsKeypad[] = "#7894561230-+";

const TPDAUIEngineSkinSettings* Skin() {
  return TPDAUIEngineSkinSettings::Current;
}

// A match at position 0 counts too, which ShowLettersView needs: "@ABC" can only match at the very
// start of a view.
bool Contains(const DString& text, const char* part) {
  return text.strstr(part) >= 0;
}

// These are the commands that take part in the repeat. The "key" test looks only at the first
// three characters, whatever follows them; "unkey" does not match, since the comparison starts at
// the beginning of the name.
bool IsTypingCommand(const DString& name) {
  return name.Strcmp("back") == 0 || name.Strcmp("space") == 0 || name.Strcmp("left") == 0 ||
         name.Strcmp("right") == 0 || name.strncmp("key", 3) == 0;
}

// The text of one UTF-16 unit in the default code page.
DString TextOfUnit(char16_t unit) {
  DString text;
  text.Lee_Unicode(&unit, 1);
  return text;
}

}  // namespace

// The child pointers stay null until Load builds the keys. ShowView, SetAllowedChars and SetBounds
// test keysBox for this, so they can be called earlier without touching missing keys.
TPDAUIEngineElementKeyboardBox::TPDAUIEngineElementKeyboardBox()
    : showBackKey(true),
      allowedChars("*"),
      views(10, 10),
      initialView('@'),
      currentView(0),
      showCapitalLettersAsDefault(true),
      keysBox(nullptr),
      bottomBox(nullptr),
      changeViewKey(nullptr),
      spaceKey(nullptr),
      capitalKey(nullptr),
      backKey(nullptr),
      leftKey(nullptr),
      rightKey(nullptr) {
  tag = "keyboardbox";
  layoutColumns = 9;
  layoutRows = 3;
  isFocusable = true;
}

TPDAUIEngineElementKeyboardBox::~TPDAUIEngineElementKeyboardBox() = default;

// Goes through the default code page and back, and takes only the first unit of the result: 'a'
// gives 'A'. A unit whose conversion comes back empty is returned unchanged.
char16_t TPDAUIEngineElementKeyboardBox::UpperCaseWideChar(char16_t unit) {
  DString text = TextOfUnit(unit);
  text.A_Mayusculas(true);
  DUString upper(text.c_str(), -1, 0);
  return upper.strlen() > 0 ? upper.c_str()[0] : unit;
}

// An empty view gives 0, which is none of the three kinds, so the switches on it fall to their
// default.
char TPDAUIEngineElementKeyboardBox::ViewKind(const DString& view) {
  return view.Length() > 0 ? view[0] : 0;
}

// ---- loading ----

void TPDAUIEngineElementKeyboardBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                          TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  // Must come first: the border, background, padding and font that PrepareTemplate passes to the
  // keys are the keyboard's own, and have to be in place by then.
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> showBackKey >> initialView >> showCapitalLettersAsDefault;
  } else if (node != nullptr) {
    showBackKey = node->GetAttributeBool("showBackKey", true);
    showCapitalLettersAsDefault = node->GetAttributeBool("showCapitalLettersAsDefault", true);
    // Only the first character counts, so "#" and "#012" choose the same kind; an empty attribute
    // keeps the value set before.
    DString view = node->GetAttribute("view", "@");
    if (view.Length() > 0) initialView = view[0];
  }
  const TPDAUIEngineSkinSettings* skin = Skin();
  // Giving both limits the same value fixes the height at 80, whatever the page asked for.
  if (skin != nullptr && skin->width == 240 && skin->height == 240 && Contains(skin->name, "brisola"))
    minimumHeight = maximumHeight = 80;
  // A compiled page holds no keys: they are built whenever the page is shown.
  if (engine == nullptr || engine->skinCompilingMode) return;
  // The order of these steps matters. ShowKind searches the views, the boxes and function keys
  // take their settings from the template, BuildFunctionKeys adds to bottomBox, and ShowKind needs
  // capitalKey to choose the case of the letters.
  SetLayout(engine->keyboardLayouts);
  PrepareTemplate();
  BuildBoxes();
  BuildFunctionKeys();
  bottomBox->margin.top = 1;
  // Cleared only now, because the template, the table and the function keys have copied the value;
  // from here on the keys can take the focus and the keyboard itself does not.
  isFocusable = false;
  ShowKind(initialView);
  Relayout();
  Invalidate();
}

// Load reads these values by position, so a field added here needs its place at the same point
// there.
void TPDAUIEngineElementKeyboardBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << showBackKey << initialView << showCapitalLettersAsDefault;
}

// The keys take the keyboard's look; the keyboard itself loses its border and background.
void TPDAUIEngineElementKeyboardBox::PrepareTemplate() {
  TPDAUIEngineElementButton& key = keyTemplate;
  for (int i = 0; i < kVisualStateCount; i++) {
    key.border[i] = border[i];
    key.background[i] = background[i];
    key.foreground[i] = foreground[i];
  }
  key.padding.left = padding.left;
  key.padding.inner = padding.inner;
  float scale = CurrentLayoutScale();
  // A scale of 1 gives 2 above and 0 below, a scale of 2 gives 0 above and 2 below. At exactly
  // 1.4f both are 2: widened to double, that float is slightly less than 1.4 and passes this test,
  // while the strict comparison for the bottom fails.
  key.padding.top = static_cast<double>(scale) <= 1.4 ? 2 : 0;
  key.padding.right = 1;
  key.padding.bottom = scale < 1.4f ? 0 : 2;
  key.font.size = font.size;
  key.isFocusable = isFocusable;
  key.timerInterval = kRepeatFirstMs;
  // The release comes back through OnEvent, which restores the first interval; without it the next
  // press of the same key would start in the fast stage.
  key.onMultipleCommandEnd = "unkey";
  key.raiseMultipleCommandsWhenPressed = true;
  // Must follow the loop above, which copies these same records; done earlier, it would leave the
  // keys without border and background too.
  border[StateNormal].style = BorderNone;
  background[StateNormal].kind = BackgroundNone;
  key.Load(engine, page, nullptr, nullptr, nullptr);
}

// The column and row counts of keysBox are not set here, since they change with every view:
// SizeTable or SplitIntoRows sets them.
void TPDAUIEngineElementKeyboardBox::BuildBoxes() {
  keysBox = new TPDAUIEngineElementBox();
  keysBox->flex = 1;
  keysBox->padding.inner = 1;
  keysBox->layout = LayoutTable;
  keysBox->isFocusable = isFocusable;
  bottomBox = new TPDAUIEngineElementBox();
  bottomBox->layout = LayoutHorizontal;
  bottomBox->padding.inner = 1;
  AddChild(keysBox, nullptr, nullptr);
  AddChild(bottomBox, nullptr, nullptr);
}

// The template is copied first and then overridden, so changes to the template after this do not
// reach the key. A negative minimumWidth keeps the template's own, as spaceKey does, which grows
// by flex instead.
TPDAUIEngineElementButton* TPDAUIEngineElementKeyboardBox::NewFunctionKey(const char* caption,
                                                                          const char* command,
                                                                          int minimumWidth) {
  auto* key = new TPDAUIEngineElementButton();
  key->CopyFrom(&keyTemplate);
  key->label = caption;
  key->onCommand = command;
  if (minimumWidth >= 0) key->minimumWidth = minimumWidth;
  key->isFocusable = isFocusable;
  return key;
}

void TPDAUIEngineElementKeyboardBox::BuildFunctionKeys() {
  double scale = CurrentLayoutScale();
  // Truncated to whole pixels: a scale of 1.5 makes 49 out of 49.5. These widths are only starting
  // values, because SetBounds derives new ones from the size of the character keys.
  int narrow = static_cast<int>(33.0 * scale);
  changeViewKey = NewFunctionKey("123", "changeview", static_cast<int>(35.0 * scale));
  // Eight less than the keyboard's font but never under 12: 24 gives 16, while 18 gives 12 and not
  // 10.
  changeViewKey->font.size = std::max(font.size - 8, 12);
  // Holding this key must not repeat its command, or the views would run on under the finger.
  changeViewKey->raiseMultipleCommandsWhenPressed = false;
  spaceKey = NewFunctionKey("_", "space", -1);
  spaceKey->flex = 1;
  capitalKey = NewFunctionKey("", "capital", narrow);
  capitalKey->imageName = "commonCapital";
  capitalKey->autoPress = true;
  // This flag is the keyboard's case state: AddCharacterKey reads it for each key it makes.
  capitalKey->pressed = showCapitalLettersAsDefault;
  leftKey = NewFunctionKey("<", "left", narrow);
  rightKey = NewFunctionKey(">", "right", narrow);
  backKey = NewFunctionKey("", "back", narrow);
  backKey->imageName = "commonBackspace";
  // A back key that is not wanted is hidden, not left out, so SetBounds can set its width without
  // a null test.
  backKey->visible = showBackKey;
  // For these two keys the images are fetched again from the page by the name each state holds. A
  // key whose normal state has no image is skipped, and the hover state keeps what CopyFrom gave
  // it.
  for (TPDAUIEngineElementButton* key : {spaceKey, backKey}) {
    if (key->background[StateNormal].image == nullptr) continue;
    for (int state : {StateNormal, StatePressed, StateFocus, StateDisabled})
      key->background[state].image = widgets::PageImage(page, key->background[state].imageName);
  }
  // The order of this list is the order of the children in the bottom row and differs from the
  // order in which the keys were made.
  for (TPDAUIEngineElementButton* key : {changeViewKey, spaceKey, capitalKey, leftKey, rightKey, backKey})
    bottomBox->AddChild(key, nullptr, nullptr);
}

// ---- views ----

void TPDAUIEngineElementKeyboardBox::SetLayout(const DString& text) {
  views.Vacia(true);
  text.Separa_En_Palabras("|", views, 0, false, text.GetCodepage());
  FilterLetterViews();
  for (int i = 0; i < views.count; i++)
    if (views[i].Strcmp(kDigitsAsWritten) == 0) views[i] = kDigitsAsKeypad;
  // Keeps currentView a usable index when the new list is shorter: 5 becomes 3 with four views.
  // With no views at all it becomes 0, and ShowView then returns because the list is empty.
  currentView = std::max(0, std::min(currentView, views.count - 1));
}

// The skin's keyboard setting keeps one of the standard letter views: 0 the alphabetical,
// 1 QWERTY, 2 AZERTY. Letter views of other languages always stay.
void TPDAUIEngineElementKeyboardBox::FilterLetterViews() {
  // Without a skin the setting is -1, which matches none of the cases below, so no view is
  // dropped.
  int setting = Skin() != nullptr ? Skin()->keyboardLayout : -1;
  // Runs backwards because Elimina moves the later views down; the indices still to be visited
  // stay right.
  for (int i = views.count - 1; i >= 0; i--) {
    const DString& view = views[i];
    if (ViewKind(view) != '@') continue;
    bool alphabetical = Contains(view, "ABCDEF");
    bool qwerty = Contains(view, "QWERTY");
    bool azerty = Contains(view, "AZERTY");
    // With setting 1, "@ABCDEF..." goes and "@QWERTY..." stays. A letter view with none of the
    // three sequences is kept under every setting.
    bool drop = false;
    if (setting == 0)
      drop = (qwerty || azerty) && !alphabetical;
    else if (setting == 1)
      drop = alphabetical || (azerty && !qwerty);
    else if (setting == 2)
      drop = alphabetical || qwerty;
    if (drop) views.Elimina(i);
  }
}

// Spacer cells (code 0) count as allowed.
bool TPDAUIEngineElementKeyboardBox::IsAllowed(char16_t code, const char16_t* allowed) const {
  if (allowedChars.Strcmp("*") == 0 || code == 0) return true;
  for (const char16_t* p = allowed; *p != 0; p++)
    if (*p == code) return true;
  // The upper case is tried only after the character itself, and only in this direction: with
  // "ABC" allowed the key 'b' is enabled, with "abc" allowed the key 'B' is not.
  char16_t upper = UpperCaseWideChar(code);
  for (const char16_t* p = allowed; *p != 0; p++)
    if (*p == upper) return true;
  return false;
}

// Caption, command and focusToRestore must agree on the character, so the case is settled before
// any of them is set. With capitalKey released, 'A' gives the caption "a", 97 appended to the
// command and 97 in focusToRestore. With it pressed, the unit is used as the view writes it.
void TPDAUIEngineElementKeyboardBox::AddCharacterKey(char16_t unit, const char16_t* allowed) {
  auto* key = new TPDAUIEngineElementButton();
  key->CopyFrom(&keyTemplate);
  DString caption = TextOfUnit(unit);
  if (!capitalKey->pressed) {
    caption.A_Minusculas(true);
    DUString lower(caption.c_str(), -1, caption.GetCodepage());
    // When the conversion back gives nothing, the unit from the view stays.
    if (lower.strlen() > 0) unit = lower.c_str()[0];
  }
  key->label = caption;
  key->onCommand = "key";
  key->onCommand << static_cast<int>(unit);
  // Used here as the store of the key's character: SetAllowedChars and SplitIntoRows read it from
  // this field.
  key->focusToRestore = unit;
  key->enabled = IsAllowed(unit, allowed);
  keysBox->AddChild(key, nullptr, nullptr);
}

// Rebuilds the keys but neither arranges nor repaints them; RefreshKeys and OnEvent follow it with
// Relayout and Invalidate. An index past the end shows the first view, a negative one does
// nothing.
void TPDAUIEngineElementKeyboardBox::ShowView(int index) {
  if (keysBox == nullptr || views.count == 0 || index < 0) return;
  if (index >= views.count) index = 0;
  currentView = index;
  keysBox->RemoveAllChildren();
  const DString& view = views[index];
  DUString units(view.c_str(), -1, view.GetCodepage());
  DUString allowed(allowedChars.c_str(), -1, allowedChars.GetCodepage());
  int count = units.strlen();
  // Starts at 1 because unit 0 is the view's kind and not a key.
  for (int i = 1; i < count; i++) {
    char16_t unit = units.c_str()[i];
    if (unit == kBlank)
      keysBox->AddChild(new TPDAUIEngineElementLabel(), nullptr, nullptr);
    else
      AddCharacterKey(unit, allowed.c_str());
  }
  UpdateChangeViewKey(index);
  // When the view was split into rows, the table holds three row boxes and not keys, so the growth
  // below would spoil its single column.
  if (!SizeTable(view)) return;
  // The table grows until every key has a cell.
  int keys = std::max(count - 1, 0);
  // For example 33 letters in portrait start with 7 by 4, which is 28 cells, and one step makes it
  // 8 by 5, which is 40.
  while (keysBox->layoutColumns * keysBox->layoutRows < keys) {
    keysBox->layoutColumns++;
    keysBox->layoutRows++;
  }
}

// The "123" key previews the view that comes next.
void TPDAUIEngineElementKeyboardBox::UpdateChangeViewKey(int index) {
  if (views.count == 1) {
    changeViewKey->visible = false;
    return;
  }
  // After the last view the first one follows, as in the "changeview" command, so the caption
  // tells what the key will do.
  const DString& next = views[(index + 1) % views.count];
  switch (ViewKind(next)) {
    case '@': {
      DUString units(next.c_str(), -1, next.GetCodepage());
      DString preview;
      // Skips the kind character and takes up to three letters: "@QWERTY..." is announced as
      // "qwe". A view of the '@' kind has at least that one unit, so the count does not fall below
      // 0.
      preview.Lee_Unicode(units.c_str() + 1, std::min(units.strlen() - 1, 3));
      preview.A_Minusculas(true);
      changeViewKey->label = preview;
      break;
    }
    case '#':
      changeViewKey->label = "123 ";
      break;
    case '!':
      changeViewKey->label = "!#@";
      break;
    default:
      break;
  }
  changeViewKey->visible = true;
}

// Answers false when the view was laid out as rows of its own (QWERTY, AZERTY).
bool TPDAUIEngineElementKeyboardBox::SizeTable(const DString& view) {
  bool landscape = Skin() != nullptr && Skin()->landscape;
  switch (ViewKind(view)) {
    case '#':
      // Hiding the key leaves its pressed state alone, so the letters come back in the same case.
      capitalKey->visible = false;
      keysBox->layoutColumns = 3;
      keysBox->layoutRows = 4;
      break;
    case '!':
      capitalKey->visible = false;
      keysBox->layoutColumns = landscape ? 9 : 8;
      keysBox->layoutRows = 4;
      break;
    case '@':
      capitalKey->visible = true;
      if (Contains(view, "QWERTY") || Contains(view, "AZERTY")) {
        SplitIntoRows();
        return false;
      }
      // Gives 30 cells in landscape and 28 in portrait, enough for 26 letters; longer alphabets
      // make the table grow in ShowView.
      keysBox->layoutColumns = landscape ? 10 : 7;
      keysBox->layoutRows = landscape ? 3 : 4;
      break;
    default:
      break;
  }
  return true;
}

// Three centred rows of equal columns: the keys up to the first spacer, up to the second,
// and the rest.
void TPDAUIEngineElementKeyboardBox::SplitIntoRows() {
  // Works on the keys ShowView has just put into keysBox. "@QWERTYUIOP ASDFGHJKL ZXCVBNM" ends as
  // rows of 10, 9 and 7 keys.
  TPDAUIEngineElementBox* rows[3];
  for (int r = 0; r < 3; r++) {
    rows[r] = new TPDAUIEngineElementBox();
    rows[r]->layout = LayoutTable;
    rows[r]->layoutRows = 1;
    rows[r]->padding.inner = keysBox->padding.inner;
    keysBox->InsertChild(rows[r], r, nullptr, nullptr);
  }
  int row = 0;
  // The three new rows occupy the places 0 to 2, so the keys begin at 3.
  for (int i = 3; i < keysBox->children.count; i++) {
    auto* key = dynamic_cast<TPDAUIEngineElementButton*>(keysBox->children[i]);
    // A child that is no button is the label of a blank and ends the row; from the third blank on,
    // the keys stay in the last row.
    if (key == nullptr) {
      row = std::min(row + 1, 2);
      continue;
    }
    TPDAUIEngineElement* clone = key->Clone();
    if (clone == nullptr) continue;
    // Set explicitly on the clone, since SetAllowedChars needs the character there and the
    // original key is about to be removed.
    clone->focusToRestore = key->focusToRestore;
    rows[row]->AddChild(clone, nullptr, nullptr);
  }
  while (keysBox->children.count > 3) keysBox->RemoveChild(keysBox->children[3]);
  keysBox->layoutColumns = 1;
  keysBox->layoutRows = 3;
  // All rows get the column count of the longest, so the keys are equally wide and the shorter
  // rows leave room at both sides.
  int longest = 0;
  for (TPDAUIEngineElementBox* box : rows) longest = std::max(longest, box->children.count);
  for (TPDAUIEngineElementBox* box : rows) {
    box->layoutColumns = longest;
    box->align = AlignCenter;
  }
}

void TPDAUIEngineElementKeyboardBox::ShowKind(char kind) {
  if (kind == '@')
    ShowLettersView();
  else if (kind == '#')
    ShowDigitsView();
  else if (kind == '!')
    ShowSymbolsView();
  else
    ShowView(0);
}

// In the language with letters of its own, its view wins over the standard ones.
void TPDAUIEngineElementKeyboardBox::ShowLettersView() {
  // Neither loop stops at a match, so the last fitting view of the list is taken. The -1 lets the
  // second loop run only when the first found nothing.
  int chosen = -1;
  if (Skin() != nullptr && Skin()->idLang == kLanguageWithOwnLetters) {
    for (int i = 0; i < views.count; i++) {
      const DString& view = views[i];
      if (ViewKind(view) == '@' && !Contains(view, "@ABC") && !Contains(view, "@QWE") &&
          !Contains(view, "@AZER"))
        chosen = i;
    }
  }
  if (chosen < 0)
    for (int i = 0; i < views.count; i++)
      if (ViewKind(views[i]) == '@') chosen = i;
  ShowView(chosen < 0 ? currentView : chosen);
}

void TPDAUIEngineElementKeyboardBox::ShowDigitsView() {
  // Starting from the current view means that a list without digit views shows the same keys
  // again.
  int chosen = currentView;
  for (int i = 0; i < views.count; i++)
    if (ViewKind(views[i]) == '#') chosen = i;
  ShowView(chosen);
}

// A symbol view wins over a digit view; a digit view serves when there is no symbol view.
void TPDAUIEngineElementKeyboardBox::ShowSymbolsView() {
  int chosen = currentView;
  // With a letter, a digit and a symbol view and the first one current, the digit view is taken at
  // 1 and the symbol view replaces it at 2.
  for (int i = 0; i < views.count; i++) {
    char kind = ViewKind(views[i]);
    if (kind == '!' || (kind == '#' && chosen == currentView)) chosen = i;
  }
  ShowView(chosen);
}

void TPDAUIEngineElementKeyboardBox::RefreshKeys() {
  ShowView(currentView);
  Relayout();
  Invalidate();
}

// ---- allowed characters ----

void TPDAUIEngineElementKeyboardBox::SetAllowedChars(const DString& text) {
  // OnEvent passes allowedChars itself, so the argument may be the very field assigned next; the
  // copy keeps the text apart from it.
  DString copy = text;
  allowedChars = copy;
  if (keysBox != nullptr) {
    DUString allowed(allowedChars.c_str(), -1, allowedChars.GetCodepage());
    // In QWERTY and AZERTY views the children are row boxes with the keys one level down; in the
    // other views the keys are the children themselves.
    for (int i = 0; i < keysBox->children.count; i++) {
      TPDAUIEngineElement* child = keysBox->children[i];
      auto* row = dynamic_cast<TPDAUIEngineElementBox*>(child);
      if (row == nullptr) {
        child->enabled = IsAllowed(static_cast<char16_t>(child->focusToRestore), allowed.c_str());
        continue;
      }
      for (int k = 0; k < row->children.count; k++) {
        TPDAUIEngineElement* key = row->children[k];
        key->enabled = IsAllowed(static_cast<char16_t>(key->focusToRestore), allowed.c_str());
      }
    }
    // Unlike IsAllowed, which takes "*" only as the whole text, the space key accepts it anywhere
    // in the text, and '_' serves as a blank too.
    spaceKey->enabled = copy.strchr(' ') >= 0 || copy.strchr('_') >= 0 || copy.strchr('*') >= 0;
    // Only after the loop, because the search for a new place relies on the enabled flags being up
    // to date.
    MoveFocusOffDisabledKey();
  }
  Invalidate();
}

// A focused key that became disabled hands the focus to the nearest enabled key before
// it, else after it, else to the previous element of the page.
void TPDAUIEngineElementKeyboardBox::MoveFocusOffDisabledKey() {
  TPDAUIEngineElementPage* owner = GetPage();
  if (owner == nullptr || owner->focus == nullptr) return;
  int index = keysBox->IndexOfChild(owner->focus);
  if (index < 0 || owner->focus->enabled) return;
  // Spacer labels are children as well, so being enabled is not enough to receive the focus.
  auto isKey = [&](int i) {
    TPDAUIEngineElement* child = keysBox->children[i];
    return child->enabled && dynamic_cast<TPDAUIEngineElementButton*>(child) != nullptr;
  };
  for (int i = index - 1; i >= 0; i--)
    if (isKey(i)) return owner->SetFocus(keysBox->children[i], false);
  for (int i = index + 1; i < keysBox->children.count; i++)
    if (isKey(i)) return owner->SetFocus(keysBox->children[i], false);
  owner->FocusPrevious();
}

// ---- arrangement and commands ----

void TPDAUIEngineElementKeyboardBox::SetBounds(int newLeft, int newTop, int newWidth, int newHeight) {
  // The first pass gives keysBox its width, from which the widths of the function keys follow; the
  // second call at the end arranges the bottom row with them.
  TPDAUIEngineElementBox::SetBounds(newLeft, newTop, newWidth, newHeight);
  if (keysBox == nullptr || changeViewKey == nullptr) return;
  int columns = keysBox->layoutColumns;
  int gap = keysBox->padding.inner;
  int rowsWithBottom = keysBox->layoutRows + 1;
  if (columns <= 0 || rowsWithBottom <= 0) return;
  // With a table 200 wide, 10 columns and a gap of 1, a key is 19 wide. The row height counts the
  // bottom row too: 100 high, 4 rows and no padding give (100 - 5) / 5 + 1 = 20.
  int keyWidth = (keysBox->width - columns * gap) / columns;
  int rowHeight = (height - rowsWithBottom * gap - padding.bottom - padding.top) / rowsWithBottom + 1;
  // Nothing would change, so the second arrangement is saved.
  if (changeViewKey->minimumWidth == keyWidth && bottomBox->minimumHeight == rowHeight) return;
  // Split views have a single column as wide as the table, which says nothing about a key, so a
  // tenth of the keyboard stands in: 240 wide with a gap of 1 gives 25.
  int unit = width / 10 + gap;
  struct {
    int change, left, right, back, capital;
  } w;
  // With three columns the arrows share one key width, and the odd pixel goes to the right one: 61
  // gives 30 and 31. With more than five, the back key spans two keys and the gap.
  if (columns == 1)
    w = {unit, unit, unit + 1, 2 * (gap + unit) + 1, unit};
  else if (columns == 3)
    w = {keyWidth / 2, keyWidth / 2, (keyWidth + 1) / 2, keyWidth + 1, keyWidth};
  else if (columns > 5)
    w = {keyWidth, keyWidth, keyWidth + 1, 2 * (gap + keyWidth) + 1, keyWidth};
  else
    w = {keyWidth, keyWidth / 2, (keyWidth + 1) / 2, keyWidth + 1, keyWidth};
  changeViewKey->minimumWidth = w.change;
  leftKey->minimumWidth = w.left;
  rightKey->minimumWidth = w.right;
  backKey->minimumWidth = w.back;
  capitalKey->minimumWidth = w.capital;
  bottomBox->minimumHeight = rowHeight;
  TPDAUIEngineElementBox::SetBounds(newLeft, newTop, newWidth, newHeight);
}

bool TPDAUIEngineElementKeyboardBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("changeview") == 0) {
    // Wraps round, so with a single view the same one is built again.
    if (views.count > 0) ShowView((currentView + 1) % views.count);
    SetAllowedChars(allowedChars);
    Relayout();
    Invalidate();
    return true;
  }
  if (name.Strcmp("capital") == 0) {
    // The view stays the same but its keys are made anew, because the case is part of each key's
    // caption and command.
    ShowView(currentView);
    Relayout();
    Invalidate();
    SetAllowedChars(allowedChars);
    return true;
  }
  if (name.Strcmp("unkey") == 0) {
    // Ends here and does not climb to the parent: the release matters only to the repeat.
    if (command.sender != nullptr) command.sender->timerInterval = kRepeatFirstMs;
    return true;
  }
  // While the key is held, its interval goes 10, 500, 50 and then stays at 50. This changes only
  // the timing; the command goes on to the parent below in every stage.
  if (IsTypingCommand(name) && command.sender != nullptr && command.sender->pressed) {
    int32_t& period = command.sender->timerInterval;
    if (period == kRepeatFirstMs)
      period = kRepeatPauseMs;
    else if (period == kRepeatPauseMs)
      period = kRepeatRateMs;
  }
  if (name.Length() == 0 || parent == nullptr) return false;
  return parent->OnEvent(command);
}
