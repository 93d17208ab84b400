/*
 * Measures, paints and toggles a check box. The preferred-size calls set checkSize, which Paint
 * and ReleaseCounts then read, so a measure has to come before painting or hit testing. A press
 * only sets `pressed`, letting PaintMark preview the result; the release flips `checked` and then
 * raises onCommand, so a handler already reads the new state. Load and SaveCompiled must keep the
 * same field order, and the image pointers are looked up from their names at the end of either
 * kind of load.
 */
#include "uiengine/widgets/CheckBox.h"

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/VScrollBar.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// How far up a kinetic list may hold a check box and still turn its press into a scroll.
const int kKineticAncestorLevels = 4;

}  // namespace

TPDAUIEngineElementCheckBox::TPDAUIEngineElementCheckBox()
    : checked(false),
      imageFocus(nullptr),
      imageHover(nullptr),
      imageCheck(nullptr),
      wordBreak(true),
      wordEllipsis(false),
      onlyUncheckOnImageClick(false),
      checkSize(32),
      imageScale(0.0f),
      maxLines(-1) {
  tag = "checkbox";
  align = AlignAuto;
  pack = AlignCenter;
  float scale = CurrentLayoutScale();
  padding.inner = static_cast<int>(4.0f * scale);
  padding.left = padding.top = padding.right = padding.bottom = static_cast<int>(2.0f * scale);
  isFocusable = true;
  // The skin's names are only defaults: the XML branch of Load passes them as fallbacks, so an
  // attribute that is present replaces them. The focus and hover names are the frame's name with a
  // suffix.
  if (const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current) {
    onCommandSound = skin->soundClick;
    imageName = skin->commonCheckBox;
    imageCheckName = skin->commonCheck;
    imageFocusName = skin->commonCheckBox + "Focus";
    imageHoverName = skin->commonCheckBox + "Hover";
  }
}

TPDAUIEngineElementCheckBox::~TPDAUIEngineElementCheckBox() = default;

void TPDAUIEngineElementCheckBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                       TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                       TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  // With a stream the XML node is not read here. The fields come in exactly the order SaveCompiled
  // writes them; a field added or moved on one side alone shifts all that follow.
  if (stream != nullptr) {
    int lines = -1;
    *stream >> imageCheckName >> imageFocusName >> imageHoverName >> checked >> wordBreak >> wordEllipsis >>
        onlyUncheckOnImageClick >> imageScale >> lines;
    maxLines = lines;
  } else if (node != nullptr) {
    imageCheckName = node->GetAttribute("imageCheck", imageCheckName.c_str());
    imageFocusName = node->GetAttribute("imageFocus", imageFocusName.c_str());
    imageHoverName = node->GetAttribute("imageHover", imageHoverName.c_str());
    checked = node->GetAttributeBool("checked", false);
    wordBreak = node->GetAttributeBool("wordBreak", true);
    wordEllipsis = node->GetAttributeBool("wordEllipsis", false);
    onlyUncheckOnImageClick = node->GetAttributeBool("onlyUncheckOnImageClick", false);
    imageScale = node->GetAttributeFloat("imageScale", 0.0f);
    // The factor 1.0 keeps this a plain count of lines; the layout scale would turn a limit of 2
    // into 3 at scale 1.5.
    maxLines = node->GetAttributeInt("maxLines", -1, 1.0f);
  }
  // On dense layouts an image scale of its own is dropped in favour of the layout scale, for XML
  // and compiled pages alike. At layout scale 2 an image 32 high with imageScale 1.0 would stay at
  // 32; with 0 it becomes 64.
  if (CurrentLayoutScale() > 1.5f) imageScale = 0.0f;
  imageCheck = widgets::PageImage(page, imageCheckName);
  imageFocus = widgets::PageImage(page, imageFocusName);
  imageHover = widgets::PageImage(page, imageHoverName);
}

// The frame is square, so the image's height alone decides its side. Without an image the larger
// of font size and minimum height is taken.
void TPDAUIEngineElementCheckBox::UpdateCheckSize() {
  if (image != nullptr)
    checkSize = static_cast<int>(widgets::ImageHeight(*image) * widgets::ImageScale(imageScale));
  else
    checkSize = font.size > minimumHeight ? font.size : minimumHeight;
}

