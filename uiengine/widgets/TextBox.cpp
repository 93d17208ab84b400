// The text box's construction, loading, compiled record, copies and one-line sizes. Its
// positions and metrics, editing, keys, stylus and focus, and painting each have a file
// of their own beside this one (TextBoxMetrics.cpp, TextBoxEditing.cpp, TextBoxKeys.cpp,
// TextBoxFocus.cpp, TextBoxPaint.cpp).
#include "uiengine/widgets/TextBox.h"

#include <algorithm>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// Every typed character restarts the blink at this period, whatever the skin says.
constexpr int kBlinkMs = 750;
// No field holds more: an overwrite field is padded to its length.
constexpr int kMaxLength = 1 << 16;

}  // namespace

namespace widgets {

int OneLinePreferredHeight(TPDAUIEngineElement& element) {
  int h = MeasureText(element, "A", 1024, 0).cy + element.padding.top +
          2 * element.border[StateNormal].width + element.padding.bottom;
  return std::min(std::max(h, element.minimumHeight), element.maximumHeight);
}

int OneLinePreferredWidth(TPDAUIEngineElement& element, const DString& text) {
  int w = MeasureText(element, text, -1, 0).cx + element.padding.left +
          2 * element.border[StateNormal].width + element.padding.right;
  return std::min(std::max(w, element.minimumWidth), element.maximumWidth);
}

}  // namespace widgets

TPDAUIEngineElementTextBox::TPDAUIEngineElementTextBox()
    : caretVisible(false),
      caret(0),
      selectionAnchor(-1),
      scrollOffset(0),
      maxLength(0),
      modified(false),
      onlyAllowAppend(false),
      onlyAcceptKeyCharNumbers(false),
      overwrite(false),
      overwriteSimple(false),
      useUpDownKeysToUpdateNumericValue(false),
      showVirtualKeyboard(true),
      showVirtualKeyboardOnlyOnClick(true),
      alwaysShowCursor(false),
      multiplexedChar(0),
      valueChangedPending(false),
      showAsteriscs(false),
      revealedIndex(-1) {
  tag = "textbox";
  pack = AlignCenter;
  align = AlignStart;
  isFocusable = true;
  background[StateNormal].color = TColoresIG::F_White;
  int scale = static_cast<int>(CurrentLayoutScale());
  border[StateNormal].style = BorderRound;
  border[StateNormal].width = scale;
  border[StateNormal].color = TColorIG(0x646464);
  padding.top = padding.bottom = padding.left = padding.right = scale;
  timerInterval = 500;
}

TPDAUIEngineElementTextBox::~TPDAUIEngineElementTextBox() = default;

void TPDAUIEngineElementTextBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                      TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                      TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> value >> onCommandValueChanged >> showVirtualKeyboard >> showVirtualKeyboardOnlyOnClick >>
        onlyAllowAppend >> onlyAcceptKeyCharNumbers >> maxLength >> overwrite >> overwriteSimple >>
        onCommandCursorChanged >> alwaysShowCursor >> useUpDownKeysToUpdateNumericValue >> showAsteriscs;
  } else if (node != nullptr) {
    value = node->GetAttribute("value", value.c_str());
    showVirtualKeyboard = node->GetAttributeBool("showVirtualKeyboard", true);
    showVirtualKeyboardOnlyOnClick = node->GetAttributeBool("showVirtualKeyboardOnlyOnClick", true);
    onlyAllowAppend = node->GetAttributeBool("onlyAllowAppend", false);
    onlyAcceptKeyCharNumbers = node->GetAttributeBool("onlyAcceptKeyCharNumbers", false);
    overwrite = node->GetAttributeBool("overwrite", false);
    overwriteSimple = node->GetAttributeBool("overwriteSimple", false);
    onCommandValueChanged = node->GetAttribute("onCommandValueChanged", onCommandValueChanged.c_str());
    maxLength = node->GetAttributeInt("maxLength", 0, 1.0f);
    onCommandCursorChanged = node->GetAttribute("onCommandCursorChanged", onCommandCursorChanged.c_str());
    alwaysShowCursor = node->GetAttributeBool("alwaysShowCursor", false);
    useUpDownKeysToUpdateNumericValue = node->GetAttributeBool("useUpDownKeysToUpdateNumericValue", false);
    showAsteriscs = node->GetAttributeBool("showAsteriscs", false);
  }
  timerInterval = kBlinkMs;
  maxLength = std::min(maxLength, kMaxLength);
  if (overwrite)
    caret = 0;
  else if (onlyAllowAppend)
    selectionAnchor = -1;
  if (alwaysShowCursor) StartTimer();
}

void TPDAUIEngineElementTextBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << value.c_str() << onCommandValueChanged.c_str() << showVirtualKeyboard
         << showVirtualKeyboardOnlyOnClick << onlyAllowAppend << onlyAcceptKeyCharNumbers << maxLength
         << overwrite << overwriteSimple << onCommandCursorChanged.c_str() << alwaysShowCursor
         << useUpDownKeysToUpdateNumericValue << showAsteriscs;
}

void TPDAUIEngineElementTextBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementTextBox*>(other);
  if (source == nullptr) return;
  onCommandValueChanged = source->onCommandValueChanged;
  showVirtualKeyboard = source->showVirtualKeyboard;
  showVirtualKeyboardOnlyOnClick = source->showVirtualKeyboardOnlyOnClick;
  onlyAllowAppend = source->onlyAllowAppend;
  onlyAcceptKeyCharNumbers = source->onlyAcceptKeyCharNumbers;
  maxLength = source->maxLength;
  overwrite = source->overwrite;
  overwriteSimple = source->overwriteSimple;
  showAsteriscs = source->showAsteriscs;
}

int TPDAUIEngineElementTextBox::GetPreferredHeight(int) {
  return widgets::OneLinePreferredHeight(*this);
}

int TPDAUIEngineElementTextBox::GetPreferredWidth(int) {
  return widgets::OneLinePreferredWidth(*this, value);
}
