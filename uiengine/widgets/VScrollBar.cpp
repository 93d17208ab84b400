/*
 * Runs a vertical scroll bar: it turns presses, drags, the wheel and arrow keys into a scroll
 * position and draws the bar in one of several looks. Load settles the effective mode, LoadImages
 * then fetches what that mode draws, and Paint, the mouse handlers and the hit test branch on the
 * same mode. The position, page size and content size are the shared state; the painters turn them
 * into a thumb place, and dragging turns the thumb's travel back into a position. After a change
 * the handlers ask for a repaint and push the numbers to a list box linked through forId, because
 * the next Paint pulls them from there again. The kinetic mode hands its presses, moves, releases
 * and painting to separate Kinetic methods.
 */
#include "uiengine/widgets/VScrollBar.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"

namespace {

// The index of a word is the stored mode number, so "simple" gives 2. SaveCompiled writes that
// number as a byte, so reordering the words would change the meaning of skins already compiled.
const char* const kScrollModeWords[kScrollBarModeCount] = {
    "auto", "default", "simple", "simpleupdown", "iscroll", "images", "defaultSimpleTrackBar"};
// Indexed like the mode words: "black" gives 1. The count passed in TPDAUIEngineShadowModeFromWord
// has to grow with this table.
const char* const kShadowWords[] = {"none", "black", "white"};

// Linear search that writes value on a match and leaves it alone otherwise, so a caller can preset
// a default and ignore the result.
bool WordIndex(const DString& word, const char* const* words, int count, int32_t& value) {
  for (int i = 0; i < count; i++) {
    if (word.Strcmp(words[i]) != 0) continue;
    value = i;
    return true;
  }
  return false;
}

// A missing image counts as zero wide, which lets the layout code add up sizes without testing
// each pointer.
int ImageWidth(const TDibIG* image) {
  return image != nullptr ? image->Width() : 0;
}

// Uses the absolute height because a DIB stored top-down carries a negative one.
int ImageHeight(const TDibIG* image) {
  return image != nullptr ? image->AbsHeight() : 0;
}

// The pressed look when there is one.
TDibIG* Pick(bool pressed, TDibIG* pressedImage, TDibIG* image) {
  return pressed && pressedImage != nullptr ? pressedImage : image;
}

}  // namespace

// An unknown word returns false and keeps the mode passed in. Load relies on this: a misspelt
// scrollmode leaves the value the bar already had.
bool TPDAUIEngineScrollModeFromWord(const DString& word, int32_t& mode) {
  return WordIndex(word, kScrollModeWords, kScrollBarModeCount, mode);
}

// Same contract as the scroll mode lookup: no match, no change.
bool TPDAUIEngineShadowModeFromWord(const DString& word, int32_t& mode) {
  return WordIndex(word, kShadowWords, 3, mode);
}

// One hook shared by every bar. While it is null no element is recognised as a list box, so arrows
// step by box children and forId links to nothing.
TPDAUIEngineElementVScrollBar::ListBoxQuery TPDAUIEngineElementVScrollBar::listBoxQuery = nullptr;

// The sizes give a usable range (a page of 50 in content of 150) until real ones are set. The
// images start null, which the painters treat as "do not draw".
TPDAUIEngineElementVScrollBar::TPDAUIEngineElementVScrollBar()
    : upImage(nullptr),
      upPressedImage(nullptr),
      upLargeImage(nullptr),
      upLargePressedImage(nullptr),
      downImage(nullptr),
      downPressedImage(nullptr),
      downLargeImage(nullptr),
      downLargePressedImage(nullptr),
      innerImage(nullptr),
      trackHeaderImage(nullptr),
      trackImage(nullptr),
      trackFooterImage(nullptr),
      trackBackImage(nullptr),
      trackSimpleImage(nullptr),
      shadowImage(nullptr),
      upPressed(false),
      downPressed(false),
      thumbDragging(false),
      contentSize(150),
      pageSize(50),
      position(0),
      positionAtPress(0),
      pressOffset(0),
      lastTick(0),
      pressTick(0),
      step(10),
      scrollTrackVisible(true),
      autoScroll(false),
      smothScroll(true),
      scrollMode(ScrollModeAuto),
      effectiveMode(ScrollModeAuto),
      autoScrollPixelsPerSecond(60),
      iscrollShadowMode(ScrollShadowNone),
      showFloating(false),
      lastDragY(0.0f),
      velocity(0.0f),
      flingKind(FlingNone),
      dragStartPosition(0),
      flingTarget(0),
      dragging(false),
      pressStoppedMotion(false),
      thumbDraggingKinetic(false) {
  tag = "vscrollbar";
  timerInterval = 40;
  if (TPDAUIEngineSkinSettings::Current != nullptr)
    onCommandSound = TPDAUIEngineSkinSettings::Current->soundClick;
  // A fallback width; LoadImages replaces it in the modes that measure themselves by an arrow or
  // track image.
  minimumWidth = 16;
  // PaintSimple draws this border around the bar while it has the focus.
  border[StateFocus].style = BorderSolid;
  border[StateFocus].width = 1;
}

// Frees no images: the pointers come from the page's or the engine's resource cache.
TPDAUIEngineElementVScrollBar::~TPDAUIEngineElementVScrollBar() = default;

