/*
 * A push button is painted in layers, background, image and caption, and taps or keys become
 * commands. The input handlers change the pressed flag and ask for a repaint, and the paint
 * methods choose their look from it together with enabled, focus and hover. A plain button raises
 * its command on release inside its bounds, while a toggle flips on press and raises on release. A
 * repeating button raises on timer ticks while held, and its release raises the command only if no
 * tick did.
 */
#include "uiengine/widgets/Button.h"

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// The image drawn at its scaled size, centred in the rectangle.
void DrawCentered(IDC& dc, const TDibIG& image, float scale, const TRectIG& outer) {
  int w = static_cast<int>(image.Width() * scale);
  int h = static_cast<int>(widgets::ImageHeight(image) * scale);
  // Each half is rounded down by itself: an image 15 wide in a rectangle 100 wide starts at 50 - 7
  // = 43 from its left.
  int x = outer.left + outer.Width() / 2 - w / 2;
  int y = outer.top + outer.Height() / 2 - h / 2;
  widgets::DrawImage(dc, image, TRectIG(x, y, x + w, y + h));
}

// The kind alone is not enough, as an image background may have no image loaded; the size methods
// dereference it after this check.
bool HasLoadedImageBackground(const TPDAUIEngineBackground& background) {
  return background.kind == BackgroundImage && background.image != nullptr;
}

}  // namespace

TPDAUIEngineElementButton::TPDAUIEngineElementButton()
    : imagePressed(nullptr),
      imageFocus(nullptr),
      imageDisabled(nullptr),
      autoPress(false),
      raiseMultipleCommandsWhenPressed(false),
      repeatRaised(false),
      wordEllipsis(false),
      imageScale(0.0f) {
  tag = "button";
  isFocusable = true;
  font.bold = true;
  pack = AlignCenter;
  align = AlignCenter;
  timerInterval = 50;
  if (TPDAUIEngineSkinSettings::Current != nullptr)
    onCommandSound = TPDAUIEngineSkinSettings::Current->soundButton;
  float scale = CurrentLayoutScale();
  // At a layout scale of 1.5 this gives 6 above and below and 3 at each side.
  padding.top = padding.bottom = static_cast<int>(4.0f * scale);
  padding.left = padding.right = static_cast<int>(2.0f * scale);
  pressed = false;
}

TPDAUIEngineElementButton::~TPDAUIEngineElementButton() = default;

void TPDAUIEngineElementButton::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                     TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                     TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  // The fields come in the order SaveCompiled writes them, so a new one must be added at the same
  // place in both.
  if (stream != nullptr) {
    *stream >> imagePressedName >> imageFocusName >> imageDisabledName >> autoPress >>
        raiseMultipleCommandsWhenPressed >> onMultipleCommandEnd >> imageScale >> wordEllipsis;
  } else if (node != nullptr) {
    imageDisabledName = node->GetAttribute("imageDisabled", "");
    imagePressedName = node->GetAttribute("imagePressed", "");
    imageFocusName = node->GetAttribute("imageFocus", "");
    autoPress = node->GetAttributeBool("autoPress", autoPress);
    raiseMultipleCommandsWhenPressed = node->GetAttributeBool("raiseMultipleCommandsWhenPressed", false);
    onMultipleCommandEnd = node->GetAttribute("onMultipleCommandEnd", "");
    imageScale = node->GetAttributeFloat("imageScale", 0.0f);
    wordEllipsis = node->GetAttributeBool("wordEllipsis", false);
  }
  // This holds for both sources: above 1.5 a loaded imageScale is dropped for 0, the constructor's
  // value, while exactly 1.5 keeps it.
  if (CurrentLayoutScale() > 1.5f) imageScale = 0.0f;
  // The lookups come last because the names may have come from either the stream or the node.
  imagePressed = widgets::PageImage(page, imagePressedName);
  imageFocus = widgets::PageImage(page, imageFocusName);
  imageDisabled = widgets::PageImage(page, imageDisabledName);
}

int TPDAUIEngineElementButton::GetPreferredHeight(int availableWidth) {
  int h;
  // The first source found sets the height: background image, then image, then caption. Border and
  // padding count just for the caption, and a caption higher than the image does not raise the
  // button.
  if (HasLoadedImageBackground(background[StateNormal]))
    h = static_cast<int>(widgets::ImageHeight(*background[StateNormal].image) * CurrentLayoutScale());
  else if (image != nullptr)
    h = static_cast<int>(widgets::ImageHeight(*image) * widgets::ImageScale(imageScale));
  else
    h = widgets::MeasureText(*this, label, availableWidth, 0).cy + 2 * border[StateNormal].width +
        padding.top + padding.bottom;
  return widgets::Clamp(h, minimumHeight, maximumHeight);
}

