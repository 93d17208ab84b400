/*
 * Works out where the items of a column, a grid or a horizontal row lie, how high a row is and
 * when the scroll bar appears. Load takes the look from XML or a compiled stream, SetBounds
 * derives itemHeight and the bar's sizes from it, and ScrollToItem relies on those results, so it
 * belongs after a layout. Columns and grids count visible rows only, while the horizontal row goes
 * by plain index. Counting visible rows means a pass over the items, which a vouch from the caller
 * can save. Products of row numbers and pitch are computed as double and brought back through
 * Saturate.
 */
#include "uiengine/widgets/ListBox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr TColorIG kBrown = TColorIG::FromRGB(165, 42, 42);

// Row metrics from a skin or a compiled page stay within what a screen could use, and
// computed places stop well inside the int range, so that sums of them stay countable.
constexpr int kMaxRowMetric = 1 << 16;
// A saturated place, 1073741824, plus a row metric of at most 65536 still fits in an int.
constexpr double kFarAway = 1 << 30;

// Negative metrics are let through down to the same bound, so code that divides by sums of them
// has to test for zero and below.
void Limit(int32_t& value) {
  value = std::max(-kMaxRowMetric, std::min(value, kMaxRowMetric));
}

// Lets the scroll bar code recognise a list without knowing this class. The view receives a
// pointer to the list's own bar, which is valid only while the list lives.
bool QueryListBox(TPDAUIEngineElement* element, TPDAUIEngineElementVScrollBar::ListBoxView& view) {
  auto* list = dynamic_cast<TPDAUIEngineElementListBox*>(element);
  if (list == nullptr) return false;
  view.bar = &list->scrollBar;
  view.itemHeight = list->itemHeight;
  return true;
}

// Only the plain state differs between the two sets of backgrounds, so it alone is a parameter.
void SetColorBackgrounds(TPDAUIEngineBackground (&backgrounds)[kListItemStateCount], TColorIG first) {
  const TColorIG colors[kListItemStateCount] = {first, TColoresIG::F_Black, kBrown, kBrown, kBrown};
  for (int i = 0; i < kListItemStateCount; i++) {
    backgrounds[i].kind = BackgroundColor;
    backgrounds[i].color = colors[i];
  }
}

const TPDAUIEngineSkinSettings* Skin() {
  return TPDAUIEngineSkinSettings::Current;
}

// The counterpart of WriteColor: the value travels as an unsigned long and is narrowed to its 32
// bits here.
void ReadColor(TFicheroKDX& stream, TColorIG& color) {
  unsigned long value = 0;
  stream >> value;
  color = TColorIG(static_cast<uint32_t>(value));
}

void WriteColor(TFicheroKDX& stream, TColorIG color) {
  stream << static_cast<unsigned long>(color.Value());
}

}  // namespace

// Sets the look that holds when neither XML nor a compiled stream says otherwise; LoadAttributes
// passes many of these values on as the defaults of its attributes.
TPDAUIEngineElementListBox::TPDAUIEngineElementListBox()
    : items(10, 10),
      itemHeight(22),
      itemWidth(80),
      indentStep(22),
      checkBoxSize(22),
      selectedIndex(-1),
      minimumItemHeight(0),
      minimumItemWidth(0),
      scrollBarCaptured(false),
      showDescription(false),
      showLabelMultilines(-1),
      showImage(true),
      showCheckBox(false),
      showHorizontal(false),
      showLabel(true),
      showCheckBoxAtRight(false),
      checkBoxImage(nullptr),
      checkMarkImage(nullptr),
      moreItemsImage(nullptr),
      customPaint(false),
      raiseCommandOnMouseDown(true),
      focusSelectedItemAlways(true),
      raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey(false),
      customItemPainter(nullptr),
      customItemPainterContext(nullptr),
      listScale(0.0f),
      descriptionFont(font) {
  tag = "listbox";
  itemForeground[ItemStateItem] = TColoresIG::F_Black;
  // Starts after the plain state, which was given black just above.
  for (int i = ItemStateFocus; i < kListItemStateCount; i++) itemForeground[i] = TColoresIG::F_White;
  for (TColorIG& color : itemDescriptionForeground) color = TColoresIG::F_Gray;
  SetColorBackgrounds(itemBackground, TColoresIG::F_Black);
  SetColorBackgrounds(itemBackgroundH, TColoresIG::F_White);
  border[StateNormal].style = BorderNone;
  border[StateFocus].style = BorderNone;
  background[StateNormal].kind = BackgroundColor;
  background[StateNormal].color = TColoresIG::F_White;
  align = AlignAuto;
  if (Skin() != nullptr) onCommandSound = Skin()->soundClick;
  isFocusable = true;
  scrollBar.autoScroll = true;
  // With smooth scrolling off, SetBounds makes the bar's step one line of rows.
  scrollBar.smothScroll = false;
  // One static pointer for all scroll bars; each list stores the same function in it.
  TPDAUIEngineElementVScrollBar::listBoxQuery = &QueryListBox;
}

