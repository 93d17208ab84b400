/*
 * Measures, paints and answers taps for one text that may carry an icon. The two preferred sizes
 * tell a layout how much room the text, padding and border need, and Paint later draws into the
 * rectangle it was given. TextFlags serves both the height measurement and the drawing, so lines
 * break by the same rule in both. A press is only noted; the command, or the move of the focus,
 * comes with the release or the Enter key.
 */
#include "uiengine/widgets/Label.h"

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// The Text layout of a box asks through this whether a child is a label.
bool QueryLabel(TPDAUIEngineElement* element, bool enableWordBreak) {
  // Asking can change the label: enableWordBreak turns its wordBreak on, and nothing here turns it
  // off again.
  auto* label = dynamic_cast<TPDAUIEngineElementLabel*>(element);
  if (label == nullptr) return false;
  if (enableWordBreak) label->wordBreak = true;
  return true;
}

}  // namespace

TPDAUIEngineElementLabel::TPDAUIEngineElementLabel()
    : wordBreak(false), wordEllipsis(false), wordReverse(false), showImage(true), maxLines(-1) {
  tag = "label";
  pack = AlignCenter;
  align = AlignAuto;
  // The scale is cut to whole pixels, so 1.5 gives a gap of 1 between icon and text.
  padding.inner = static_cast<int>(CurrentLayoutScale());
  // The hook is one static pointer shared by all boxes; each label stores the same function, so
  // the repetition changes nothing.
  TPDAUIEngineElementBox::labelQuery = &QueryLabel;
}

TPDAUIEngineElementLabel::~TPDAUIEngineElementLabel() = default;

void TPDAUIEngineElementLabel::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                    TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                    TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> wordBreak >> wordEllipsis >> wordReverse >> forId;
    // Read as a plain int to match the cast in SaveCompiled; the order of the fields must match as
    // well.
    int lines = -1;
    *stream >> lines >> showImage;
    maxLines = lines;
  } else if (node != nullptr) {
    wordBreak = node->GetAttributeBool("wordBreak", false);
    wordEllipsis = node->GetAttributeBool("wordEllipsis", false);
    wordReverse = node->GetAttributeBool("wordReverse", false);
    forId = node->GetAttribute("for", "");
    // The factor 1.0 keeps this a count of lines that does not grow with the screen's scale.
    maxLines = node->GetAttributeInt("maxLines", -1, 1.0f);
    showImage = node->GetAttributeBool("showImage", true);
  }
}

int TPDAUIEngineElementLabel::TextFlags(int effectiveAlign) const {
  int flags = widgets::HorizontalTextFlags(effectiveAlign) | widgets::VerticalTextFlags(pack);
  // The single-line flag may come from the vertical alignment and would work against the breaking,
  // so it is cleared.
  if (wordBreak) flags = (flags | TextWordBreak) & ~TextSingleLine;
  if (wordEllipsis) flags |= TextWordEllipsis;
  return flags;
}

int TPDAUIEngineElementLabel::GetPreferredHeight(int availableWidth) {
  int b = border[StateNormal].width;
  int textWidth = availableWidth - 2 * b - padding.left - padding.right;
  // An empty label still takes the height of a line.
  DString measured = label.Length() > 0 ? label : DString("A");
  // Only broken text depends on the width available; a single line is measured with a fixed 1024.
  int h = widgets::MeasureText(*this, measured, wordBreak ? textWidth : 1024, TextFlags(align)).cy;
  if (maxLines != -1) {
    int limit = widgets::TextHeight(*this, label, maxLines, textWidth);
    if (h >= limit) h = limit;
  }
  // A text 16 high with padding 2 above and below and a border of 1 needs 2 + 2 + 2 + 16 = 22
  // before the limits apply.
  return widgets::Clamp(padding.top + 2 * b + padding.bottom + h, minimumHeight, maximumHeight);
}