// Reads the settings from a compiled stream if there is one, otherwise from the XML node, then
// resolves the mode and loads its images. The base class goes first because its data precedes this
// class's in the stream, as SaveCompiled writes it.
void TPDAUIEngineElementVScrollBar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                         TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                         TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    // These temporaries have the types SaveCompiled writes, an unsigned int and a single char.
    // Reading straight into the int32_t members would take the wrong number of bytes for the mode
    // and shift every later field.
    unsigned int interval = 0;
    char mode = 0;
    *stream >> scrollTrackVisible >> interval >> smothScroll >> autoScroll >> mode >> forId;
    timerInterval = static_cast<int32_t>(interval);
    scrollMode = mode;
    *stream >> autoScrollPixelsPerSecond >> iscrollShadowMode >> showFloating;
  } else if (node != nullptr) {
    // The current member is passed as the default, so a missing attribute keeps the constructor's
    // value.
    scrollTrackVisible = node->GetAttributeBool("scrollTrackVisible", scrollTrackVisible);
    autoScroll = node->GetAttributeBool("autoScroll", autoScroll);
    TPDAUIEngineScrollModeFromWord(node->GetAttribute("scrollmode", "auto"), scrollMode);
    forId = node->GetAttribute("forId", "");
    autoScrollPixelsPerSecond = node->GetAttributeInt("autoScrollPixelsPerSecond", 60, 1.0f);
    TPDAUIEngineShadowModeFromWord(node->GetAttribute("iscrollShadowMode", "none"), iscrollShadowMode);
    showFloating = node->GetAttributeBool("showFloating", showFloating);
  }
  // The resolved mode is kept apart from scrollMode so that SaveCompiled can still write "auto"
  // and leave the choice to the engine that loads the skin. Without an engine, auto becomes the
  // simple mode.
  if (scrollMode == ScrollModeAuto) {
    bool touch = engine != nullptr && (engine->HasHardwareMouse() || engine->HasHardwareMouseTouchScreen());
    effectiveMode = touch ? ScrollModeSimpleUpDown : ScrollModeSimple;
  } else {
    // A mode outside the table (a compiled byte) draws nothing and takes no input.
    effectiveMode = scrollMode > 0 && scrollMode < kScrollBarModeCount ? scrollMode : ScrollModeAuto;
  }
  // Has to follow the mode resolution above, since effectiveMode decides which images are fetched.
  LoadImages();
}

// Prefers the page's cache and falls back to the engine's. The target is written in every case,
// becoming null for an empty name or when there is no cache.
void TPDAUIEngineElementVScrollBar::LoadImage(TDibIG*& target, const DString& name) {
  TPDAUIEngineResourceCache* cache = page != nullptr     ? &page->resources
                                     : engine != nullptr ? &engine->imageCache
                                                         : nullptr;
  target = cache != nullptr && name.Length() > 0 ? cache->GetImage(name, false, false) : nullptr;
}