int TPDAUIEngineElementCheckBox::GetPreferredHeight(int availableWidth) {
  UpdateCheckSize();
  int flags = wordBreak ? TextWordBreak : 0;
  int b = border[StateNormal].width;
  // The label gets what the borders, paddings, frame and gap leave. For 200 available, border 1,
  // side paddings 2, frame 32 and gap 4 that is 200 - 2 - 2 - 2 - 32 - 4 = 158.
  int textWidth = availableWidth - 2 * b - padding.left - padding.right - checkSize - padding.inner;
  // An empty label is measured as one letter, so the box keeps the height of a line of text.
  int h = label.Length() > 0 ? widgets::MeasureText(*this, label, textWidth, flags).cy
                             : widgets::MeasureText(*this, "a", availableWidth, flags).cy;
  if (maxLines != -1) {
    int limit =
        widgets::TextHeight(*this, label, maxLines, availableWidth - 2 * b - padding.left - padding.right);
    // The limit only cuts: a text shorter than maxLines keeps its own height. The font size as a
    // lower bound applies just when there is no limit.
    if (h >= limit) h = limit;
  } else if (h < font.size) {
    h = font.size;
  }
  return widgets::Clamp(padding.bottom + 2 * b + padding.top + h, minimumHeight, maximumHeight);
}

int TPDAUIEngineElementCheckBox::GetPreferredWidth(int) {
  UpdateCheckSize();
  int w = widgets::MeasureText(*this, label, 0, wordBreak ? TextWordBreak : 0).cx;
  int b = border[StateNormal].width;
  return widgets::Clamp(w + checkSize + padding.inner + padding.right + 2 * b + padding.left, minimumWidth,
                        maximumWidth);
}

// Stretch and AutoInvert place the frame as Start does.
bool TPDAUIEngineElementCheckBox::FrameOnLeft() const {
  if (align == AlignEnd) return false;
  // Only Auto follows the skin's reading direction; an explicit Start or End keeps its side in a
  // right-to-left skin too.
  if (align == AlignAuto) return !widgets::SkinRightToLeft();
  return true;
}

void TPDAUIEngineElementCheckBox::Paint(IDC& dc, int x, int y) {
  // Disabled beats focus and focus beats hover, so a focused box under the pointer keeps its focus
  // colours.
  int state = !enabled ? StateDisabled : IsFocused() ? StateFocus : hover ? StateHover : StateNormal;
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, state, outer, false);
  TRectIG inner = widgets::InnerRect(*this, outer);
  float scale = CurrentLayoutScale();
  bool onLeft = FrameOnLeft();
  TRectIG frame, text = inner;
  if (onLeft) {
    frame = TRectIG(static_cast<int>(inner.left + scale), inner.top,
                    static_cast<int>(inner.left + checkSize + scale), inner.top + checkSize);
    text.left = inner.left + checkSize + padding.inner;
  } else {
    frame = TRectIG(inner.right - checkSize, inner.top, inner.right, inner.top + checkSize);
    text.right = inner.right - checkSize - padding.inner;
  }
  // Any other pack leaves the frame at the top. Centred, an inner height of 41 and a frame of 32
  // give 20 - 16 = 4 down; a frame taller than the inner area gives a negative offset and sticks
  // out above and below.
  if (pack == AlignCenter)
    frame.Offset(0, inner.Height() / 2 - checkSize / 2);
  else if (pack == AlignEnd)
    frame.Offset(0, inner.Height() - checkSize);
  int flags = widgets::VerticalTextFlags(pack);
  // Wrapping and single-line output exclude each other, so the single-line flag goes when word
  // break comes in.
  if (wordBreak && flags != 0) flags = (flags & ~TextSingleLine) | TextWordBreak;
  // With the frame on the right the text is right-aligned, which keeps it next to the frame.
  if (!onLeft) flags = (flags & ~TextSingleLine) | TextRight;
  if (wordEllipsis) flags |= TextWordEllipsis;
  // Set before PaintFrame and PaintMark because their fallback outline and cross take colour and
  // thickness from the current pen.
  dc.SetPen(foreground[state], static_cast<int>(scale), 0);
  PaintFrame(dc, frame);
  PaintMark(dc, frame);
  widgets::DrawText(dc, *this, foreground[state], label, text, flags, maxLines);
}

// Each frame image is drawn from its own whole size, so that focus and hover images of
// another size are neither cut nor read beyond their ends.
void TPDAUIEngineElementCheckBox::PaintFrame(IDC& dc, const TRectIG& frame) {
  // The outline is used whenever the base image is absent, even if a focus or hover image was
  // found.
  if (image == nullptr) {
    dc.Rectangle_Arrodonit_Vacio(frame, static_cast<int>(2.0f * CurrentLayoutScale()));
    return;
  }
  const TDibIG* shown = image;
  // Focus wins over hover. A hovered box without a hover image borrows the focus image, and with
  // neither it keeps the base image.
  if (IsFocused() && imageFocus != nullptr)
    shown = imageFocus;
  else if (hover && imageHover != nullptr)
    shown = imageHover;
  else if (hover && imageFocus != nullptr)
    shown = imageFocus;
  widgets::DrawImage(dc, *shown, frame);
}