int TPDAUIEngineElementButton::GetPreferredWidth(int) {
  int w = 0;
  if (HasLoadedImageBackground(background[StateNormal]))
    w = static_cast<int>(background[StateNormal].image->Width() * CurrentLayoutScale());
  else if (image != nullptr)
    w = static_cast<int>(image->Width() * widgets::ImageScale(imageScale));
  // Unlike the height, the width takes the larger of image and caption. An image 40 wide with a
  // caption of 70, padding 2 + 2 and a border of 1 gives 70 + 4 + 2 = 76 before clamping.
  int t = widgets::MeasureText(*this, label, 0, 0).cx + padding.left + 2 * border[StateNormal].width +
          padding.right;
  return widgets::Clamp(w > t ? w : t, minimumWidth, maximumWidth);
}

void TPDAUIEngineElementButton::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  // The order is back to front; the caption must come last to stay on top of the image.
  PaintBackground(dc, outer);
  PaintImage(dc, outer);
  PaintCaption(dc, outer);
}

void TPDAUIEngineElementButton::PaintBackground(IDC& dc, const TRectIG& outer) {
  int state;
  if (!enabled) {
    state = StateDisabled;
  } else if (pressed) {
    // A pressed button with the focus gets two layers, so the focus background can still show
    // where the pressed one does not cover it.
    if (IsFocused()) background[StateFocus].Paint(dc, outer);
    state = StatePressed;
  } else {
    state = IsFocused() ? StateFocus : hover ? StateHover : StateNormal;
  }
  widgets::PaintDecoration(dc, *this, state, outer, true);
}

void TPDAUIEngineElementButton::PaintImage(IDC& dc, const TRectIG& outer) {
  float scale = widgets::ImageScale(imageScale);
  // The normal image is the fallback: a pressed or focused button without an image for that state
  // keeps showing it, and hovering has no image of its own.
  const TDibIG* shown = image;
  if (!enabled) {
    // A disabled button prefers its disabled image, then the pressed image if it is held or
    // toggled, and last a grey copy of the normal one.
    shown = imageDisabled != nullptr             ? imageDisabled
            : pressed && imagePressed != nullptr ? imagePressed
                                                 : nullptr;
    if (shown == nullptr && image != nullptr) {
      // The grey copy lives only in this block, so it is made anew at each paint and must be drawn
      // before leaving. If the conversion fails, no image is drawn.
      TDibIG grey;
      if (image->ConvertDIB_Grises(&grey)) DrawCentered(dc, grey, scale, outer);
      return;
    }
  } else if (pressed) {
    if (imagePressed != nullptr) shown = imagePressed;
  } else if (IsFocused()) {
    if (imageFocus != nullptr) shown = imageFocus;
  }
  if (shown != nullptr) DrawCentered(dc, *shown, scale, outer);
}

// The first match wins, so a pressed button with the focus uses the pressed colour, and focus goes
// before hover.
int TPDAUIEngineElementButton::ForegroundState() {
  if (!enabled) return StateDisabled;
  if (pressed) return StatePressed;
  if (IsFocused()) return StateFocus;
  return hover ? StateHover : StateNormal;
}

void TPDAUIEngineElementButton::PaintCaption(IDC& dc, const TRectIG& outer) {
  DString caption = widgets::DisplayText(font, label);
  if (caption.Length() == 0 || font.size <= 2) return;
  // AutoInvert is not mapped here and counts as Start.
  int effective = widgets::ResolveAuto(align);
  int flags = effective == AlignCenter ? TextCenter : effective == AlignEnd ? TextRight : 0;
  // Other pack values add no vertical flag.
  if (pack == AlignCenter || pack == AlignEnd) flags |= widgets::VerticalTextFlags(pack);
  if (wordEllipsis) flags |= TextWordEllipsis;
  widgets::DrawText(dc, *this, foreground[ForegroundState()], caption, widgets::InnerRect(*this, outer),
                    flags, -1);
}

// A tap does not move the focus and never reaches the parent.
void TPDAUIEngineElementButton::OnMouseDown(int, int, int button, int, int) {
  if (button != 0 || !enabled) return;
  if (autoPress) {
    // The toggle flips here, on the press; the release raises the command without touching the
    // flag.
    pressed = !pressed;
  } else if (raiseMultipleCommandsWhenPressed) {
    // Cleared for each press, so that the release can tell whether a tick has raised the command
    // since.
    repeatRaised = false;
    // A further press during a running timer must not start it again. As repeatRaised was just
    // cleared, a release before the next tick raises the command once more.
    if (timerRunning) return;
    pressed = true;
    StartTimer();
  } else {
    pressed = true;
  }
  Invalidate();
}

// Moves are swallowed: sliding off the button keeps it pressed, and the position is judged only at
// the release.
void TPDAUIEngineElementButton::OnMouseMove(int, int, int, bool*, int, int) {}