// Each mode takes the skin's common images it draws, its background and its width.
void TPDAUIEngineElementVScrollBar::LoadImages() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  // Without a skin, or with a mode that draws nothing, the images, background and width stay as
  // they were.
  if (skin == nullptr || effectiveMode == ScrollModeAuto) return;
  // Lists every image member. They are cleared first because the painters and the press zones
  // decide by null checks, so an image left from another mode would show up or take room. A new
  // image member belongs here too.
  TDibIG** all[] = {&upImage,        &upPressedImage,   &upLargeImage,   &upLargePressedImage,
                    &downImage,      &downPressedImage, &downLargeImage, &downLargePressedImage,
                    &innerImage,     &trackHeaderImage, &trackImage,     &trackFooterImage,
                    &trackBackImage, &trackSimpleImage, &shadowImage};
  for (TDibIG** image : all) *image = nullptr;
  TPDAUIEngineResourceCache* cache = page != nullptr     ? &page->resources
                                     : engine != nullptr ? &engine->imageCache
                                                         : nullptr;
  float scale = Scale();
  int mode = effectiveMode;
  // These three flags choose the image groups. The simpleupdown mode is in both arrow groups,
  // while the images mode takes large arrows and no thumb.
  bool arrows =
      mode == ScrollModeDefault || mode == ScrollModeDefaultSimpleTrackBar || mode == ScrollModeSimpleUpDown;
  bool largeArrows = mode == ScrollModeSimpleUpDown || mode == ScrollModeIscroll || mode == ScrollModeImages;
  bool thumb = mode != ScrollModeImages;
  if (arrows) {
    LoadImage(upImage, skin->commonScrollUp);
    LoadImage(upPressedImage, skin->commonScrollUpPressed);
    LoadImage(downImage, skin->commonScrollDown);
    LoadImage(downPressedImage, skin->commonScrollDownPressed);
  }
  if (largeArrows) {
    LoadImage(upLargeImage, skin->commonScrollUpLarge);
    LoadImage(upLargePressedImage, skin->commonScrollUpLargePressed);
    LoadImage(downLargeImage, skin->commonScrollDownLarge);
    LoadImage(downLargePressedImage, skin->commonScrollDownLargePressed);
  }
  if (thumb) {
    LoadImage(trackImage, skin->commonScrollTrack);
    LoadImage(trackBackImage, skin->commonScrollTrackBack);
  }
  // The iscroll mode gets a track and its back but no end caps.
  if (thumb && mode != ScrollModeIscroll) {
    LoadImage(trackHeaderImage, skin->commonScrollTrackHeader);
    LoadImage(trackFooterImage, skin->commonScrollTrackFooter);
  }
  switch (mode) {
    case ScrollModeDefault:
    case ScrollModeDefaultSimpleTrackBar:
      background[StateNormal].Parse(DString("!") + skin->commonScrollBackground, cache);
      LoadImage(innerImage, skin->commonScrollInner);
      // The bar is as wide as its arrow: an 18 pixel image at scale 1.5 gives 27. The up image
      // stands in when there is no down image, and with neither the earlier minimum stays.
      if (downImage != nullptr)
        minimumWidth = static_cast<int>(ImageWidth(downImage) * scale);
      else if (upImage != nullptr)
        minimumWidth = static_cast<int>(ImageWidth(upImage) * scale);
      isFocusable = false;
      break;
    case ScrollModeSimple:
      background[StateNormal].Parse(DString("!") + skin->commonScrollBackground, cache);
      isFocusable = true;
      break;
    case ScrollModeSimpleUpDown:
      background[StateNormal].Parse(DString("!") + skin->commonScrollBackground, cache);
      LoadImage(trackSimpleImage, skin->commonScrollTrackSimple);
      if (downLargeImage != nullptr)
        minimumWidth = static_cast<int>(ImageWidth(downLargeImage) * scale);
      else if (upLargeImage != nullptr)
        minimumWidth = static_cast<int>(ImageWidth(upLargeImage) * scale);
      // The strip is added unscaled because PaintSimpleUpDown also draws it at its raw width. With
      // a 30 pixel button, scale 2 and a 6 pixel strip the minimum is 66.
      minimumWidth += ImageWidth(trackSimpleImage);
      isFocusable = true;
      break;
    case ScrollModeIscroll:
      background[StateNormal].kind = BackgroundNone;
      LoadImage(shadowImage, skin->commonScrollTransparentVerticalBorder);
      // A one-pixel track is a marker for "no strip".
      if (trackImage != nullptr) minimumWidth = ImageWidth(trackImage) == 1 ? 0 : ImageWidth(trackImage);
      isFocusable = true;
      // Overrides the interval read from a compiled stream, since Load calls this method after
      // reading.
      timerInterval = 50;
      break;
    case ScrollModeImages:
      background[StateNormal].Parse(DString("=") + skin->commonScrollBackground, cache);
      isFocusable = false;
      break;
    default:
      break;
  }
}

void TPDAUIEngineElementVScrollBar::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElement::SetBounds(x, y, w, h);
}

float TPDAUIEngineElementVScrollBar::Scale() const {
  return CurrentLayoutScale();
}

void TPDAUIEngineElementVScrollBar::ClampPosition() {
  if (position < 0) position = 0;
  if (position > Limit()) position = Limit();
}

// Repaints the parent and not just the bar, because the parent's children are placed by the scroll
// position and move with it.
void TPDAUIEngineElementVScrollBar::RepaintOwner() {
  if (parent != nullptr) parent->Invalidate();
}

TPDAUIEngineElementPage* TPDAUIEngineElementVScrollBar::OwnerPage() {
  return GetPage();
}

// True also guarantees a non-null parent, which StepByStructure and SnapToStructure rely on when
// they read the parent's padding.
bool TPDAUIEngineElementVScrollBar::OwnerListBox(ListBoxView& view) {
  return listBoxQuery != nullptr && parent != nullptr && listBoxQuery(parent, view);
}

// Looks up the element named by forId and accepts it if it is a list box with a bar of its own.
// The last test keeps a bar from being linked to itself; after true, view.bar can be dereferenced.
bool TPDAUIEngineElementVScrollBar::FindLinkedListBox(ListBoxView& view) {
  TPDAUIEngineElementPage* owner = GetPage();
  if (forId.Length() == 0 || owner == nullptr || listBoxQuery == nullptr) return false;
  TPDAUIEngineElement* element = owner->FindElementById(forId, false);
  return element != nullptr && listBoxQuery(element, view) && view.bar != nullptr && view.bar != this;
}

// Takes border and padding off all sides, and padding.inner off the top and bottom alone. With
// border 1, side padding 2, top and bottom padding 3 and inner 4, a 20 by 200 rectangle at the
// origin becomes left 3, top 8, right 17, bottom 192.
TRectIG TPDAUIEngineElementVScrollBar::InnerRect(const TRectIG& outer) const {
  int b = border[StateNormal].width;
  return TRectIG(outer.left + b + padding.left, outer.top + b + padding.top + padding.inner,
                 outer.right - b - padding.right, outer.bottom - b - padding.bottom - padding.inner);
}

// Stretches the whole image over the destination, leaving out the skin's key colour. A null image
// draws nothing, so callers may pass the result of Pick unchecked.
void TPDAUIEngineElementVScrollBar::DrawImage(IDC& dc, TDibIG* image, const TRectIG& destination) {
  if (image == nullptr) return;
  TColorIG key = TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->keyColor
                                                              : TColoresIG::F_None;
  dc.StretchDIBits_Transparent(destination, TRectIG(0, 0, image->Width(), image->AbsHeight()), image, key);
}