// While pressed the mark previews the state the release gives, except in a kinetic list,
// where the press may still become a scroll.
void TPDAUIEngineElementCheckBox::PaintMark(IDC& dc, const TRectIG& frame) {
  bool shown = pressed && !InKineticScroll() ? !checked : checked;
  if (!shown) return;
  if (imageCheck != nullptr) {
    widgets::DrawImage(dc, *imageCheck, frame);
    return;
  }
  dc.Line(frame.left, frame.top, frame.right, frame.bottom);
  dc.Line(frame.right, frame.top, frame.left, frame.bottom);
}

// Climbs from the parent through at most four boxes and gives up at the first ancestor that is not
// a box. A kinetic list that is the fifth ancestor is therefore not noticed.
bool TPDAUIEngineElementCheckBox::InKineticScroll() {
  TPDAUIEngineElement* ancestor = parent;
  for (int level = 0; level < kKineticAncestorLevels && ancestor != nullptr; level++) {
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(ancestor);
    if (box == nullptr) return false;
    if (box->layout == LayoutVerticalScroll && box->scrollBar != nullptr &&
        box->scrollBar->effectiveMode == ScrollModeIscroll)
      return true;
    ancestor = ancestor->parent;
  }
  return false;
}

void TPDAUIEngineElementCheckBox::OnMouseDown(int, int, int button, int, int) {
  if (!enabled || button != 0) return;
  pressed = true;
  Invalidate();
}

// Takes coordinates relative to the box, with both edges inside. The narrow zone applies only to a
// checked box with onlyUncheckOnImageClick; checking works over the whole width. With frame 32,
// gap 4 and side paddings 2, a box 200 wide unchecks at x from 0 to 38, or from 162 to 200 with
// the frame on the right.
bool TPDAUIEngineElementCheckBox::ReleaseCounts(int x, int y) const {
  if (y < 0 || y > height) return false;
  if (!onlyUncheckOnImageClick || !checked) return 0 <= x && x <= width;
  if (FrameOnLeft()) return 0 <= x && x <= checkSize + padding.inner + padding.left;
  return width - checkSize - padding.inner - padding.right <= x && x <= width;
}

bool TPDAUIEngineElementCheckBox::OnMouseUp(int x, int y, int button, bool* handled) {
  if (!enabled || button != 0) return TPDAUIEngineElement::OnMouseUp(x, y, button, handled);
  // Cleared before the position test, so a release outside drops the preview and leaves `checked`
  // as it was.
  pressed = false;
  Invalidate();
  if (!ReleaseCounts(x, y)) return false;
  checked = !checked;
  return RaiseCommand(onCommand, 0, 0, true);
}

void TPDAUIEngineElementCheckBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (!enabled || !widgets::IsEnterOrSpace(key)) {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  // Nothing flips here, so a held key that repeats its key-down only sets the same flag again; the
  // single flip comes with OnKeyUp.
  pressed = true;
  Invalidate();
  if (handled != nullptr) *handled = true;
}

void TPDAUIEngineElementCheckBox::OnKeyUp(int key, bool* handled, int heldMs) {
  if (!enabled || !widgets::IsEnterOrSpace(key)) {
    TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
    return;
  }
  // A key has no position, so onlyUncheckOnImageClick does not restrict the keyboard.
  checked = !checked;
  pressed = false;
  Invalidate();
  RaiseCommand(onCommand, 0, 0, true);
  if (handled != nullptr) *handled = true;
}

void TPDAUIEngineElementCheckBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementCheckBox*>(other);
  // Another kind of element passes on just the base part. The image pointers below are shared, not
  // owned; checkSize is left to the next measure.
  if (source == nullptr) return;
  checked = source->checked;
  imageFocusName = source->imageFocusName;
  imageFocus = source->imageFocus;
  imageHoverName = source->imageHoverName;
  imageHover = source->imageHover;
  imageCheckName = source->imageCheckName;
  imageCheck = source->imageCheck;
  wordBreak = source->wordBreak;
  wordEllipsis = source->wordEllipsis;
  onlyUncheckOnImageClick = source->onlyUncheckOnImageClick;
  imageScale = source->imageScale;
  maxLines = source->maxLines;
}

// The base part goes first because Load reads it first. Changing the order or types here also
// makes pages compiled earlier unreadable to Load.
void TPDAUIEngineElementCheckBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << imageCheckName.c_str() << imageFocusName.c_str() << imageHoverName.c_str() << checked << wordBreak
         << wordEllipsis << onlyUncheckOnImageClick << imageScale << static_cast<int>(maxLines);
}