TPDAUIEngineElementListBox::~TPDAUIEngineElementListBox() {
  items.Vacia(true);
  customItemPainter = nullptr;
}

// The clamp has to come before the cast, because converting a double outside the int range is
// undefined; so is converting NaN, which becomes 0. For example 3e9 gives 1073741824.
int TPDAUIEngineElementListBox::Saturate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::max(-kFarAway, std::min(value, kFarAway)));
}

// ---- loading ----

void TPDAUIEngineElementListBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                      TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                      TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    ReadCompiledTail(*stream);
  } else if (node != nullptr) {
    LoadAttributes(node);
  } else {
    // A list made in code still needs its bar tied to engine and page; in the other two cases
    // ReadCompiledTail and LoadAttributes do it.
    scrollBar.Load(engine, page, this, nullptr, nullptr);
  }
  // Runs after all three ways of loading, so the geometry below can add these metrics without
  // overflow wherever they came from.
  for (int32_t* metric : {&itemWidth, &minimumItemHeight, &minimumItemWidth, &itemPadding.left,
                          &itemPadding.top, &itemPadding.right, &itemPadding.bottom, &itemPadding.inner,
                          &itemMargin.left, &itemMargin.top, &itemMargin.right, &itemMargin.bottom})
    Limit(*metric);
  ResolveCommonImages();
  // Skipped while a skin is being compiled: SaveCompiled would otherwise write the theme's colours
  // into the page in place of the skin's.
  if (engine != nullptr && !engine->skinCompilingMode) ApplyThemeToItemColours();
}

// The rows' colours follow the theme as the element's own do: a night theme that darkens
// the list's face must lighten the texts on it too.
void TPDAUIEngineElementListBox::ApplyThemeToItemColours() {
  if (TPDAUIEngineSkinSettings::Current == nullptr) return;
  TPDAUIEngineTheme& theme = TPDAUIEngineSkinSettings::Current->firstTheme;
  DString pageName = page != nullptr ? page->name : DString();
  for (TColorIG& colour : itemForeground) theme.ReplaceColor(pageName, colour);
  for (TColorIG& colour : itemDescriptionForeground) theme.ReplaceColor(pageName, colour);
  for (TPDAUIEngineBorder& border : itemBorder) theme.ReplaceColor(pageName, border.color);
  // Image and other backgrounds have no colour of their own to exchange, so only plain colour ones
  // are looked at.
  for (TPDAUIEngineBackground* backgrounds : {itemBackground, itemBackgroundH})
    for (int i = 0; i < kListItemStateCount; i++)
      if (backgrounds[i].kind == BackgroundColor) theme.ReplaceColor(pageName, backgrounds[i].color);
}

void TPDAUIEngineElementListBox::LoadAttributes(TPDAUIEngineXml* node) {
  float skinScale = CurrentLayoutScale();
  listScale = node->GetAttributeFloat("listScale", listScale);
  // The list's own scale counts only on skins scaled up to 1.5: skin 1 with listScale 1.25 gives
  // 1.25, skin 2 gives 2. In the second case listScale is then set to 0, which also switches off
  // the font correction at the end.
  float scale = listScale != 0.0f && skinScale <= 1.5f ? listScale : skinScale;
  if (skinScale > 1.5f) listScale = 0.0f;
  LoadItemDecorations(node);
  scrollBar.scrollTrackVisible = node->GetAttributeBool("scrollTrackVisible", scrollBar.scrollTrackVisible);
  showDescription = node->GetAttributeBool("showDescription", showDescription);
  showCheckBox = node->GetAttributeBool("showCheckBox", showCheckBox);
  showImage = node->GetAttributeBool("showImage", showImage);
  showLabel = node->GetAttributeBool("showLabel", showLabel);
  showLabelMultilines = node->GetAttributeInt("showLabelMultilines", showLabelMultilines, 1.0f);
  // The attributes are written into the bar before its Load, which runs next.
  LoadScrollBarAttributes(node);
  scrollBar.Load(engine, page, this, nullptr, nullptr);
  LoadItemMetrics(node, scale);
  // The size already contains the skin's scale, so that is divided out before the list's own goes
  // in: 20 at skin scale 1.25 with listScale 1.5 gives 24.
  if (listScale > 0.0f) font.size = Saturate(static_cast<double>(font.size) / skinScale * listScale);
  LoadDescriptionFont(node);
}