// The thumb covers the same share of the track as the page does of the content, but at least 20
// scaled pixels. Page 50, content 150 and track 300 give 100; content 3000 would give 5, so at
// scale 1 it becomes 20. The division needs a contentSize above zero, which callers check first.
int TPDAUIEngineElementVScrollBar::ThumbLength(int trackLength) const {
  float proportional = static_cast<float>(pageSize * trackLength / contentSize);
  float least = 20.0f * Scale();
  return static_cast<int>(least > proportional ? least : proportional);
}

void TPDAUIEngineElementVScrollBar::Paint(IDC& dc, int x, int y) {
  // With more page than content the range is empty and 0 wins.
  if (position > Limit()) position = Limit();
  if (position < 0) position = 0;
  // Comes before any drawing so that the thumb shows the linked list's position and sizes instead
  // of this bar's own.
  PullFromLinkedList();
  TRectIG outer(x + left, y + top, x + left + width, y + top + height);
  background[StateNormal].Paint(dc, outer);
  border[StateNormal].Paint(dc, outer);
  TRectIG inner = InnerRect(outer);
  switch (effectiveMode) {
    case ScrollModeDefault:
      // Runs before the painter so that the thumb is drawn at the position just reached. The
      // simple mode has no such call because it takes no arrow presses.
      AdvanceAutoScroll();
      PaintDefault(dc, inner);
      break;
    case ScrollModeSimple:
      PaintSimple(dc, inner);
      break;
    case ScrollModeSimpleUpDown:
      AdvanceAutoScroll();
      PaintSimpleUpDown(dc, inner);
      break;
    case ScrollModeIscroll:
      PaintKinetic(dc, outer, inner);
      break;
    case ScrollModeImages:
      AdvanceAutoScroll();
      PaintImages(dc, inner);
      break;
    case ScrollModeDefaultSimpleTrackBar:
      AdvanceAutoScroll();
      PaintDefaultSimpleTrackBar(dc, inner);
      break;
    default:
      break;
  }
}

// While an arrow is held, the position follows the time since the press; repainting the
// owner keeps the motion going.
void TPDAUIEngineElementVScrollBar::AdvanceAutoScroll() {
  if (!autoScroll || (!upPressed && !downPressed) || engine == nullptr) return;
  // Ticks are milliseconds: 60 pixels per second at scale 1, held for 500 ms, gives 30.
  double moved = autoScrollPixelsPerSecond * static_cast<double>(Scale()) *
                 static_cast<double>(engine->GetTickCount() - lastTick) * 0.001;
  // The position is worked out anew from the one at the press, not added to step by step, so the
  // speed does not depend on how often the bar is painted and rounding does not pile up. From 100,
  // the 30 pixels above lead to 70 going up.
  if (upPressed) {
    position = static_cast<int>(positionAtPress - moved);
    if (position < 0) position = 0;
  } else {
    position = static_cast<int>(moved + positionAtPress);
    if (position > Limit()) position = Limit();
  }
  RepaintOwner();
  PushToLinkedList();
}

void TPDAUIEngineElementVScrollBar::PaintDefault(IDC& dc, const TRectIG& inner) {
  int innerWidth = inner.Width();
  // An arrow takes a square as high as the bar is wide; a missing arrow leaves its room to the
  // track.
  int trackTop = inner.top + (upImage != nullptr ? width : 0);
  int trackBottom = inner.bottom - (downImage != nullptr ? width : 0);
  PaintTrack(dc, TRectIG(inner.left, trackTop, inner.right, trackBottom));
  // With nothing to scroll, the empty track is all that shows. The test also protects the
  // divisions by contentSize and Limit() below.
  if (contentSize <= 0 || Limit() <= 0) return;
  DrawImage(dc, Pick(upPressed, upPressedImage, upImage),
            TRectIG(inner.left, inner.top, inner.right, inner.top + innerWidth));
  DrawImage(dc, Pick(downPressed, downPressedImage, downImage),
            TRectIG(inner.left, inner.bottom - innerWidth, inner.right, inner.bottom));
  if (!scrollTrackVisible) return;
  int trackLength = trackBottom - trackTop;
  int thumbLength = ThumbLength(trackLength);
  // Position becomes a whole percentage, then an offset in the free part of the track. Position 50
  // of a limit of 100 is 50; with a track of 300 and a thumb of 100 the offset is 50 * 199 / 100 =
  // 99.
  int percent = position * 100 / Limit();
  int thumbTop = trackTop + percent * (trackLength - thumbLength - 1) / 100;
  int thumbBottom = thumbTop + thumbLength;
  // Keeps the thumb from running over the down arrow.
  if (thumbBottom > inner.bottom - innerWidth) thumbBottom = inner.bottom - innerWidth;
  // Without an up arrow the thumb at the top lies in the arrow's room and is not drawn.
  if (thumbTop < inner.top + innerWidth) return;
  PaintThumb(dc, TRectIG(inner.left, thumbTop, inner.right, thumbBottom));
}

