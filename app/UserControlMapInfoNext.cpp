/*
 * Shows what comes next on the route: an instruction as a signpost or as text, else the next
 * road's name, else an empty line. Refresh, called from Paint when due and after each mouse
 * release, picks the source, and the method for it sets the mode and the line counts.
 * UpdateMoreLess then compares these with what was last laid out and asks for a new layout when
 * they differ. Taps change the number of lines shown or open a text viewer, and the Refresh that
 * follows applies the new count.
 */
#include "app/UserControlMapInfoNext.h"

#include <algorithm>
#include <cmath>

#include "app/ControlSettings.h"
#include "app/ElementAttachments.h"
#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/UserControlSignpost.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/IDC.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/Label.h"

namespace {
constexpr int kWordBreak = 16;
constexpr int kMaxSignWidth = 999;
constexpr int kPrimaryButton = 0;
const char kViewerTitle[] = "text";
}  // namespace

// The line limit for instructions is read from the settings once, at construction.
TUserControlMapInfoNext::TUserControlMapInfoNext(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolMapInfoNext"),
      configuredLines(SettingValue(owner->engine.config.infoPanelMaxLines)) {}

TUserControlMapInfoNext::~TUserControlMapInfoNext() = default;

void TUserControlMapInfoNext::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                   TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                   TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  textLabel = dynamic_cast<TPDAUIEngineElementLabel*>(Child("lblText"));
  sign = dynamic_cast<TUserControlSignpost*>(Child("usercontrolSignpost"));
  attachmentsButton = Child("btnShowAttachments");
  moreButton = Child("imbMore");
  lessButton = Child("imbLess");
  moreLessBox = dynamic_cast<TPDAUIEngineElementBox*>(Child("boxMoreLess"));
  if (textLabel == nullptr || sign == nullptr || attachmentsButton == nullptr || moreButton == nullptr ||
      lessButton == nullptr || moreLessBox == nullptr)
    return;
  // All are hidden first; ShowNoText then brings the label back, so the panel starts as one empty
  // line.
  for (TPDAUIEngineElement* child : {static_cast<TPDAUIEngineElement*>(textLabel), attachmentsButton,
                                     moreButton, lessButton, static_cast<TPDAUIEngineElement*>(sign)})
    child->visible = false;
  if (embedded) background[StateNormal].kind = BackgroundNone;
  moreLessBox->pack = owner != nullptr && owner->skin.rtl ? AlignStart : AlignEnd;
  ShowNoText();
}

void TUserControlMapInfoNext::Paint(IDC& dc, int x, int y) {
  if (RefreshDue()) {
    StampRefresh();
    // The context is passed on because measuring a sign needs one.
    Refresh(&dc);
  }
  TLumtraUserControl::Paint(dc, x, y);
}

// An instruction wins over a road name. Without a context a new sign text is not measured yet;
// that waits for a Refresh from Paint.
void TUserControlMapInfoNext::Refresh(IDC* idc) {
  if (textLabel == nullptr) return;
  // Text and sign take turns in one place: the one shown needs its room laid out.
  TVisibilityWatch watch{textLabel, sign};
  TValCampo instruction;
  ReadField(kCampoInstruccion, instruction);
  if (instruction.text.Length() > 0) {
    ShowInstruction(instruction.text, idc);
  } else {
    TValCampo road;
    ReadField(kCampoCalleSiguiente, road);
    if (road.text.Length() > 0)
      ShowRoadName(road.text);
    else
      ShowNoText();
  }
  UpdateMoreLess(watch.Changed());
}

// A change of mode, of lines or of the buttons changes the panel's height.
void TUserControlMapInfoNext::UpdateMoreLess(bool textOrSignSwapped) {
  bool boxWasVisible = moreLessBox->visible;
  moreButton->visible = !embedded && shownLines < neededLines;
  lessButton->visible = false;
  moreLessBox->visible = moreButton->visible || lessButton->visible;
  if (mode == laidOutMode && shownLines == laidOutLines && moreLessBox->visible == boxWasVisible &&
      !textOrSignSwapped)
    return;
  laidOutMode = mode;
  laidOutLines = shownLines;
  sign->lineCount = shownLines;
  // The parent is asked first, because a new height here can move the elements beside this one.
  if (parent != nullptr)
    parent->Relayout();
  else
    Relayout();
}