bool TPDAUIEngineElementButton::OnMouseUp(int x, int y, int button, bool*) {
  if (button != 0) return false;
  if (!enabled) {
    // A button disabled while held is let go without a command, and its timer must not run on.
    pressed = false;
    if (timerRunning) StopTimer();
    Invalidate();
    return false;
  }
  // A toggle raises on every release, inside or not; it stays in its toggled state.
  if (autoPress) return RaiseCommand(onCommand, 0, 0, true);
  if (raiseMultipleCommandsWhenPressed) {
    // The flag and the timer are settled before any command runs, so a command finds the button
    // released.
    pressed = false;
    StopTimer();
    bool result = false;
    // A quick tap that ends before the first tick still gives one command. After three ticks the
    // release adds none, just the end command if there is one, and the result is then false.
    if (!repeatRaised) result = RaiseCommand(onCommand, 0, 0, true);
    if (onMultipleCommandEnd.Length() > 0) RaiseCommand(onMultipleCommandEnd, 0, 0, false);
    Invalidate();
    return result;
  }
  pressed = false;
  Invalidate();
  // The right and bottom edges still count.
  if (0 <= x && x <= width && 0 <= y && y <= height) return RaiseCommand(onCommand, 0, 0, true);
  return false;
}

bool TPDAUIEngineElementButton::OnLongPress(int, int, bool*) {
  return false;
}

void TPDAUIEngineElementButton::OnTimer() {
  // Ticks matter only to a repeating button; a toggle ignores them even if repeating is also set.
  if (autoPress || !raiseMultipleCommandsWhenPressed) return;
  if (enabled) {
    // Set before the command is raised, so a release that happens while the command runs does not
    // raise it a second time.
    repeatRaised = true;
    RaiseCommand(onCommand, 0, 0, false);
    return;
  }
  // A button disabled while held ends its own repetition at the next tick, without waiting for the
  // release.
  pressed = false;
  StopTimer();
  Invalidate();
}

// Keys act as a plain click, whatever the mode. The device's key path ignored `enabled`;
// here a disabled button leaves Enter and Space to its parent, as it ignores taps.
void TPDAUIEngineElementButton::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (!enabled || !widgets::IsEnterOrSpace(key)) {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  pressed = true;
  Invalidate();
  // Callers may pass null for the handled flag.
  if (handled != nullptr) *handled = true;
}

void TPDAUIEngineElementButton::OnKeyChar(int character, bool* handled, bool* suppress, int extra) {
  // The click is made by key down and key up. The character between them is just marked as
  // handled, so the base class does not act on it as well.
  if (!enabled || !widgets::IsEnterOrSpace(character)) {
    TPDAUIEngineElement::OnKeyChar(character, handled, suppress, extra);
    return;
  }
  if (handled != nullptr) *handled = true;
}

void TPDAUIEngineElementButton::OnKeyUp(int key, bool* handled, int heldMs) {
  if (!enabled || !widgets::IsEnterOrSpace(key)) {
    TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
    return;
  }
  pressed = false;
  Invalidate();
  // The key's command comes on release, after the look is reset, and is raised without a bounds
  // check.
  RaiseCommand(onCommand, 0, 0, true);
  if (handled != nullptr) *handled = true;
}

bool TPDAUIEngineElementButton::Press() {
  int now = engine != nullptr ? static_cast<int>(engine->GetTickCount()) : 0;
  // The tap path is reused, so all modes and the disabled check apply: a repeating button starts
  // its timer here and needs Release to end it.
  OnMouseDown(0, 0, 0, now, 0);
  return false;
}

void TPDAUIEngineElementButton::Release() {
  bool handled = false;
  // Position (0, 0) lies within the bounds, so a plain enabled button raises its command.
  OnMouseUp(0, 0, 0, &handled);
}

void TPDAUIEngineElementButton::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementButton*>(other);
  // Another kind of element passes on only the base values copied above.
  if (source == nullptr) return;
  imagePressedName = source->imagePressedName;
  // Each image pointer is copied with its name, so the copy needs no new lookup and shows the same
  // images.
  imagePressed = source->imagePressed;
  imageFocusName = source->imageFocusName;
  imageFocus = source->imageFocus;
  imageDisabledName = source->imageDisabledName;
  imageDisabled = source->imageDisabled;
  autoPress = source->autoPress;
  raiseMultipleCommandsWhenPressed = source->raiseMultipleCommandsWhenPressed;
  pressed = source->pressed;
  onMultipleCommandEnd = source->onMultipleCommandEnd;
  imageScale = source->imageScale;
  wordEllipsis = source->wordEllipsis;
}

void TPDAUIEngineElementButton::SaveCompiled(TFicheroKDX& stream) {
  // The base data must go first, as Load reads it before the button's own fields.
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << imagePressedName.c_str() << imageFocusName.c_str() << imageDisabledName.c_str() << autoPress
         << raiseMultipleCommandsWhenPressed << onMultipleCommandEnd.c_str() << imageScale << wordEllipsis;
}
