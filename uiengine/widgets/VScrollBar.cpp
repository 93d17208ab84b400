// The scroll bar's construction, loading (attributes, images and the mode in force),
// geometry, owner and linked list box, copies and compiled record. Painting, input and the
// kinetic mode each have a file of their own beside this one (VScrollBarPaint.cpp,
// VScrollBarInput.cpp, VScrollBarKinetic.cpp).
#include "uiengine/widgets/VScrollBar.h"

#include <algorithm>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"

namespace {

const char* const kScrollModeWords[kScrollBarModeCount] = {
    "auto", "default", "simple", "simpleupdown", "iscroll", "images", "defaultSimpleTrackBar"};
const char* const kShadowWords[] = {"none", "black", "white"};

bool WordIndex(const DString& word, const char* const* words, int count, int32_t& value) {
  for (int i = 0; i < count; i++) {
    if (word.Strcmp(words[i]) != 0) continue;
    value = i;
    return true;
  }
  return false;
}

}  // namespace

bool TPDAUIEngineScrollModeFromWord(const DString& word, int32_t& mode) {
  return WordIndex(word, kScrollModeWords, kScrollBarModeCount, mode);
}

bool TPDAUIEngineShadowModeFromWord(const DString& word, int32_t& mode) {
  return WordIndex(word, kShadowWords, 3, mode);
}

void ReadScrollMargins(TPDAUIEngineXml* node, ScrollMarginRule rule, TPDAUIEngineMargins& margin) {
  float scale = CurrentLayoutScale();
  bool written = node->FindAttribute("scrollMargin") != nullptr;
  if (written && rule == ScrollMarginRule::MinusOneIsUnset)
    written = node->GetAttributeInt("scrollMargin", -1, 1.0f) != -1;
  if (written) {
    int all = static_cast<int>(node->GetAttributeInt("scrollMargin", 0, 1.0f) * scale);
    margin.top = margin.left = margin.right = margin.bottom = all;
  }
  margin.top = node->GetAttributeInt("scrollMarginTop", margin.top, scale);
  margin.left = node->GetAttributeInt("scrollMarginLeft", margin.left, scale);
  margin.right = node->GetAttributeInt("scrollMarginRight", margin.right, scale);
  margin.bottom = node->GetAttributeInt("scrollMarginBottom", margin.bottom, scale);
}

TPDAUIEngineElementVScrollBar::ListBoxQuery TPDAUIEngineElementVScrollBar::listBoxQuery = nullptr;

int TPDAUIEngineElementVScrollBar::ImageWidth(const TDibIG* image) {
  return image != nullptr ? image->Width() : 0;
}

int TPDAUIEngineElementVScrollBar::ImageHeight(const TDibIG* image) {
  return image != nullptr ? image->AbsHeight() : 0;
}

TDibIG* TPDAUIEngineElementVScrollBar::Pick(bool pressed, TDibIG* pressedImage, TDibIG* image) {
  return pressed && pressedImage != nullptr ? pressedImage : image;
}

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
  minimumWidth = 16;
  border[StateFocus].style = BorderSolid;
  border[StateFocus].width = 1;
}

TPDAUIEngineElementVScrollBar::~TPDAUIEngineElementVScrollBar() = default;

void TPDAUIEngineElementVScrollBar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                         TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                         TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    unsigned int interval = 0;
    char mode = 0;
    *stream >> scrollTrackVisible >> interval >> smothScroll >> autoScroll >> mode >> forId;
    timerInterval = static_cast<int32_t>(interval);
    scrollMode = mode;
    *stream >> autoScrollPixelsPerSecond >> iscrollShadowMode >> showFloating;
  } else if (node != nullptr) {
    scrollTrackVisible = node->GetAttributeBool("scrollTrackVisible", scrollTrackVisible);
    autoScroll = node->GetAttributeBool("autoScroll", autoScroll);
    TPDAUIEngineScrollModeFromWord(node->GetAttribute("scrollmode", "auto"), scrollMode);
    forId = node->GetAttribute("forId", "");
    autoScrollPixelsPerSecond = node->GetAttributeInt("autoScrollPixelsPerSecond", 60, 1.0f);
    TPDAUIEngineShadowModeFromWord(node->GetAttribute("iscrollShadowMode", "none"), iscrollShadowMode);
    showFloating = node->GetAttributeBool("showFloating", showFloating);
  }
  if (scrollMode == ScrollModeAuto) {
    bool touch = engine != nullptr && (engine->HasHardwareMouse() || engine->HasHardwareMouseTouchScreen());
    effectiveMode = touch ? ScrollModeSimpleUpDown : ScrollModeSimple;
  } else {
    // A mode outside the table (a compiled byte) draws nothing and takes no input.
    effectiveMode = scrollMode > 0 && scrollMode < kScrollBarModeCount ? scrollMode : ScrollModeAuto;
  }
  LoadImages();
}