// The track background is the inner image as a nine-slice with the default corners.
void TPDAUIEngineElementVScrollBar::PaintTrack(IDC& dc, const TRectIG& rect) {
  if (innerImage == nullptr) return;
  TPDAUIEngineBackground track;
  track.kind = BackgroundNineSlice;
  track.image = innerImage;
  track.sourceWidth = track.sourceHeight = 16;
  track.Paint(dc, rect);
}

// The rectangle is a copy that shrinks as the end caps are drawn, so the back and the grip fall
// between them. In a thumb 100 high with caps of 8 each, 84 remain, and a grip 10 high at scale 1
// starts 37 below the header.
void TPDAUIEngineElementVScrollBar::PaintThumb(IDC& dc, TRectIG rect) {
  if (trackHeaderImage != nullptr) {
    int h = ImageHeight(trackHeaderImage);
    DrawImage(dc, trackHeaderImage, TRectIG(rect.left, rect.top, rect.right, rect.top + h));
    rect.top += h;
  }
  if (trackFooterImage != nullptr) {
    int h = ImageHeight(trackFooterImage);
    DrawImage(dc, trackFooterImage, TRectIG(rect.left, rect.bottom - h, rect.right, rect.bottom));
    rect.bottom -= h;
  }
  DrawImage(dc, trackBackImage, rect);
  // Without a grip image the middle is drawn as a plain rectangle with an outline.
  if (trackImage == nullptr) {
    dc.Rectangle(rect);
    dc.Rectangle_Vacio(rect);
    return;
  }
  float scale = Scale();
  float w = ImageWidth(trackImage) * scale, h = ImageHeight(trackImage) * scale;
  int gripLeft = static_cast<int>(rect.Width() / 2 - w * 0.5f + rect.left);
  int gripTop = static_cast<int>(rect.Height() / 2 - h * 0.5f + rect.top);
  DrawImage(dc, trackImage,
            TRectIG(gripLeft, gripTop, gripLeft + static_cast<int>(w), gripTop + static_cast<int>(h)));
}

void TPDAUIEngineElementVScrollBar::PaintSimple(IDC& dc, const TRectIG& inner) {
  if (contentSize > 0) {
    int trackLength = inner.Height();
    int thumbLength = ThumbLength(trackLength);
    // This mode draws its thumb even when the whole content fits. The percentage is then fixed at
    // 0, which also avoids dividing by an empty range.
    int percent = contentSize > pageSize ? position * 100 / Limit() : 0;
    int thumbTop = inner.top + percent * (trackLength - thumbLength - 1) / 100;
    PaintThumb(dc, TRectIG(inner.left, thumbTop, inner.right, thumbTop + thumbLength));
  }
  // Drawn last so that the thumb does not cover the focus frame.
  if (IsFocused()) border[StateFocus].Paint(dc, inner);
}

void TPDAUIEngineElementVScrollBar::PaintSimpleUpDown(IDC& dc, const TRectIG& inner) {
  // The buttons and the strip are placed by the strip image.
  if (trackSimpleImage == nullptr) return;
  // The left strip column serves as the thumb's track, and the two buttons share the rest, split
  // at the middle. The strip image itself is stretched to the thumb's length.
  int stripWidth = ImageWidth(trackSimpleImage);
  int middle = inner.top + inner.Height() / 2;
  if (upLargeImage != nullptr)
    DrawImage(dc, Pick(upPressed, upLargePressedImage, upLargeImage),
              TRectIG(inner.left + stripWidth, inner.top, inner.right, middle));
  if (downLargeImage != nullptr)
    DrawImage(dc, Pick(downPressed, downLargePressedImage, downLargeImage),
              TRectIG(inner.left + stripWidth, middle, inner.right, inner.bottom));
  if (contentSize <= 0) return;
  int trackLength = inner.Height();
  int thumbLength = ThumbLength(trackLength);
  int percent = contentSize > pageSize ? position * 100 / Limit() : 0;
  int thumbTop = inner.top + percent * (trackLength - thumbLength - 1) / 100;
  DrawImage(dc, trackSimpleImage,
            TRectIG(inner.left, thumbTop, inner.left + stripWidth, thumbTop + thumbLength));
}

// Draws two buttons at the ends and no thumb. OnMouseDown does not use these rectangles: a press
// anywhere in the upper half counts as up, and in the lower half as down.
void TPDAUIEngineElementVScrollBar::PaintImages(IDC& dc, const TRectIG& inner) {
  // Both buttons take the size of the up image.
  if (upLargeImage == nullptr) return;
  float scale = Scale();
  int w = static_cast<int>(ImageWidth(upLargeImage) * scale);
  int h = static_cast<int>(ImageHeight(upLargeImage) * scale);
  DrawImage(dc, Pick(upPressed, upLargePressedImage, upLargeImage),
            TRectIG(inner.left, inner.top, inner.left + w, inner.top + h));
  if (downLargeImage != nullptr)
    DrawImage(dc, Pick(downPressed, downLargePressedImage, downLargeImage),
              TRectIG(inner.left, inner.bottom - h, inner.left + w, inner.bottom));
}

