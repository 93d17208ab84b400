/*
 * Draws a round mark with a text beside it and keeps the radio buttons of one box exclusive. Load
 * takes the state from a compiled stream or an XML node and borrows the mark images from the
 * current skin. Paint places text and mark by align and pack, and draws a circle where the image
 * it needs is absent. A mouse release, or Enter or Space, ends in Check, which settles the whole
 * group before it raises the command.
 */
#include "uiengine/widgets/RadioButton.h"

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// Gap between the outline and the filled disc of a checked mark drawn without images.
const int kDiscInset = 3;

}  // namespace

TPDAUIEngineElementRadioButton::TPDAUIEngineElementRadioButton()
    : checked(false), imageUnchecked(nullptr), imageChecked(nullptr), imageFocus(nullptr), imageScale(0.0f) {
  tag = "radiobutton";
  align = AlignAuto;
  pack = AlignCenter;
  // The product is cut to whole pixels: a layout scale of 1.25 gives 5, one of 1.3 gives 5 as
  // well.
  padding.inner = static_cast<int>(4.0f * CurrentLayoutScale());
  if (TPDAUIEngineSkinSettings::Current != nullptr)
    onCommandSound = TPDAUIEngineSkinSettings::Current->soundClick;
  isFocusable = true;
}

TPDAUIEngineElementRadioButton::~TPDAUIEngineElementRadioButton() = default;

void TPDAUIEngineElementRadioButton::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                          TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  // A compiled stream wins over the node. Its reads must keep the order in which SaveCompiled
  // writes.
  if (stream != nullptr) {
    *stream >> checked >> imageScale;
  } else if (node != nullptr) {
    checked = node->GetAttributeBool("checked", false);
    imageScale = node->GetAttributeFloat("imageScale", 0.0f);
  }
  // On layouts scaled above 1.5 the element's own image scale is dropped; 0 makes the marks follow
  // the layout scale.
  if (CurrentLayoutScale() > 1.5f) imageScale = 0.0f;
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  // Without a skin the images stay null and Paint falls back to the drawn circle.
  if (skin == nullptr) return;
  imageUnchecked = widgets::PageImage(page, skin->commonRadioButton);
  imageChecked = widgets::PageImage(page, skin->commonRadioButtonChecked);
  imageFocus = widgets::PageImage(page, skin->commonRadioButtonFocus);
}

int TPDAUIEngineElementRadioButton::GetPreferredHeight(int availableWidth) {
  int h = widgets::MeasureText(*this, label, availableWidth, 0).cy;
  // The font size is the floor for a label that measures lower. With 12 measured, size 16,
  // paddings of 2 and a border of 1, the result is 16 + 2 + 2 + 2 = 22 before clamping.
  if (h < font.size) h = font.size;
  int b = border[StateNormal].width;
  return widgets::Clamp(h + padding.top + 2 * b + padding.bottom, minimumHeight, maximumHeight);
}

int TPDAUIEngineElementRadioButton::GetPreferredWidth(int) {
  int w = widgets::MeasureText(*this, label, 0, 0).cx;
  int b = border[StateNormal].width;
  // One font size is added as the room for the mark.
  return widgets::Clamp(w + padding.left + 2 * b + padding.right + font.size, minimumWidth, maximumWidth);
}