void TPDAUIEngineElementListBox::LoadItemDecorations(TPDAUIEngineXml* node) {
  // The names must stand in the order of the item states, because one index serves both arrays.
  static const char* const kForegrounds[kListItemStateCount] = {
      "foregroundItem", "foregroundItemFocus", "foregroundItemHover", "foregroundItemPressed",
      "foregroundItemDisabled"};
  for (int i = 0; i < kListItemStateCount; i++)
    itemForeground[i].DecodeFromString(node->GetAttribute(kForegrounds[i], "").c_str());
  // Descriptions have no pressed state, so the disabled entry is at 3 here and at 4 in the list
  // above; the two indices cannot be exchanged.
  static const char* const kDescriptions[kListDescriptionStateCount] = {
      "foregroundItemDescription", "foregroundItemFocusDescription", "foregroundItemHoverDescription",
      "foregroundItemDisabledDescription"};
  for (int i = 0; i < kListDescriptionStateCount; i++)
    itemDescriptionForeground[i].DecodeFromString(node->GetAttribute(kDescriptions[i], "").c_str());

  // Without a page there is no cache to offer, and Parse receives null.
  TPDAUIEngineResourceCache* cache = page != nullptr ? &page->resources : nullptr;
  const struct {
    const char* name;
    TPDAUIEngineBackground* record;
  } backgrounds[] = {
      {"backgroundItem", &itemBackground[ItemStateItem]},
      {"backgroundItemH", &itemBackgroundH[ItemStateItem]},
      {"backgroundItemFocusH", &itemBackgroundH[ItemStateFocus]},
      {"backgroundItemHoverH", &itemBackgroundH[ItemStateHover]},
      {"backgroundItemPressedH", &itemBackgroundH[ItemStatePressed]},
      {"backgroundItemDisabledH", &itemBackgroundH[ItemStateDisabled]},
      {"backgroundItemFocus", &itemBackground[ItemStateFocus]},
      {"backgroundItemHover", &itemBackground[ItemStateHover]},
      {"backgroundItemPressed", &itemBackground[ItemStatePressed]},
      {"backgroundItemDisabled", &itemBackground[ItemStateDisabled]},
  };
  for (const auto& entry : backgrounds) entry.record->Parse(node->GetAttribute(entry.name, ""), cache);
  static const char* const kBorders[kListItemStateCount] = {
      "borderItem", "borderItemFocus", "borderItemHover", "borderItemPressed", "borderItemDisabled"};
  for (int i = 0; i < kListItemStateCount; i++) itemBorder[i].Parse(node->GetAttribute(kBorders[i], ""));
}

void TPDAUIEngineElementListBox::LoadScrollBarAttributes(TPDAUIEngineXml* node) {
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  bar.autoScroll = node->GetAttributeBool("autoScroll", bar.autoScroll);
  bar.smothScroll = node->GetAttributeBool("smothScroll", bar.smothScroll);
  // Lasts only with smothScroll on: otherwise SetBounds replaces it with the line pitch.
  bar.step = node->GetAttributeInt("smallStep", bar.step, 1.0f);
  bar.autoScrollPixelsPerSecond =
      node->GetAttributeInt("autoScrollPixelsPerSecond", bar.autoScrollPixelsPerSecond, 1.0f);
  bar.showFloating = node->GetAttributeBool("showScrollBarFloating", bar.showFloating);
  ReadScrollMargins(node, ScrollMarginRule::AnyWrittenValue, bar.margin);
  TPDAUIEngineShadowModeFromWord(node->GetAttribute("iscrollShadowMode", "none"), bar.iscrollShadowMode);
  // The current value is offered as the default, so a missing attribute leaves the command as it
  // is.
  onSelectedIndexChangedCommand =
      node->GetAttribute("onSelectedIndexChangedCommand", onSelectedIndexChangedCommand.c_str());
  onSelectedCheckedUncheckedCommand =
      node->GetAttribute("onSelectedCheckedUncheckedCommand", onSelectedCheckedUncheckedCommand.c_str());
  TPDAUIEngineScrollModeFromWord(node->GetAttribute("scrollmode", "auto"), bar.scrollMode);
}

void TPDAUIEngineElementListBox::LoadItemMetrics(TPDAUIEngineXml* node, float scale) {
  // The common value goes to all five sides first, and the single attributes below then override
  // it. With a scale of 1.5, paddingItem 4 sets 6 everywhere, and paddingItemLeft changes the left
  // alone. In the opposite order the common value would wipe out the single ones.
  if (node->FindAttribute("paddingItem") != nullptr) {
    int all = Saturate(static_cast<double>(node->GetAttributeInt("paddingItem", 0, 1.0f)) * scale);
    itemPadding.left = itemPadding.top = itemPadding.right = itemPadding.bottom = itemPadding.inner = all;
  }
  itemPadding.top = node->GetAttributeInt("paddingItemTop", itemPadding.top, scale);
  itemPadding.left = node->GetAttributeInt("paddingItemLeft", itemPadding.left, scale);
  itemPadding.right = node->GetAttributeInt("paddingItemRight", itemPadding.right, scale);
  itemPadding.bottom = node->GetAttributeInt("paddingItemBottom", itemPadding.bottom, scale);
  itemPadding.inner = node->GetAttributeInt("paddingItemInner", itemPadding.inner, scale);
  // Follows the same order as the padding, but leaves itemMargin.inner alone.
  if (node->FindAttribute("marginItem") != nullptr) {
    int all = Saturate(static_cast<double>(node->GetAttributeInt("marginItem", 0, 1.0f)) * scale);
    itemMargin.left = itemMargin.top = itemMargin.right = itemMargin.bottom = all;
  }
  itemMargin.top = node->GetAttributeInt("marginItemTop", itemMargin.top, scale);
  itemMargin.left = node->GetAttributeInt("marginItemLeft", itemMargin.left, scale);
  itemMargin.right = node->GetAttributeInt("marginItemRight", itemMargin.right, scale);
  itemMargin.bottom = node->GetAttributeInt("marginItemBottom", itemMargin.bottom, scale);
  raiseCommandOnMouseDown = node->GetAttributeBool("raiseCommandOnMouseDown", raiseCommandOnMouseDown);
  minimumItemHeight = node->GetAttributeInt("minimumItemHeight", minimumItemHeight, scale);
  minimumItemWidth = node->GetAttributeInt("minimumItemWidth", minimumItemWidth, scale);
  focusSelectedItemAlways = node->GetAttributeBool("focusSelectedItemAlways", focusSelectedItemAlways);
  raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey =
      node->GetAttributeBool("raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey",
                             raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey);
  showHorizontal = node->GetAttributeBool("showHorizontal", showHorizontal);
  showCheckBoxAtRight = node->GetAttributeBool("showCheckBoxAtRight", showCheckBoxAtRight);
  itemWidth = node->GetAttributeInt("itemWidth", itemWidth, scale);
}