void TPDAUIEngineElementVScrollBar::PaintDefaultSimpleTrackBar(IDC& dc, const TRectIG& inner) {
  int innerWidth = inner.Width();
  int upHeight = ImageHeight(upImage);
  int trackTop = inner.top + upHeight;
  // The down arrow's room is measured with the up image.
  int trackBottom = inner.bottom - (downImage != nullptr ? upHeight : 0);
  PaintTrack(dc, TRectIG(inner.left, trackTop, inner.right, trackBottom));
  if (contentSize <= 0 || Limit() <= 0) return;
  DrawImage(dc, Pick(upPressed, upPressedImage, upImage),
            TRectIG(inner.left, inner.top, inner.right, inner.top + upHeight));
  DrawImage(dc, Pick(downPressed, downPressedImage, downImage),
            TRectIG(inner.left, inner.bottom - ImageHeight(downImage), inner.right, inner.bottom));
  // The back image is required here because its height sets the thumb's length.
  if (!scrollTrackVisible || trackImage == nullptr || trackBackImage == nullptr) return;
  int trackLength = trackBottom - trackTop;
  int thumbLength = static_cast<int>(ImageHeight(trackBackImage) * Scale());
  // A thumb as long as its track has nowhere to travel, so none is drawn.
  if (thumbLength >= trackLength) return;
  // Same percentage step as in PaintDefault, but with a fixed thumb. Position 50 of 200 is 25; a
  // track of 240 and a thumb of 40 put the thumb 25 * 199 / 100 = 49 below the track's top.
  int percent = position * 100 / Limit();
  int thumbTop = trackTop + percent * (trackLength - thumbLength - 1) / 100;
  int thumbBottom = thumbTop + thumbLength;
  int lowest = inner.bottom - innerWidth;
  if (thumbTop > lowest) thumbTop = lowest;
  if (thumbBottom > lowest) thumbBottom = lowest;
  if (thumbTop < inner.top + innerWidth) return;
  PaintThumb(dc, TRectIG(inner.left, thumbTop, inner.right, thumbBottom));
}

TRectIG TPDAUIEngineElementVScrollBar::GetScreenRect() {
  // The owner moves its children up by the position; the bar stays where it is.
  TRectIG rect = TPDAUIEngineElement::GetScreenRect();
  rect.Offset(0, position);
  return rect;
}

void TPDAUIEngineElementVScrollBar::OnMouseDown(int x, int y, int, int, int) {
  int mode = effectiveMode;
  if (mode == ScrollModeIscroll) {
    KineticMouseDown(x, y);
    return;
  }
  bool takesStylus = mode == ScrollModeDefault || mode == ScrollModeDefaultSimpleTrackBar ||
                     mode == ScrollModeSimpleUpDown || mode == ScrollModeImages;
  // PressArrow and the drag can count on a real range because of this test. The simple mode also
  // ends here, since it takes no presses.
  if (!takesStylus || contentSize <= 0 || Limit() <= 0) return;
  if (mode == ScrollModeSimpleUpDown || mode == ScrollModeImages) {
    // The exact middle belongs to neither button.
    if (y < height / 2) PressArrow(true);
    if (y > height / 2) PressArrow(false);
    return;
  }
  bool trackBar = mode == ScrollModeDefaultSimpleTrackBar;
  // The press zones follow the painters: squares of the bar's width in the default mode, the arrow
  // images' own heights in the other.
  int upZone = trackBar ? ImageHeight(upImage) : width;
  int downZone = trackBar ? ImageHeight(downImage) : width;
  if (upImage != nullptr && y < upZone) {
    PressArrow(true);
  } else if (downImage != nullptr && y > height - downZone) {
    PressArrow(false);
  } else if (scrollTrackVisible) {
    // Chosen to cancel the lead that OnMouseMove subtracts. In the default mode with width 20, a
    // press at 60 stores 40, and 60 - 40 - 20 is 0, so the content does not jump when the drag
    // begins.
    pressOffset = y - (trackBar && downImage != nullptr ? downZone : width);
    positionAtPress = position;
    thumbDragging = true;
    RepaintOwner();
    PushToLinkedList();
  }
}

// Marks the arrow as held and moves once by step, by structure, or not yet when autoScroll leaves
// the motion to the paint.
void TPDAUIEngineElementVScrollBar::PressArrow(bool up) {
  if (engine != nullptr && onCommandSound.Length() > 0) engine->PlaySound(onCommandSound, true, 1);
  if (up)
    upPressed = true;
  else
    downPressed = true;
  if (smothScroll) {
    positionAtPress = position;
    // With autoScroll the paint moves the position for as long as the arrow is held.
    if (!autoScroll) {
      position += up ? -step : step;
      if (up && position < 0) position = 0;
      if (!up && position > Limit()) position = Limit();
    }
    RepaintOwner();
    PushToLinkedList();
  } else {
    StepByStructure(up);
  }
  // Starts the clock from which AdvanceAutoScroll measures; together with positionAtPress it fixes
  // the start of the motion.
  if (engine != nullptr) lastTick = engine->GetTickCount();
}