int TPDAUIEngineElementLabel::GetPreferredWidth(int) {
  DString shown = widgets::DisplayText(font, label);
  int w = widgets::MeasureText(*this, shown, 0, wordBreak ? TextWordBreak : 0).cx;
  // The icon's room counts whether or not it is shown.
  if (image != nullptr) w += font.size + padding.inner;
  int b = border[StateNormal].width;
  return widgets::Clamp(padding.left + 2 * b + padding.right + w, minimumWidth, maximumWidth);
}

void TPDAUIEngineElementLabel::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  // The first match wins: a focused label looks focused even when disabled, and hover shows only
  // on labels that can take the focus.
  int state = IsFocused()            ? StateFocus
              : !enabled             ? StateDisabled
              : hover && isFocusable ? StateHover
                                     : StateNormal;
  widgets::PaintDecoration(dc, *this, state, outer, false);
  TRectIG inner = widgets::InnerRect(*this, outer);
  TRectIG textRect = inner;
  int effective = widgets::EffectiveAlign(align);
  if (image != nullptr && showImage) {
    // The icon is a square as high as the inner rectangle: 20 high with a gap of 2 moves the text
    // 22 pixels in. With any alignment other than start or end, icon and text both keep the whole
    // rectangle.
    int side = inner.Height();
    TRectIG icon = inner;
    if (effective == AlignStart) {
      icon.right = inner.left + side;
      textRect.left = inner.left + side + padding.inner;
    } else if (effective == AlignEnd) {
      icon.left = inner.right - side;
      textRect.right = inner.right - side - padding.inner;
    }
    icon.Inflate(-1, -1);
    widgets::DrawImage(dc, *image, icon);
  }
  DString shown = widgets::DisplayText(font, label);
  if (shown.Length() == 0) return;
  // Comes after the icon has been placed, so only the text changes sides.
  if (wordReverse) {
    if (effective == AlignStart)
      effective = AlignEnd;
    else if (effective == AlignEnd)
      effective = AlignStart;
  }
  widgets::DrawText(dc, *this, foreground[state], shown, textRect, TextFlags(effective), maxLines);
}

void TPDAUIEngineElementLabel::OnMouseDown(int x, int y, int button, int a, int b) {
  TPDAUIEngineElement::OnMouseDown(x, y, button, a, b);
  pressed = true;
}

// The release is not hit-tested: a label raises its command wherever the pen leaves it.
bool TPDAUIEngineElementLabel::OnMouseUp(int x, int y, int button, bool* handled) {
  pressed = false;
  if (enabled && forId.Length() > 0) {
    TPDAUIEngineElementPage* owner = GetPage();
    TPDAUIEngineElement* target = owner != nullptr ? owner->FindElementById(forId, false) : nullptr;
    // When the target exists the focus moves and the label's own command is not raised; when the
    // id finds nothing, the command is raised if there is one.
    if (target != nullptr) {
      owner->SetFocus(target, false);
      return false;
    }
    return onCommand.Length() > 0 && RaiseCommand(onCommand, 0, 0, false);
  }
  if (enabled && onCommand.Length() > 0) return RaiseCommand(onCommand, 0, 0, false);
  return TPDAUIEngineElement::OnMouseUp(x, y, button, handled);
}

void TPDAUIEngineElementLabel::OnKeyUp(int key, bool* handled, int heldMs) {
  // 13 is the Enter key. It does the command only; the focus move of forId belongs to the tap.
  if (key == 13 && enabled && onCommand.Length() > 0) {
    if (handled != nullptr) *handled = true;
    RaiseCommand(onCommand, 0, 0, false);
    return;
  }
  TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
}

void TPDAUIEngineElementLabel::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementLabel*>(other);
  // From an element that is no label, only the common part is copied.
  if (source == nullptr) return;
  wordBreak = source->wordBreak;
  wordEllipsis = source->wordEllipsis;
  wordReverse = source->wordReverse;
  forId = source->forId;
  showImage = source->showImage;
  maxLines = source->maxLines;
}

void TPDAUIEngineElementLabel::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << wordBreak << wordEllipsis << wordReverse << forId.c_str() << static_cast<int>(maxLines)
         << showImage;
}