// The description keeps the skin font's name: "fontName" is not read for it.
void TPDAUIEngineElementListBox::LoadDescriptionFont(TPDAUIEngineXml* node) {
  TPDAUIEngineFontDescriptor& f = descriptionFont;
  f.bold = node->GetAttributeBool("fontItemDescriptionBold", f.bold);
  f.italic = node->GetAttributeBool("fontItemDescriptionItalic", f.italic);
  f.underline = node->GetAttributeBool("fontItemDescriptionUnderline", f.underline);
  f.upperCase = node->GetAttributeBool("fontItemDescriptionUpperCase", f.upperCase);
  f.lowerCase = node->GetAttributeBool("fontItemDescriptionLowerCase", f.lowerCase);
  f.simplifyCharacters = node->GetAttributeBool("fontSimplifyCharacters", f.simplifyCharacters);
  f.bordered = node->GetAttributeBool("fontItemDescriptionBordered", f.bordered);
  f.shadowed = node->GetAttributeBool("fontItemDescriptionShadowed", f.shadowed);
  f.paddingEllipsis = static_cast<int16_t>(
      node->GetAttributeInt("fontItemDescriptionPaddingEllipsis", f.paddingEllipsis, 1.0f));
  // Follows the skin's scale, not listScale, which changes only the list's main font.
  f.size = node->GetAttributeInt("fontItemDescriptionSize", f.size, CurrentLayoutScale());
  if (const TPDAUIEngineSkinSettings* skin = Skin()) {
    // The increments are added after scaling, and a right-to-left skin gets both: 12 with
    // increments 2 and 1 ends as 15.
    f.size += skin->fontSizeIncrement;
    if (skin->rtl) f.size += skin->fontSizeIncrementRTL;
  }
}

// Reads by position what SaveCompiled wrote after the base element's part. A field added, dropped
// or moved in one of the two must change in the other, and pages compiled before that no longer
// fit.
void TPDAUIEngineElementListBox::ReadCompiledTail(TFicheroKDX& stream) {
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  stream >> selectedIndex >> customPaint >> showDescription >> showCheckBox >> showImage >> showLabel >>
      showLabelMultilines >> showHorizontal >> showCheckBoxAtRight >> itemWidth;
  for (TColorIG& color : itemForeground) ReadColor(stream, color);
  for (TPDAUIEngineBackground& record : itemBackground) record.ReadCompiled(stream);
  for (TPDAUIEngineBackground& record : itemBackgroundH) record.ReadCompiled(stream);
  for (TPDAUIEngineBorder& record : itemBorder) record.ReadCompiled(stream);
  for (TColorIG& color : itemDescriptionForeground) ReadColor(stream, color);
  stream >> onSelectedIndexChangedCommand >> onSelectedCheckedUncheckedCommand >> bar.scrollTrackVisible;
  // SaveCompiled writes the interval as unsigned, so it is read that way and then cast back; the
  // scroll mode below goes through a char for the same reason.
  unsigned int interval = 0;
  stream >> interval;
  bar.timerInterval = static_cast<int32_t>(interval);
  stream >> bar.smothScroll >> bar.step >> bar.autoScrollPixelsPerSecond >> bar.iscrollShadowMode >>
      bar.autoScroll >> bar.showFloating;
  bar.margin.ReadCompiled(stream);
  char mode = 0;
  stream >> raiseCommandOnMouseDown >> mode;
  bar.scrollMode = mode;
  itemPadding.ReadCompiled(stream);
  itemMargin.ReadCompiled(stream);
  stream >> minimumItemHeight >> minimumItemWidth >> focusSelectedItemAlways >>
      raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey >> listScale;
  // Needs the listScale read just before, so it cannot move further up.
  ApplyCompiledScale();
  descriptionFont.ReadCompiled(stream);
}