// Without smooth scrolling an arrow moves by one list item, or to the next or previous
// child of the owner box.
void TPDAUIEngineElementVScrollBar::StepByStructure(bool up) {
  ListBoxView list;
  if (OwnerListBox(list)) {
    // One row plus the gap between rows: items of 20 with a gap of 4 move the list by 24.
    int unit = list.itemHeight + parent->padding.inner;
    position += up ? -unit : unit;
    ClampPosition();
    RepaintOwner();
    PushToLinkedList();
    return;
  }
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  if (box == nullptr) return;
  // A child's top includes the box's padding, so taking it off turns the top into a scroll
  // position, 0 for a child at the padding edge.
  int padTop = box->padding.top;
  int first = -1;
  // Finds the first child starting at or after the position. With starts at 0, 40 and 80 and the
  // position at 40 that is the second child, so up goes to 0 and down to 80.
  for (int i = 0; i < box->children.count && first < 0; i++)
    if (box->children.slots[i]->top - padTop >= position) first = i;
  if (first < 0) return;
  int next = up ? first - 1 : first + 1;
  // At either end of the children the position stays put and nothing is repainted.
  if (next < 0 || next >= box->children.count) return;
  position = box->children.slots[next]->top - padTop;
  if (!up && position > Limit()) position = Limit();
  RepaintOwner();
  PushToLinkedList();
}

// Turns a dragged position into one that starts on an item. A list rounds down: 55 with a unit of
// 24 gives 48. A box rounds up to the next child's start: 41 with starts 0, 40 and 80 gives 80.
// Past the last child the current position is returned, so the content stays where it is.
int TPDAUIEngineElementVScrollBar::SnapToStructure(int target) {
  ListBoxView list;
  if (OwnerListBox(list)) {
    int unit = list.itemHeight + parent->padding.inner;
    return unit > 0 ? unit * (target / unit) : target;
  }
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  if (box == nullptr) return target;
  int padTop = box->padding.top;
  for (int i = 0; i < box->children.count; i++)
    if (box->children.slots[i]->top - padTop >= target) return box->children.slots[i]->top - padTop;
  return position;
}

void TPDAUIEngineElementVScrollBar::OnMouseMove(int, int y, int, bool* handled, int, int) {
  if (effectiveMode == ScrollModeIscroll) {
    KineticMouseMove(y);
    if (handled != nullptr) *handled = true;
    return;
  }
  bool trackBar = effectiveMode == ScrollModeDefaultSimpleTrackBar;
  // The remaining modes have no thumb that can be dragged.
  if (effectiveMode != ScrollModeDefault && !trackBar) return;
  // An owner that emptied its content meanwhile leaves nothing to drag over.
  if (!thumbDragging || contentSize <= 0) return;
  // The track is measured from the full height, so the border and padding that InnerRect removes
  // when painting are taken off here.
  int frame = padding.top + padding.bottom + 2 * border[StateNormal].width;
  int trackLength, lead, thumbLength;
  if (trackBar) {
    int upRoom = upImage != nullptr ? ImageHeight(upImage) : width;
    int downRoom = downImage != nullptr ? ImageHeight(downImage) : width;
    trackLength = height - upRoom - downRoom - frame;
    lead = upRoom;
    thumbLength = static_cast<int>(ImageHeight(trackBackImage) * Scale());
  } else {
    trackLength = height - (upImage != nullptr ? width : 0) - (downImage != nullptr ? width : 0) - frame;
    lead = width;
    thumbLength = ThumbLength(trackLength);
  }
  // Pointer travel as a percentage of the thumb's free way; the test avoids a division by zero.
  // With track 260, thumb 86, lead 20 and a press offset of 40, moving to y 147 gives 87 * 100 /
  // 174 = 50. With a limit of 100 the position ends 50 beyond where it was at the press.
  int percent = trackLength == thumbLength ? 0 : (y - pressOffset - lead) * 100 / (trackLength - thumbLength);
  int target = positionAtPress + Limit() * percent / 100;
  position = smothScroll ? target : SnapToStructure(target);
  // The pointer may go beyond either end of the track, giving a target below 0 or above the limit.
  ClampPosition();
  if (handled != nullptr) *handled = true;
  RepaintOwner();
  PushToLinkedList();
}

void TPDAUIEngineElementVScrollBar::OnMouseWheel(int, int, int delta) {
  // A hidden bar does not scroll, nor does one whose page already covers the content.
  if (!visible || pageSize == 0 || pageSize >= contentSize) return;
  int amount;
  switch (effectiveMode) {
    case ScrollModeDefault:
    case ScrollModeImages:
    case ScrollModeDefaultSimpleTrackBar:
      // With the initial step of 10 one wheel event moves 20, and 30 in the iscroll mode. The
      // simple and simpleupdown modes ignore the wheel.
      amount = 2 * step;
      break;
    case ScrollModeIscroll:
      amount = 3 * step;
      break;
    default:
      return;
  }
  // The sign of delta picks the direction; its size is not used.
  if (delta < 0) {
    position -= amount;
    if (position < 0) position = 0;
  } else {
    position += amount;
    if (position > Limit()) position = Limit();
  }
  RepaintOwner();
  PushToLinkedList();
}

bool TPDAUIEngineElementVScrollBar::OnMouseUp(int x, int y, int, bool*) {
  int mode = effectiveMode;
  if (mode == ScrollModeIscroll) {
    KineticMouseUp(x, y);
    return false;
  }
  bool takesStylus = mode == ScrollModeDefault || mode == ScrollModeDefaultSimpleTrackBar ||
                     mode == ScrollModeSimpleUpDown || mode == ScrollModeImages;
  if (!takesStylus || contentSize <= 0 || Limit() <= 0) return false;
  // Clearing the arrow flags also ends the auto scroll, which runs while one of them is set.
  upPressed = downPressed = thumbDragging = false;
  pressOffset = 0;
  RepaintOwner();
  PushToLinkedList();
  return false;
}