void TPDAUIEngineElementRadioButton::Paint(IDC& dc, int x, int y) {
  int state = !enabled ? StateDisabled : IsFocused() ? StateFocus : hover ? StateHover : StateNormal;
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, state, outer, false);
  TRectIG inner = widgets::InnerRect(*this, outer);
  float scale = widgets::ImageScale(imageScale);
  // The unchecked image gives the size in both states, so the text does not shift when the button
  // is checked.
  int size = imageUnchecked != nullptr ? static_cast<int>(widgets::ImageHeight(*imageUnchecked) * scale)
                                       : inner.Height();
  TRectIG text;
  TPointIG centre;
  int flags;
  // Stretch and AutoInvert are placed as Start.
  if (widgets::ResolveAuto(align) == AlignEnd) {
    // The mark sits flush with the outer right edge. With outer.right 200, inner padding 4 and
    // size 20, the text ends at 176 and the mark is centred on 190.
    text = TRectIG(outer.left, outer.top, outer.right - padding.inner - size, outer.bottom);
    centre = TPointIG(outer.right - size / 2, inner.top + inner.Height() / 2);
    flags = pack == AlignCenter ? TextRight | TextVCenter | TextSingleLine : TextRight;
  } else {
    text = TRectIG(inner.left + padding.inner + size, inner.top, inner.right, inner.bottom);
    centre = TPointIG(inner.left + size / 2, inner.top + inner.Height() / 2);
    flags = pack == AlignCenter ? TextVCenter | TextSingleLine : 0;
  }
  // A mark at the bottom stays inside the element.
  if (pack == AlignEnd) {
    centre.y = inner.bottom - size / 2;
    flags |= TextBottom;
  }
  flags |= TextWordEllipsis;
  // The focus image goes first, so that the mark is drawn over it.
  if ((IsFocused() || hover) && imageFocus != nullptr) DrawMarkImage(dc, *imageFocus, centre);
  if (!checked && imageUnchecked != nullptr) {
    DrawMarkImage(dc, *imageUnchecked, centre);
  } else if (checked && imageChecked != nullptr) {
    DrawMarkImage(dc, *imageChecked, centre);
  } else {
    dc.SetBrush(TColoresIG::F_Black, 0);
    dc.SetPen(foreground[state], 1, 0);
    dc.Circle(centre.x, centre.y, size / 2);
    // The outline has radius size / 2: a size of 20 gives an outline of 10 and a disc of 7.
    if (checked) dc.CircleSolid(centre.x, centre.y, size / 2 - kDiscInset);
  }
  widgets::DrawText(dc, *this, foreground[state], label, text, flags, -1);
}

void TPDAUIEngineElementRadioButton::DrawMarkImage(IDC& dc, const TDibIG& markImage, const TPointIG& centre) {
  float scale = widgets::ImageScale(imageScale);
  int w = markImage.Width();
  int h = widgets::ImageHeight(markImage);
  // The half width is a whole number before scaling. A 21 pixel image at scale 1.5 centred on 100
  // starts at 100 - 10 * 1.5 = 85 and is 31 wide.
  int left = static_cast<int>(centre.x - (w / 2) * scale);
  int top = static_cast<int>(centre.y - (h / 2) * scale);
  widgets::DrawImage(
      dc, markImage,
      TRectIG(left, top, left + static_cast<int>(w * scale), top + static_cast<int>(h * scale)));
}

// The release checks wherever it happens and whatever the button.
bool TPDAUIEngineElementRadioButton::OnMouseUp(int x, int y, int button, bool* handled) {
  if (!enabled) return TPDAUIEngineElement::OnMouseUp(x, y, button, handled);
  Check();
  return false;
}

void TPDAUIEngineElementRadioButton::OnKeyDown(int key, bool* handled, bool* suppress) {
  // A button that is already checked leaves the key to the base, whereas a mouse release runs
  // Check again.
  if (!enabled || !widgets::IsEnterOrSpace(key) || checked) {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  Check();
  if (handled != nullptr) *handled = true;
  if (suppress != nullptr) *suppress = true;
}

void TPDAUIEngineElementRadioButton::Check() {
  checked = true;
  if (auto* group = dynamic_cast<TPDAUIEngineElementBox*>(parent)) {
    // Only direct children of the box belong to the group. The loop passes over this button too
    // and leaves it checked. Under a parent that is not a box only this button changes.
    for (int i = 0; i < group->children.count; i++)
      if (auto* sibling = dynamic_cast<TPDAUIEngineElementRadioButton*>(group->children[i]))
        sibling->checked = sibling == this;
  }
  Invalidate();
  // Raised last, so the command's handler finds the group already settled.
  RaiseCommand(onCommand, 0, 0, true);
}

void TPDAUIEngineElementRadioButton::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementRadioButton*>(other);
  if (source == nullptr) return;
  checked = source->checked;
  imageScale = source->imageScale;
}

void TPDAUIEngineElementRadioButton::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  // Load reads these two back in this order, after the base's data.
  stream << checked << imageScale;
}