// Compiled pages hold the skin's own pixels; rows follow the list's own scale when it has one.
void TPDAUIEngineElementListBox::ApplyCompiledScale() {
  float skinScale = CurrentLayoutScale();
  // From the skin's pixels to the screen's: 80 at a scale of 1.5 becomes 120. These three are
  // scaled whether or not the list has a scale of its own.
  itemWidth = static_cast<int>(itemWidth * skinScale);
  minimumItemHeight = static_cast<int>(minimumItemHeight * skinScale);
  minimumItemWidth = static_cast<int>(minimumItemWidth * skinScale);
  // The stream brings only the names of the images; the page's cache supplies the images
  // themselves.
  if (page != nullptr) {
    for (TPDAUIEngineBackground* set : {itemBackground, itemBackgroundH})
      for (int i = 0; i < kListItemStateCount; i++)
        if (set[i].imageName.Length() > 0)
          set[i].image = page->resources.GetImage(set[i].imageName, false, false);
  }
  scrollBar.Load(engine, page, this, nullptr, nullptr);
  // The same limit as in LoadAttributes: on skins scaled beyond 1.5 the list's own scale is
  // dropped, and the values stay as they are.
  if (skinScale > 1.5f) {
    listScale = 0.0f;
    return;
  }
  if (listScale <= 0.0f) return;
  // Divides the skin's scale out and multiplies the list's in, cutting to whole pixels.
  auto rescale = [&](int32_t& value) {
    value = Saturate(static_cast<double>(value) / skinScale * listScale);
  };
  rescale(font.size);
  for (int32_t* value :
       {&itemPadding.left, &itemPadding.top, &itemPadding.right, &itemPadding.bottom, &itemPadding.inner,
        &itemMargin.left, &itemMargin.top, &itemMargin.right, &itemMargin.bottom, &itemMargin.inner})
    rescale(*value);
  // The half rounds to the nearest pixel. A height of 23 at skin scale 1.25 was cut to 28 above;
  // with listScale 1.5 that gives 33.6 and so 34, where cutting would give 33.
  minimumItemHeight = Saturate(static_cast<double>(minimumItemHeight) / skinScale * listScale + 0.5);
}

void TPDAUIEngineElementListBox::ResolveCommonImages() {
  const TPDAUIEngineSkinSettings* skin = Skin();
  if (skin == nullptr) return;
  // The tests for null keep an image that was set earlier, so only the missing ones are looked up.
  if (checkMarkImage == nullptr) checkMarkImage = widgets::PageImage(page, skin->commonCheck);
  if (checkBoxImage == nullptr) checkBoxImage = widgets::PageImage(page, skin->commonCheckBox);
  if (moreItemsImage == nullptr) moreItemsImage = widgets::PageImage(page, skin->commonMoreItems);
  // The box is as wide as its image, scaled: 24 pixels at 1.5 give 36. Without an image the size
  // stays as it was.
  if (checkBoxImage != nullptr)
    checkBoxSize = static_cast<int>(checkBoxImage->Width() * CurrentLayoutScale());
}

// The order is the file format. ReadCompiledTail reads the same sequence, and the casts here fix
// the width of each value in the stream.
void TPDAUIEngineElementListBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  stream << selectedIndex << customPaint << showDescription << showCheckBox << showImage << showLabel
         << showLabelMultilines << showHorizontal << showCheckBoxAtRight << itemWidth;
  for (TColorIG color : itemForeground) WriteColor(stream, color);
  for (const TPDAUIEngineBackground& record : itemBackground) record.WriteCompiled(stream);
  for (const TPDAUIEngineBackground& record : itemBackgroundH) record.WriteCompiled(stream);
  for (const TPDAUIEngineBorder& record : itemBorder) record.WriteCompiled(stream);
  for (TColorIG color : itemDescriptionForeground) WriteColor(stream, color);
  stream << onSelectedIndexChangedCommand.c_str() << onSelectedCheckedUncheckedCommand.c_str()
         << bar.scrollTrackVisible << static_cast<unsigned int>(bar.timerInterval) << bar.smothScroll
         << bar.step << bar.autoScrollPixelsPerSecond << bar.iscrollShadowMode << bar.autoScroll
         << bar.showFloating;
  bar.margin.WriteCompiled(stream);
  stream << raiseCommandOnMouseDown << static_cast<char>(bar.scrollMode);
  itemPadding.WriteCompiled(stream);
  itemMargin.WriteCompiled(stream);
  stream << minimumItemHeight << minimumItemWidth << focusSelectedItemAlways
         << raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey << listScale;
  descriptionFont.WriteCompiled(stream);
}

// ---- geometry ----