bool TPDAUIEngineElementVScrollBar::OnLongPress(int, int, bool* handled) {
  if (handled != nullptr) *handled = false;
  return false;
}

// Keys 38 and 40 are the Windows codes for the up and down arrows. They move by step in any mode
// while the bar is enabled.
void TPDAUIEngineElementVScrollBar::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (enabled && (key == 38 || key == 40)) {
    position += key == 38 ? -step : step;
    if (key == 38 && position < 0) position = 0;
    if (key == 40 && position > Limit()) position = Limit();
    if (handled != nullptr) *handled = true;
    if (suppress != nullptr) *suppress = true;
    Invalidate();
    PushToLinkedList();
  }
  // The base class gets the key if it is still unhandled; an arrow consumed above has just set the
  // flag and is not passed on.
  if (handled != nullptr && !*handled) TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
}

// An element of another type contributes just its base part. Images are copied as pointers, so
// both bars show the same cached ones.
void TPDAUIEngineElementVScrollBar::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* bar = dynamic_cast<TPDAUIEngineElementVScrollBar*>(other);
  if (bar == nullptr) return;
  upImage = bar->upImage;
  upPressedImage = bar->upPressedImage;
  downImage = bar->downImage;
  downPressedImage = bar->downPressedImage;
  trackImage = bar->trackImage;
  upPressed = bar->upPressed;
  downPressed = bar->downPressed;
  thumbDragging = bar->thumbDragging;
  contentSize = bar->contentSize;
  pageSize = bar->pageSize;
  position = bar->position;
  step = bar->step;
  scrollTrackVisible = bar->scrollTrackVisible;
  autoScroll = bar->autoScroll;
  smothScroll = bar->smothScroll;
  forId = bar->forId;
  // The copy takes the resolved mode for both fields, so it keeps the look of its source and does
  // not count as auto any more.
  scrollMode = bar->effectiveMode;
  effectiveMode = bar->effectiveMode;
}

// Order and types must match the stream branch of Load exactly, because the stream carries no
// field names. The mode is written as chosen, not as resolved.
void TPDAUIEngineElementVScrollBar::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << scrollTrackVisible << static_cast<unsigned int>(timerInterval) << smothScroll << autoScroll
         << static_cast<char>(scrollMode) << forId.c_str();
  stream << autoScrollPixelsPerSecond << iscrollShadowMode << showFloating;
}

// Limits the value to the range: with content 150 and page 50, a value of 130 becomes 100. It
// neither repaints nor updates a linked list; that is left to the caller.
void TPDAUIEngineElementVScrollBar::SetScrollPosition(int value) {
  // Content shorter than its page has nowhere to scroll: the lower bound is applied last.
  position = std::max(0, std::min(value, contentSize - pageSize));
  // With a page of 0 the whole content would count as range, so the position is held at the top.
  if (pageSize == 0) position = 0;
}

// Takes coordinates relative to the bar. The plain modes test the bar's rectangle, with the right
// and bottom edges excluded.
bool TPDAUIEngineElementVScrollBar::IsPointOnBar(int x, int y) {
  if (!visible) return false;
  switch (effectiveMode) {
    case ScrollModeDefault:
    case ScrollModeSimple:
    case ScrollModeSimpleUpDown:
    case ScrollModeImages:
    case ScrollModeDefaultSimpleTrackBar:
      return 0 <= x && x < width && 0 <= y && y < height;
    case ScrollModeIscroll: {
      if (upLargeImage == nullptr) return false;
      float scale = Scale();
      // The buttons are aligned to the bar's right edge and may be wider than it. With a bar 10
      // wide and buttons of 40 at scale 1, x has to be above -30 and at most 10; the part left of
      // 0 counts only at the height of a button.
      if (!(width - ImageWidth(upLargeImage) * scale < x && x <= width)) return false;
      if (x >= 0) return true;
      // The large buttons reach left over the owner's content.
      if (y < ImageHeight(upLargeImage) * scale) return true;
      return downLargeImage != nullptr && y > height - ImageHeight(downLargeImage) * scale;
    }
    default:
      return false;
  }
}

// Called from Paint, it makes the linked list's bar the source of the numbers. If that bar is
// hidden, this one keeps its own.
void TPDAUIEngineElementVScrollBar::PullFromLinkedList() {
  ListBoxView list;
  if (!FindLinkedListBox(list) || !list.bar->visible) return;
  contentSize = list.bar->contentSize;
  pageSize = list.bar->pageSize;
  position = list.bar->position;
}

// Hands the numbers over after a change made here. Without it the next paint would pull the list's
// old position and undo the move. Unlike the pull, it also writes to a hidden bar.
void TPDAUIEngineElementVScrollBar::PushToLinkedList() {
  ListBoxView list;
  if (!FindLinkedListBox(list)) return;
  list.bar->pageSize = pageSize;
  list.bar->contentSize = contentSize;
  list.bar->position = position;
}