void TPDAUIEngineElementVScrollBar::LoadImage(TDibIG*& target, const DString& name) {
  TPDAUIEngineResourceCache* cache = page != nullptr     ? &page->resources
                                     : engine != nullptr ? &engine->imageCache
                                                         : nullptr;
  target = cache != nullptr && name.Length() > 0 ? cache->GetImage(name, false, false) : nullptr;
}

// Each mode takes the skin's common images it draws, its background and its width.
void TPDAUIEngineElementVScrollBar::LoadImages() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  if (skin == nullptr || effectiveMode == ScrollModeAuto) return;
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
  if (thumb && mode != ScrollModeIscroll) {
    LoadImage(trackHeaderImage, skin->commonScrollTrackHeader);
    LoadImage(trackFooterImage, skin->commonScrollTrackFooter);
  }
  switch (mode) {
    case ScrollModeDefault:
    case ScrollModeDefaultSimpleTrackBar:
      background[StateNormal].Parse(DString("!") + skin->commonScrollBackground, cache);
      LoadImage(innerImage, skin->commonScrollInner);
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
      minimumWidth += ImageWidth(trackSimpleImage);
      isFocusable = true;
      break;
    case ScrollModeIscroll:
      background[StateNormal].kind = BackgroundNone;
      LoadImage(shadowImage, skin->commonScrollTransparentVerticalBorder);
      // A one-pixel track is a marker for "no strip".
      if (trackImage != nullptr) minimumWidth = ImageWidth(trackImage) == 1 ? 0 : ImageWidth(trackImage);
      isFocusable = true;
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

void TPDAUIEngineElementVScrollBar::RepaintOwner() {
  if (parent != nullptr) parent->Invalidate();
}

TPDAUIEngineElementPage* TPDAUIEngineElementVScrollBar::OwnerPage() {
  return GetPage();
}

bool TPDAUIEngineElementVScrollBar::OwnerListBox(ListBoxView& view) {
  return listBoxQuery != nullptr && parent != nullptr && listBoxQuery(parent, view);
}

bool TPDAUIEngineElementVScrollBar::FindLinkedListBox(ListBoxView& view) {
  TPDAUIEngineElementPage* owner = GetPage();
  if (forId.Length() == 0 || owner == nullptr || listBoxQuery == nullptr) return false;
  TPDAUIEngineElement* element = owner->FindElementById(forId, false);
  return element != nullptr && listBoxQuery(element, view) && view.bar != nullptr && view.bar != this;
}

TRectIG TPDAUIEngineElementVScrollBar::InnerRect(const TRectIG& outer) const {
  int b = border[StateNormal].width;
  return TRectIG(outer.left + b + padding.left, outer.top + b + padding.top + padding.inner,
                 outer.right - b - padding.right, outer.bottom - b - padding.bottom - padding.inner);
}

int TPDAUIEngineElementVScrollBar::ThumbLength(int trackLength) const {
  float proportional = static_cast<float>(pageSize * trackLength / contentSize);
  float least = 20.0f * Scale();
  return static_cast<int>(least > proportional ? least : proportional);
}

TRectIG TPDAUIEngineElementVScrollBar::GetScreenRect() {
  // The owner moves its children up by the position; the bar stays where it is.
  TRectIG rect = TPDAUIEngineElement::GetScreenRect();
  rect.Offset(0, position);
  return rect;
}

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
  scrollMode = bar->effectiveMode;
  effectiveMode = bar->effectiveMode;
}

void TPDAUIEngineElementVScrollBar::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << scrollTrackVisible << static_cast<unsigned int>(timerInterval) << smothScroll << autoScroll
         << static_cast<char>(scrollMode) << forId.c_str();
  stream << autoScrollPixelsPerSecond << iscrollShadowMode << showFloating;
}

void TPDAUIEngineElementVScrollBar::SetScrollPosition(int value) {
  // Content shorter than its page has nowhere to scroll: the lower bound is applied last.
  position = std::max(0, std::min(value, contentSize - pageSize));
  if (pageSize == 0) position = 0;
}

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

void TPDAUIEngineElementVScrollBar::PullFromLinkedList() {
  ListBoxView list;
  if (!FindLinkedListBox(list) || !list.bar->visible) return;
  contentSize = list.bar->contentSize;
  pageSize = list.bar->pageSize;
  position = list.bar->position;
}

void TPDAUIEngineElementVScrollBar::PushToLinkedList() {
  ListBoxView list;
  if (!FindLinkedListBox(list)) return;
  list.bar->pageSize = pageSize;
  list.bar->contentSize = contentSize;
  list.bar->position = position;
}