TRectIG TPDAUIEngineElementListBox::InnerRect(const TRectIG& outer) const {
  // Uses the normal state's border in every state, so the rows do not shift when the list gains or
  // loses the focus.
  const TPDAUIEngineBorder& b = border[StateNormal];
  return TRectIG(outer.left + b.GetLeftWidth() + padding.left, outer.top + b.GetTopWidth() + padding.top,
                 outer.right - b.GetRightWidth() - padding.right,
                 outer.bottom - b.GetBottomWidth() - padding.bottom);
}

// The result is at least 1, so callers may divide by it. With 240 inside, a bar of 10, cells of at
// least 70 and a gap of 4, 230 / 74 gives 3 columns.
int TPDAUIEngineElementListBox::ColumnCount(int innerWidth, int barWidth) const {
  if (!IsGrid()) return 1;
  int cell = minimumItemWidth + padding.inner;
  // Negative metrics can pass the limits, and a zero or negative cell width would spoil the
  // division below.
  if (cell <= 0) return 1;
  double columns = std::floor(static_cast<double>(innerWidth - barWidth) / cell);
  return columns < 1.0 ? 1 : static_cast<int>(std::min(columns, 1e6));
}

TRectIG TPDAUIEngineElementListBox::RowRect(const TRectIG& inner, int columns, int cellWidth, int v,
                                            bool painting) const {
  int line = v / columns;
  int column = v % columns;
  TRectIG row;
  row.left = inner.left + column * (cellWidth + padding.inner) + itemMargin.left;
  // Line times pitch can exceed an int in a very long list, so the sum is made in double and
  // saturated.
  row.top = Saturate(static_cast<double>(line) * LinePitch() + inner.top - ScrollPosition() + itemMargin.top);
  // For painting, the right margin is left free; otherwise the rectangle runs on by that margin.
  row.right = row.left + cellWidth - (painting ? itemMargin.right : 0);
  row.bottom = row.top + itemHeight - itemMargin.top - itemMargin.bottom;
  return row;
}

// Hidden rows keep their slot in the horizontal row.
TRectIG TPDAUIEngineElementListBox::HorizontalRowRect(const TRectIG& inner, int index) const {
  TRectIG row;
  // Goes by the plain index, so hidden rows before this one still push it along.
  row.left =
      Saturate(static_cast<double>(index) * (itemWidth + padding.inner) + inner.left + itemMargin.left);
  row.right = row.left + itemWidth - itemMargin.left - itemMargin.right;
  row.top = inner.top + itemMargin.top;
  row.bottom = inner.bottom - itemMargin.bottom;
  return row;
}

// The inner rectangle in the list box's own coordinates.
TRectIG TPDAUIEngineElementListBox::TapInner() const {
  return InnerRect(TRectIG(0, 0, width, height));
}

int TPDAUIEngineElementListBox::TapCellWidth(int columns) const {
  // A hidden bar takes no room. With 240 inside, 3 columns, a gap of 4 and a bar of 10, a cell is
  // (240 - 8 - 10) / 3 = 74 wide.
  int bar = scrollBar.visible ? scrollBar.width : 0;
  return (TapInner().Width() - (columns - 1) * padding.inner - bar) / columns;
}

bool TPDAUIEngineElementListBox::IsVisibleRow(int index) {
  // The bounds are tested before the row is read, so -1 for "none selected" simply answers false,
  // here and in IsSelectable.
  return index >= 0 && index < items.count && items[index].visible;
}

bool TPDAUIEngineElementListBox::IsSelectable(int index) {
  return IsVisibleRow(index) && items[index].enabled;
}

int TPDAUIEngineElementListBox::GetVisibleItemCount() {
  return CountVisibleRows(INT_MAX);
}

// Visible rows counted up to `enough`: past it the caller's answer no longer changes, and
// the count reads a flag of every row it passes.
int TPDAUIEngineElementListBox::CountVisibleRows(int enough) const {
  // With a valid vouch, the count is known without reading any row.
  if (VouchedAllRowsVisible()) return std::min(items.count, enough);
  int n = 0;
  for (int i = 0; i < items.count && n < enough; i++) n += items[i].visible ? 1 : 0;
  return n;
}

// Turns an index into a place among the visible rows, or -1 for a hidden row or an index out of
// range. With row 1 hidden, index 3 is at position 2.
int TPDAUIEngineElementListBox::GetVisiblePosition(int index) {
  if (!IsVisibleRow(index)) return -1;
  if (VouchedAllRowsVisible()) return index;
  int v = 0;
  for (int i = 0; i < index; i++) v += items[i].visible ? 1 : 0;
  return v;
}

// Records the caller's word that all rows are visible; the rows themselves are not checked. The
// word is tied to the storage, the count and the first and last slot, and must stay true for as
// long as these do, since a flag changed inside a row leaves them as they are.
void TPDAUIEngineElementListBox::VouchAllRowsVisible() {
  vouchedSlots_ = items.slots;
  vouchedCount_ = items.count;
  vouchedFirst_ = items.count > 0 ? items.slots[0] : nullptr;
  vouchedLast_ = items.count > 0 ? items.slots[items.count - 1] : nullptr;
}