void TUserControlMapInfoNext::ShowNoText() {
  mode = NoText;
  textLabel->visible = true;
  textLabel->label = "";
  attachmentsButton->visible = false;
  sign->visible = false;
  // Equal counts also keep the more button hidden.
  shownLines = neededLines = lineLimit = 1;
  viewerTitle = kViewerTitle;
}

// The room for text between the label's side paddings. It can be zero or negative before the label
// has a width.
int TUserControlMapInfoNext::LabelWidth() const {
  return textLabel->width - textLabel->padding.right - textLabel->padding.left;
}

// A name narrower than the label takes one line, any other counts as two. With 200 available, a
// width of 150 needs 1 line and 260 needs 2, of which 1 is shown until a tap expands it; an
// embedded panel shows both.
void TUserControlMapInfoNext::ShowRoadName(const DString& name) {
  mode = RoadName;
  lineLimit = 1;
  textLabel->label = name;
  int available = LabelWidth();
  int textWidth = engine != nullptr ? engine->MeasureText(textLabel->font, name, available, 0).cx : 0;
  textLabel->visible = true;
  if (textWidth < available && !embedded) {
    textLabel->maxLines = shownLines = neededLines = 1;
  } else {
    neededLines = 2;
    // The earlier count is kept here, or each refresh would fold a name the user has expanded.
    shownLines = shownLines < 2 && !embedded ? 1 : 2;
    textLabel->maxLines = shownLines;
  }
  attachmentsButton->visible = false;
  sign->visible = false;
  viewerTitle = kViewerTitle;
}

void TUserControlMapInfoNext::ShowInstruction(const DString& text, IDC* idc) {
  // A text opening with ':' is a plain instruction, never a sign.
  if (text.c_str()[0] == ':')
    ShowPlainInstruction(text.SubString(1));
  else
    ShowSignInstruction(text, idc);
  // Set after the two methods above, since they compare the old mode with Instruction to see
  // whether it has just been entered.
  mode = Instruction;
  viewerTitle = kViewerTitle;
  UpdateAttachmentsButton();
}

// How many lines to show of those needed: all the limit allows while expanded, the limit
// on entering this mode, never more than needed.
int TUserControlMapInfoNext::LinesWithin(int needed, bool wasInstruction) const {
  // With 5 lines needed and a limit of 3, entering gives 3, a collapsed panel stays at 1 and an
  // expanded one returns to 3. With 2 needed, entering gives 3 and the cap makes it 2. An embedded
  // panel shows all 5.
  int shown = shownLines;
  if (expanded) shown = std::min(needed, lineLimit);
  if (!wasInstruction) shown = lineLimit;
  if (shown > needed || embedded) shown = needed;
  return shown;
}

void TUserControlMapInfoNext::ShowPlainInstruction(const DString& text) {
  int available = LabelWidth();
  textLabel->label = text;
  // The wrapped height divided by the height of one line gives the line count: 54 over 18 is 3.
  int wrapped = engine != nullptr ? engine->MeasureText(textLabel->font, text, available, kWordBreak).cy : 0;
  lineLimit = configuredLines;
  int oneLine = engine != nullptr ? engine->GetTextHeight(textLabel->font, text, 1, available) : 0;
  // No renderer has the font: one line rather than a division by zero.
  neededLines = oneLine > 0 ? wrapped / oneLine : 1;
  shownLines = LinesWithin(neededLines, mode == Instruction);
  textLabel->visible = true;
  textLabel->maxLines = shownLines;
  sign->visible = false;
}