bool TPDAUIEngineElementListBox::VouchedAllRowsVisible() const {
  // A null pointer means there is no vouch; any difference in storage or count ends it.
  if (vouchedSlots_ == nullptr || items.slots != vouchedSlots_ || items.count != vouchedCount_) return false;
  return items.count == 0 ||
         (items.slots[0] == vouchedFirst_ && items.slots[items.count - 1] == vouchedLast_);
}

void TPDAUIEngineElementListBox::SetBounds(int newLeft, int newTop, int newWidth, int newHeight) {
  // First, because everything below works from the new width and height.
  TPDAUIEngineElement::SetBounds(newLeft, newTop, newWidth, newHeight);
  const TPDAUIEngineBorder& b = border[StateNormal];
  if (showHorizontal) {
    // The horizontal row has no bar. Its items take the full inner height, or minimumHeight if
    // that is more.
    scrollBar.visible = false;
    itemHeight =
        std::max(height - b.GetTopWidth() - b.GetBottomWidth() - padding.top - padding.bottom, minimumHeight);
    Limit(itemHeight);
    return;
  }
  int textHeight = widgets::MeasureText(*this, "A", 100, 0).cy;
  // One line of text, or two with the description, plus margins, padding and 2 pixels: text 16,
  // margins of 1 and paddings of 2 give 40 with a description. A larger minimumItemHeight wins.
  itemHeight = std::max(minimumItemHeight, itemMargin.top + textHeight * (showDescription ? 2 : 1) +
                                               itemMargin.bottom + itemPadding.bottom + itemPadding.top + 2);
  Limit(itemHeight);
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  bar.SetBounds(width - bar.minimumWidth - b.GetRightWidth() - bar.margin.right,
                bar.margin.top + padding.top + b.GetTopWidth(), bar.minimumWidth,
                height - bar.margin.top - padding.top - b.GetBottomWidth() - b.GetTopWidth() -
                    bar.margin.bottom - padding.bottom);
  bar.pageSize = height - b.GetBottomWidth() - b.GetTopWidth() - padding.bottom - padding.top;
  int lines = GetVisibleItemCount();
  allRowsVisible_ = lines == items.count;
  laidOutCount_ = items.count;
  laidOutSlots_ = items.slots;
  if (IsGrid()) {
    // The bar takes a column's room only when the cells do not fit without it; the bar of
    // an earlier size must not decide, or a grid that fits scrolls and loses a column.
    int count = lines;
    int columns = ColumnCount(TapInner().Width(), 0);
    // Rounds up, so a last line that is only partly filled counts: 10 rows in 3 columns make 4
    // lines.
    lines = (count + columns - 1) / columns;
    if (static_cast<double>(lines) * LinePitch() > bar.pageSize) {
      // With the bar in place there may be one column fewer, and so more lines than were counted
      // before.
      columns = ColumnCount(TapInner().Width(), bar.width);
      lines = (count + columns - 1) / columns;
    }
  }
  bar.contentSize = Saturate(static_cast<double>(lines) * LinePitch());
  if (!bar.smothScroll) bar.step = LinePitch();
  // The test against 0 matters in a box smaller than its frame: there pageSize is negative, and an
  // empty list would otherwise show a bar.
  bar.visible = bar.contentSize > 0 && bar.contentSize > bar.pageSize;
}

int TPDAUIEngineElementListBox::GetPreferredHeight(int availableWidth) {
  const TPDAUIEngineBorder& b = border[StateNormal];
  int frame = b.GetTopWidth() + b.GetBottomWidth() + padding.top + padding.bottom;
  int content;
  if (showHorizontal) {
    // Takes the itemHeight left by the last SetBounds, or the constructor's 22 before any.
    content = itemHeight + frame;
  } else {
    const int pitch = LinePitch();
    const int columns = IsGrid() ? ColumnCount(availableWidth - padding.right - padding.left, 0) : 1;
    // Past the lines that reach the maximum height, more rows change nothing.
    int enough = INT_MAX;
    if (pitch > 0) {
      // One line more than fit in the maximum is enough to reach it: a maximum of 200, a frame of
      // 4 and a pitch of 20 give 9 + 1 = 10 lines, or 204 pixels, which the limit cuts back to
      // 200. The 64-bit type keeps the later product with columns from overflowing.
      const int64_t linesOverMaximum = std::max<int64_t>(0, (int64_t(maximumHeight) - frame) / pitch) + 1;
      enough = int(std::min<int64_t>(INT_MAX, linesOverMaximum * columns));
    }
    int lines = CountVisibleRows(enough);
    lines = (lines + columns - 1) / columns;
    content = Saturate(static_cast<double>(lines) * pitch + frame);
  }
  // The maximum first; the minimum wins over it.
  return std::max(minimumHeight, std::min(content, maximumHeight));
}

// The position is written as computed: the bar's own clamping does not apply.
int TPDAUIEngineElementListBox::ScrollToItem(int index) {
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  // The first of several rows is at the top whatever the rows below: no need to count them.
  if (index == 0 && items.count > 1) {
    bar.position = 0;
    return bar.position;
  }
  int v = GetVisiblePosition(index);
  int pitch = LinePitch();
  // A hidden or missing row and a horizontal list have no place to scroll to, and a pitch of 0
  // would fail in the divisions below.
  if (v == -1 || showHorizontal || pitch <= 0) {
    bar.position = 0;
    return bar.position;
  }
  const TPDAUIEngineBorder& b = border[StateNormal];
  int visibleRows = GetVisibleItemCount();
  int columns = 1;
  // Counts the columns with the bar as the last layout left it, so that lines match what is on the
  // screen.
  if (IsGrid()) columns = ColumnCount(TapInner().Width(), bar.visible ? bar.width : 0);
  int lines = (visibleRows + columns - 1) / columns;
  int line = v / columns;
  int top = Saturate(static_cast<double>(line) * pitch + itemMargin.top + b.GetTopWidth() + padding.top);
  int pageRows = (height - 2 * b.width - padding.bottom - padding.top) / pitch;
  int k = std::max(0, v - pageRows * columns + 1);
  int lineAtBottom = Saturate(static_cast<double>((k + columns - 1) / columns) * pitch);
  if (lines <= pageRows) bar.position = 0;
  // A row above the page goes to its top, a row below goes to its bottom, and one already inside
  // leaves the position alone.
  if (top < bar.position)
    bar.position = Saturate(static_cast<double>(line) * pitch);
  else if (top > bar.position + bar.pageSize - itemHeight)
    bar.position = lineAtBottom;
  // Corrects a position from which the page would run past the last line, as can remain after the
  // list has become shorter.
  if (pageRows <= lines && static_cast<double>(bar.position) + static_cast<double>(pageRows) * pitch >
                               static_cast<double>(lines) * pitch)
    bar.position = lineAtBottom;
  // The last item shows the end of the content with its bottom margin, which whole lines would not
  // always reach. The branch for index 0 is left to a list of one item, since longer ones returned
  // at the start.
  if (index == items.count - 1 && pageRows < lines)
    bar.position = itemMargin.bottom - height + bar.contentSize + padding.bottom + padding.top;
  else if (index == 0)
    bar.position = 0;
  return bar.position;
}

// ---- tree and copies ----

TPDAUIEngineElement* TPDAUIEngineElementListBox::FindByNumericId(int wanted) {
  if (numericId == wanted) return this;
  // The bar is a member of the list, so the search is passed on to it here.
  return scrollBar.FindByNumericId(wanted);
}

void TPDAUIEngineElementListBox::OnMouseWheel(int x, int y, int delta) {
  scrollBar.OnMouseWheel(x, y, delta);
}

void TPDAUIEngineElementListBox::DetachFromPage() {
  scrollBar.DetachFromPage();
  items.Vacia(true);
  // The storage is given up with the rows, and a later list could get the same address; clearing
  // the pointer keeps an old vouch from matching it.
  vouchedSlots_ = nullptr;
  TPDAUIEngineElement::DetachFromPage();
}

// Copies settings, not contents: items and selectedIndex stay the target's own. A source that is
// no list box gives only the common element part.
void TPDAUIEngineElementListBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementListBox*>(other);
  if (source == nullptr) return;
  std::copy(std::begin(source->itemForeground), std::end(source->itemForeground), itemForeground);
  std::copy(std::begin(source->itemDescriptionForeground), std::end(source->itemDescriptionForeground),
            itemDescriptionForeground);
  std::copy(std::begin(source->itemBackground), std::end(source->itemBackground), itemBackground);
  std::copy(std::begin(source->itemBorder), std::end(source->itemBorder), itemBorder);
  itemPadding = source->itemPadding;
  itemMargin = source->itemMargin;
  minimumItemHeight = source->minimumItemHeight;
  minimumItemWidth = source->minimumItemWidth;
  scrollBarCaptured = source->scrollBarCaptured;
  showDescription = source->showDescription;
  showLabelMultilines = source->showLabelMultilines;
  showImage = source->showImage;
  showLabel = source->showLabel;
  showCheckBox = source->showCheckBox;
  showHorizontal = source->showHorizontal;
  onSelectedIndexChangedCommand = source->onSelectedIndexChangedCommand;
  onSelectedCheckedUncheckedCommand = source->onSelectedCheckedUncheckedCommand;
  // Only the pointers are copied, so both lists show the same image objects.
  checkBoxImage = source->checkBoxImage;
  checkMarkImage = source->checkMarkImage;
  customPaint = source->customPaint;
  raiseCommandOnMouseDown = source->raiseCommandOnMouseDown;
  focusSelectedItemAlways = source->focusSelectedItemAlways;
  raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey =
      source->raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey;
  customItemPainter = source->customItemPainter;
  customItemPainterContext = source->customItemPainterContext;
  listScale = source->listScale;
  scrollBar.CopyFrom(&source->scrollBar);
}