void TUserControlMapInfoNext::ShowSignInstruction(const DString& text, IDC* idc) {
  lineLimit = configuredLines;
  // The hidden label's text doubles as the memory of what was last measured. It is left alone when
  // there is no context, so the next Refresh with one still sees a new text and measures it.
  if (textLabel->label.Strcmp(text.c_str()) != 0 && idc != nullptr) {
    textLabel->label = text;
    // The painter measures with the font selected into the context: the label's.
    TFontIG* previous = idc->GetFont();
    idc->SetFont(textLabel->font.stockFont);
    float scale = SkinScale();
    sign->painter.NewSignPost(
        *idc, text, nullptr, static_cast<int>(static_cast<float>(textLabel->font.size) / scale),
        textLabel->font.bold, textLabel->foreground[StateNormal], kMaxSignWidth, sign->padding.inner);
    // The context belongs to the caller, so its font is put back.
    idc->SetFont(previous);
    // The hidden label may have no width yet: one line rather than none or a division by
    // zero.
    float available = static_cast<float>(LabelWidth());
    // A part of a line needs a whole one: a sign 450 wide in 200 gives 2.25, so 3 lines.
    neededLines = available > 0.0f
                      ? static_cast<int>(std::ceil(static_cast<float>(sign->painter.ancho) / available))
                      : 1;
  }
  shownLines = LinesWithin(neededLines, mode == Instruction);
  textLabel->visible = false;
  textLabel->maxLines = shownLines;
  sign->lineCount = shownLines;
  sign->visible = true;
}

// The setting to hide the button wins over what the next route point holds.
void TUserControlMapInfoNext::UpdateAttachmentsButton() {
  bool wasVisible = attachmentsButton->visible;
  TValCampo next;
  ReadField(kCampoPuntoRuta, next);
  attachmentsButton->visible =
      HasAttachments(next.element) && !SettingValue(application->engine.config.hideAttachmentsButton);
  // The button's coming or going changes the layout inside this panel, so the relayout is its own
  // and happens on a change alone.
  if (attachmentsButton->visible != wasVisible) Relayout();
}

// A release counts as a tap when no child took it, the button is the primary one and the panel is
// enabled and not embedded. Refresh runs in every case, so a new line count takes effect without
// waiting for the next due time.
bool TUserControlMapInfoNext::OnMouseUp(int x, int y, int button, bool* handled) {
  bool taken = TLumtraUserControl::OnMouseUp(x, y, button, handled);
  if (!taken && !(handled != nullptr && *handled) && enabled && button == kPrimaryButton && !embedded)
    OnTap();
  Refresh(nullptr);
  return taken;
}

// Steps through the sizes of the panel. With a limit of 3 and 5 lines needed, a tap at 3 opens the
// viewer and folds to 1, and the next tap goes back to 3. A road name has a limit of 1, so its
// taps alternate between 1 and 2 lines.
void TUserControlMapInfoNext::OnTap() {
  if (shownLines == lineLimit && neededLines > lineLimit) {
    if (mode == Instruction) {
      TScreenArguments arguments{DString(viewerTitle), textLabel->label, sign->visible};
      // The panel folds even when no screen could be made.
      if (TLumtraScreen* viewer = application->CreateScreen("TPageTextViewer", arguments))
        application->uiEngine->ShowPage(viewer, nullptr);
      Collapse();
    } else {
      shownLines = neededLines;
      expanded = true;
    }
  } else if (shownLines == lineLimit) {
    Collapse();
  } else if (shownLines == neededLines) {
    Collapse();
  } else {
    // This may exceed what is needed for the moment; the Refresh after the tap brings it down
    // through LinesWithin.
    shownLines = lineLimit;
    expanded = true;
  }
  Invalidate();
}

void TUserControlMapInfoNext::Collapse() {
  shownLines = 1;
  // Without this, LinesWithin would raise the count again at the next refresh.
  expanded = false;
}

bool TUserControlMapInfoNext::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("showAttachments") != 0) return TLumtraUserControl::OnEvent(command);
  // Read at the time of the tap, since the next route point may have changed after the button was
  // shown.
  TValCampo next;
  ReadField(kCampoPuntoRuta, next);
  if (HasAttachments(next.element)) ShowAttachments(application, next.element);
  return true;
}
