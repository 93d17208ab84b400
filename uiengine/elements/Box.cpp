/*
 * Loads, measures, arranges, paints and searches a container of elements. Children arrive from XML
 * or from a compiled stream, and both ways end in AddChild, which hands each one its own Load.
 * Preferred sizes are asked for first, SetBounds then stores the rectangle and arranges the
 * children, and Paint and HitTest rely on the result. Child coordinates are relative to the box;
 * scrolling is subtracted when painting and added back when hit testing. Loading, measuring,
 * arranging and painting run under the box's own scale, and SaveCompiled and ReadCompiledTail must
 * agree on the order of fields.
 */
#include "uiengine/elements/Box.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/BoxLayouts.h"
#include "uiengine/elements/CompiledStream.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/ScopedClip.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

// Words of the "layout" attribute, in value order.
const char* const kLayoutWords[kLayoutKindCount] = {"Vertical",
                                                    "VerticalInverted",
                                                    "Horizontal",
                                                    "HorizontalInverted",
                                                    "HorizontalAutoLeftToRightLayout",
                                                    "Flow",
                                                    "Absolute",
                                                    "Stack",
                                                    "StackInverted",
                                                    "VerticalScroll",
                                                    "Table",
                                                    "CardVertical",
                                                    "CardHorizontal",
                                                    "Auto",
                                                    "HorizontalSpaced",
                                                    "VerticalSpaced",
                                                    "HorizontalInvertedSpaced",
                                                    "Text"};

// Unhooks a whole tree from its engine and page. A page's children die after the page's
// own members, so their destructors must not reach back into the page.
void UnhookSubtree(TPDAUIEngineElement* element) {
  element->engine = nullptr;
  element->page = nullptr;
  element->timerRunning = false;
  // Elements that aren't boxes end the recursion here.
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
  if (box == nullptr) return;
  for (int i = 0; i < box->children.count; i++) UnhookSubtree(box->children.slots[i]);
  // The scroll bar isn't in the child list, so it needs its own visit.
  if (box->scrollBar != nullptr) UnhookSubtree(box->scrollBar);
}

int MaxOf(int a, int b) {
  return a > b ? a : b;
}

// Whether a child of the box would lie deeper than the skin files may nest. Templates of
// user controls and pages in iframes count on from the element that holds them.
bool ChildTooDeep(const TPDAUIEngineElement* box) {
  // A child of a root box lies at depth 1. A box with 511 ancestors may still take children, at
  // depth 512; one more ancestor makes the count 513 and the answer true.
  int depth = 1;
  for (const TPDAUIEngineElement* e = box->parent; e != nullptr; e = e->parent)
    if (++depth > TPDAUIEngineXml::kMaxDepth) return true;
  return false;
}

void ReportTooDeep(TPDAUIEngine* engine) {
  if (engine != nullptr)
    engine->ShowMessageBox("Error opening page, elements nested too deeply.", "Open page");
}

}  // namespace

TPDAUIEngineElementBox::LabelQuery TPDAUIEngineElementBox::labelQuery = nullptr;
// Shared by all boxes. When it is false, PaintBackground fills its whole rectangle without looking
// at the children.
bool TPDAUIEngineElementBox::skipCoveredBackground = true;

// These values also serve as the defaults in Load, which passes the current member for most
// missing attributes. A boxScale of 0 means that the box has no scale of its own.
TPDAUIEngineElementBox::TPDAUIEngineElementBox()
    : layout(LayoutVertical),
      layoutColumns(4),
      layoutRows(4),
      layoutCardIndex(0),
      layoutTableSkipCells(0),
      children(10, 10, true),
      scrollBar(nullptr),
      showVerticalScrollBarFloating(false),
      boxScale(0.0f),
      paintAsFocused(false),
      drawInInvertOrder(false) {
  tag = "box";
  align = AlignStretch;
  pack = AlignStretch;
  background[StateNormal].kind = BackgroundNone;
}

TPDAUIEngineElementBox::~TPDAUIEngineElementBox() {
  // True when the box being destroyed is a page. The page's own destructor and members are
  // finished by the time this one runs, so the tree has to lose its page pointers before the
  // children are deleted.
  if (static_cast<void*>(page) == static_cast<void*>(this)) {
    for (int i = 0; i < children.count; i++) UnhookSubtree(children.slots[i]);
    if (scrollBar != nullptr) UnhookSubtree(scrollBar);
  }
  children.Vacia(true);
  delete scrollBar;
  scrollBar = nullptr;
}

// While a skin is being compiled the scale is held back; it is stored as a number and
// ReadCompiledTail puts it in force when the compiled page is loaded.
bool TPDAUIEngineElementBox::UsesBoxScale() {
  return boxScale != 0.0f && (engine == nullptr || !engine->skinCompilingMode);
}

// Works from one of three sources: a compiled stream, which takes precedence, an XML node, or
// neither for a box built in code. The base part loads first in each case.
void TPDAUIEngineElementBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                  TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                  TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    ReadCompiledTail(*stream);
    return;
  }
  if (node == nullptr) {
    // A bar that already exists is kept, so loading such a box again doesn't replace it.
    if (layout != LayoutVerticalScroll || scrollBar != nullptr) return;
    // Boxes built in code scroll kinetically.
    auto* bar = new TPDAUIEngineElementVScrollBar();
    bar->scrollTrackVisible = false;
    bar->timerInterval = 25;
    bar->autoScroll = true;
    bar->smothScroll = true;
    bar->scrollMode = ScrollModeIscroll;
    ReplaceScrollBar(bar);
    bar->Load(engine, page, this, nullptr, nullptr);
    return;
  }
  // The index of the word is the layout value. An unknown word leaves the layout as it was.
  if (const char* word = node->FindAttribute("layout")) {
    for (int i = 0; i < kLayoutKindCount; i++)
      if (std::strcmp(word, kLayoutWords[i]) == 0) layout = i;
    if (std::strcmp(word, "VerticalScroll") == 0)
      showVerticalScrollBarFloating = node->GetAttributeBool("showVerticalScrollBarFloating", false);
  }
  // A scale of 1 keeps these counts and indexes free of any layout scaling.
  layoutRows = node->GetAttributeInt("layoutRows", layoutRows, 1.0f);
  layoutColumns = node->GetAttributeInt("layoutColumns", layoutColumns, 1.0f);
  layoutCardIndex = node->GetAttributeInt("layoutCardIndex", layoutCardIndex, 1.0f);
  layoutTableSkipCells = node->GetAttributeInt("layoutTableSkipCells", layoutTableSkipCells, 1.0f);
  drawInInvertOrder = node->GetAttributeBool("drawInInvertOrder", false);
  float wanted = node->GetAttributeFloat("boxScale", boxScale);
  // 0 is accepted as "no own scale"; another unusable value is ignored and the previous one stays.
  if (wanted == 0.0f || IsUsableScale(wanted)) boxScale = wanted;
  // Under a surrounding scale above 1.5 the box gives up its own. ReadCompiledTail applies the
  // same limit.
  if (CurrentLayoutScale() > 1.5f) boxScale = 0.0f;
  {
    // The inner block ends the box's scale before the scroll bar settings are read, so the bar is
    // loaded under the surrounding scale.
    ScopedLayoutScale scope(UsesBoxScale() ? boxScale : 0.0f);
    LoadChildren(node);
  }
  if (layout == LayoutVerticalScroll) LoadScrollBarSettings(node);
}

// Creates the children in document order; AddChild decides where each one lands in the list.
void TPDAUIEngineElementBox::LoadChildren(TPDAUIEngineXml* node) {
  for (int i = 0; i < node->children.count; i++) {
    TPDAUIEngineXml* childNode = node->children[i];
    DString childTag = childNode->tag;
    // User controls are told apart by their type: a type of "clock" asks the factory for
    // "usercontrol/clock".
    if (childTag.Strcmp("usercontrol") == 0) childTag << "/" << childNode->GetAttribute("type", "");
    TPDAUIEngineElement* child = engine != nullptr ? engine->CreateElement(childTag) : nullptr;
    // An unknown tag is simply skipped, since the rest of the XML can still be read. A compiled
    // stream has to stop at that point.
    if (child == nullptr) continue;
    // Tested after the factory, so a tag that makes no element raises no message. The siblings
    // behind a too deep child aren't loaded either.
    if (ChildTooDeep(this)) {
      delete child;
      ReportTooDeep(engine);
      return;
    }
    AddChild(child, childNode, nullptr);
  }
}

void TPDAUIEngineElementBox::LoadScrollBarSettings(TPDAUIEngineXml* node) {
  // The new bar's own values are the defaults for most attributes below.
  auto* bar = new TPDAUIEngineElementVScrollBar();
  ReplaceScrollBar(bar);
  bar->scrollTrackVisible = node->GetAttributeBool("scrollTrackVisible", bar->scrollTrackVisible);
  // The timeout counts steps of 25 ms.
  bar->timerInterval = node->GetAttributeInt("scrollTimeout", bar->timerInterval, 25.0f);
  bar->autoScroll = true;
  bar->smothScroll = node->GetAttributeBool("smothScroll", bar->smothScroll);
  bar->autoScrollPixelsPerSecond =
      node->GetAttributeInt("autoScrollPixelsPerSecond", bar->autoScrollPixelsPerSecond, 1.0f);
  TPDAUIEngineShadowModeFromWord(node->GetAttribute("iscrollShadowMode", "none"), bar->iscrollShadowMode);
  TPDAUIEngineScrollModeFromWord(node->GetAttribute("scrollmode", "auto"), bar->scrollMode);
  ReadScrollMargins(node, ScrollMarginRule::MinusOneIsUnset, bar->margin);
  // The bar loads last, when its settings are complete.
  bar->Load(engine, page, this, nullptr, nullptr);
}

// The bar can be the page's focus or capture: it leaves the page before it goes.
void TPDAUIEngineElementBox::ReplaceScrollBar(TPDAUIEngineElementVScrollBar* bar) {
  if (scrollBar != nullptr) {
    scrollBar->DetachFromPage();
    delete scrollBar;
  }
  scrollBar = bar;
}

// Reads the fields in exactly the order SaveCompiled writes them: layout values, flags, scale,
// child count, the bar's record for a scrolling box, then the children. A field added on one side
// must be added at the same place on the other.
void TPDAUIEngineElementBox::ReadCompiledTail(TFicheroKDX& stream) {
  stream >> layout;
  // The children were stored in display order already.
  if (layout == LayoutVerticalInverted) layout = LayoutVertical;
  stream >> layoutColumns >> layoutRows >> layoutCardIndex >> layoutTableSkipCells;
  stream >> showVerticalScrollBarFloating >> drawInInvertOrder >> boxScale;
  if (boxScale != 0.0f && !IsUsableScale(boxScale)) {
    // Never written by the compiler: the file is damaged, and nothing after it is read.
    boxScale = 0.0f;
    compiled::Abandon(stream);
  }
  if (CurrentLayoutScale() > 1.5f) boxScale = 0.0f;
  int count = 0;
  stream >> count;
  // The bar's record lies between the child count and the first child, and it is present for this
  // layout even if the saved box had no bar.
  if (layout == LayoutVerticalScroll) {
    auto* bar = new TPDAUIEngineElementVScrollBar();
    ReplaceScrollBar(bar);
    // The interval is stored unsigned, so it is read into a variable of that type and converted
    // afterwards.
    unsigned int interval = 0;
    stream >> bar->scrollTrackVisible >> interval >> bar->autoScroll >> bar->smothScroll;
    bar->timerInterval = static_cast<int32_t>(interval);
    stream >> bar->autoScrollPixelsPerSecond >> bar->iscrollShadowMode >> bar->scrollMode;
    bar->margin.ReadCompiled(stream);
    bar->Load(engine, page, this, nullptr, nullptr);
  }
  // Opened after the bar has loaded, as in the XML path, so the scale covers the children and not
  // the bar.
  ScopedLayoutScale scope(boxScale);
  ReadCompiledChildren(stream, count);
}

void TPDAUIEngineElementBox::ReadCompiledChildren(TFicheroKDX& stream, int count) {
  // A box without children passes at the deepest level, because only a child would exceed the
  // limit.
  if (count > 0 && !stream.Error() && ChildTooDeep(this)) {
    // As for an unknown element: nothing after the record can be read.
    ReportTooDeep(engine);
    compiled::Abandon(stream);
    return;
  }
  // The error test ends the loop early when a damaged count promises more children than the stream
  // holds.
  for (int i = 0; i < count && !stream.Error(); i++) {
    char marker = 0;
    DString childTag;
    // A record starts with a marker and the tag. Both are consumed here because the tag decides
    // which element is created to read the rest.
    stream >> marker >> childTag;
    if (stream.Error()) return;
    TPDAUIEngineElement* child = engine != nullptr ? engine->CreateElement(childTag) : nullptr;
    if (child == nullptr) {
      // A record's length is not stored, so nothing after an unknown element can be read;
      // the page keeps what it has.
      if (engine != nullptr) {
        DString text;
        text << "Error opening page, unknown element '" << childTag << "'.";
        engine->ShowMessageBox(text, "Open page");
      }
      compiled::Abandon(stream);
      return;
    }
    // The child reads its own record, nested children included, and so leaves the stream at the
    // next sibling's marker.
    AddChild(child, nullptr, &stream);
  }
}

void TPDAUIEngineElementBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << layout << layoutColumns << layoutRows << layoutCardIndex << layoutTableSkipCells;
  // The child count goes out before the scroll bar's record, which is where the reader expects it.
  stream << showVerticalScrollBarFloating << drawInInvertOrder << boxScale << children.count;
  if (layout == LayoutVerticalScroll) WriteScrollBarSettings(stream);
  for (int i = 0; i < children.count; i++) children[i]->SaveCompiled(stream);
}

// Writes what ReadCompiledTail reads for a scrolling box. The order and the unsigned form of the
// interval must stay the same on both sides.
void TPDAUIEngineElementBox::WriteScrollBarSettings(TFicheroKDX& stream) {
  // A box switched to scrolling in code has no bar yet; the reader makes one anyway.
  std::unique_ptr<TPDAUIEngineElementVScrollBar> fresh;
  TPDAUIEngineElementVScrollBar* bar = scrollBar;
  if (bar == nullptr) {
    fresh = std::make_unique<TPDAUIEngineElementVScrollBar>();
    bar = fresh.get();
  }
  stream << bar->scrollTrackVisible << static_cast<unsigned int>(bar->timerInterval) << bar->autoScroll
         << bar->smothScroll;
  stream << bar->autoScrollPixelsPerSecond << bar->iscrollShadowMode << bar->scrollMode;
  bar->margin.WriteCompiled(stream);
}

int TPDAUIEngineElementBox::GetPreferredHeight(int availableWidth) {
  ScopedLayoutScale scope(UsesBoxScale() ? boxScale : 0.0f);
  const TPDAUIEngineBorder& b = border[StateNormal];
  // The normal state's border is used whatever the current state, so focus or pressing doesn't
  // change the measured size.
  int h = b.GetTopWidth() + b.GetBottomWidth() + padding.top + padding.bottom +
          PreferredContentHeight(availableWidth);
  h = MaxOf(minimumHeight, h);
  // The maximum is applied last and wins over the minimum: with a minimum of 50 and a maximum of
  // 40 the answer is 40.
  return h < maximumHeight ? h : maximumHeight;
}

// Works like GetPreferredHeight, with the same order of limits, but counts the border's single
// width twice instead of asking for separate sides.
int TPDAUIEngineElementBox::GetPreferredWidth(int availableHeight) {
  ScopedLayoutScale scope(UsesBoxScale() ? boxScale : 0.0f);
  int w =
      padding.left + 2 * border[StateNormal].width + padding.right + PreferredContentWidth(availableHeight);
  w = MaxOf(minimumWidth, w);
  return w < maximumWidth ? w : maximumWidth;
}

// The content's height without border or padding, for the given available width. Hidden children
// take no room.
int TPDAUIEngineElementBox::PreferredContentHeight(int a) {
  const TPDAUIEnginePadding& p = padding;
  int content = 0;
  switch (layout) {
    case LayoutVertical:
    case LayoutVerticalInverted:
    case LayoutVerticalSpaced:
      for (int i = 0; i < children.count; i++) {
        TPDAUIEngineElement* c = children[i];
        if (!c->visible) continue;
        // The inner gap is added after each visible child, the last one too: heights 20 and 30
        // with a gap of 5 and no margins give 60.
        content += c->GetPreferredHeight(a - c->margin.right - c->margin.left) + c->margin.top +
                   c->margin.bottom + p.inner;
      }
      return content;
    case LayoutHorizontal:
    case LayoutHorizontalInverted:
    case LayoutHorizontalAutoLeftToRightLayout:
    case LayoutHorizontalSpaced:
    case LayoutHorizontalInvertedSpaced: {
      // Positive minimum widths are set aside first, and each child is then measured with the rest
      // plus its own minimum. With 300 available and minimums of 100 and 0 the rest is 200, so the
      // children are measured at 300 and 200.
      int rest = a;
      for (int i = 0; i < children.count; i++)
        if (children[i]->visible && children[i]->minimumWidth > 0) rest -= children[i]->minimumWidth;
      for (int i = 0; i < children.count; i++) {
        TPDAUIEngineElement* c = children[i];
        if (!c->visible) continue;
        // The row is as high as its tallest child, margins included.
        content =
            MaxOf(content, c->GetPreferredHeight(rest + c->minimumWidth) + c->margin.top + c->margin.bottom);
      }
      return content;
    }
    case LayoutFlow:
    case LayoutText:
      return MeasureFlowRows(*this, a);
    case LayoutCardVertical:
    case LayoutCardHorizontal: {
      // Only the selected card decides the height, so switching cards can change it. An index
      // outside the list counts as no content.
      if (layoutCardIndex < 0 || layoutCardIndex >= children.count) return 0;
      TPDAUIEngineElement* c = children[layoutCardIndex];
      return c->visible ? c->GetPreferredHeight(a) + c->margin.top + c->margin.bottom : 0;
    }
    // Absolute, stacked, table and scrolling boxes have no content height of their own; border,
    // padding and the two limits decide their size.
    default:
      return 0;
  }
}

// The counterpart for width: columns take the widest child, and rows add up their children with a
// gap after each. Flow and text layouts fall to the default and report 0.
int TPDAUIEngineElementBox::PreferredContentWidth(int a) {
  int content = 0;
  switch (layout) {
    case LayoutVertical:
    case LayoutVerticalInverted:
    case LayoutVerticalSpaced:
      for (int i = 0; i < children.count; i++) {
        TPDAUIEngineElement* c = children[i];
        if (c->visible) content = MaxOf(content, c->GetPreferredWidth(a) + c->margin.left + c->margin.right);
      }
      return content;
    case LayoutHorizontal:
    case LayoutHorizontalInverted:
    case LayoutHorizontalAutoLeftToRightLayout:
    case LayoutHorizontalSpaced:
    case LayoutHorizontalInvertedSpaced:
    // Horizontal cards add the widths of all visible children, whereas the height above counts the
    // selected card alone.
    case LayoutCardHorizontal:
      for (int i = 0; i < children.count; i++) {
        TPDAUIEngineElement* c = children[i];
        if (c->visible) content += c->GetPreferredWidth(a) + c->margin.left + c->margin.right + padding.inner;
      }
      return content;
    case LayoutCardVertical: {
      if (layoutCardIndex < 0 || layoutCardIndex >= children.count) return 0;
      TPDAUIEngineElement* c = children[layoutCardIndex];
      return c->visible ? c->GetPreferredWidth(a) + c->margin.left + c->margin.right : 0;
    }
    default:
      return 0;
  }
}

void TPDAUIEngineElementBox::SetBounds(int x, int y, int w, int h) {
  ScopedLayoutScale scope(UsesBoxScale() ? boxScale : 0.0f);
  // The base stores the new rectangle first, because the arranging gets nothing but this box and
  // has to take the size from it.
  TPDAUIEngineElement::SetBounds(x, y, w, h);
  ArrangeBoxChildren(*this);
}

// x and y are the origin of the parent's content on the device; adding left and top gives this
// box's own origin, which the children receive in turn.
void TPDAUIEngineElementBox::Paint(IDC& dc, int x, int y) {
  ScopedLayoutScale scope(UsesBoxScale() ? boxScale : 0.0f);
  TRectIG outer(x + left, y + top, x + left + width, y + top + height);
  int state = CurrentVisualState(paintAsFocused);
  TRectIG backgroundRect = outer;
  // In the normal state the background is drawn inside the border; in other states it fills the
  // outer rectangle.
  if (state == StateNormal) TPDAUIEngineBackground::InsetForBorder(backgroundRect, border[StateNormal]);
  PaintBackground(dc, x, y, background[state], backgroundRect);
  // Painted after the background so that it lies on top where the two overlap.
  border[state].Paint(dc, outer);
  int ox = x + left, oy = y + top;
  if (layout == LayoutVerticalScroll) {
    // The normal border is used in every state, so scrolled content doesn't move when the state
    // changes. CollectChildCovers computes the same rectangle and must be kept in step.
    int b = border[StateNormal].width;
    TRectIG content(outer.left + b + padding.left, outer.top + b + padding.top,
                    outer.right - b - padding.right, outer.bottom - b - padding.bottom);
    PaintScrolledChildren(dc, ox, oy, content);
  } else if (layout == LayoutStackInverted || drawInInvertOrder) {
    for (int i = children.count - 1; i >= 0; i--)
      if (children[i]->visible) children[i]->Paint(dc, ox, oy);
  } else {
    for (int i = 0; i < children.count; i++)
      if (children[i]->visible) children[i]->Paint(dc, ox, oy);
  }
}

// A plain colour is filled only where no opaque child background will be painted over
// it: a page behind a list of opaque rows would otherwise be filled twice. Colour fills
// are per pixel, so the pieces come out exactly as the whole rectangle would.
void TPDAUIEngineElementBox::PaintBackground(IDC& dc, int x, int y, const TPDAUIEngineBackground& back,
                                             const TRectIG& rect) {
  // Other kinds of background are painted in one piece, since splitting them has no guarantee of
  // looking the same.
  if (!skipCoveredBackground || back.kind != BackgroundColor || rect.IsEmpty()) return back.Paint(dc, rect);
  std::vector<TRectIG> covers;
  TRectIG clip = dc.GetClipRect();
  // A null clip rectangle is taken as no clip at all, so the background's own rectangle serves
  // instead.
  if (clip.IsNull()) clip = rect;
  // Limiting covers to what the clip lets through matters: a child cut off by the clip must not
  // leave a hole in this background.
  CollectChildCovers(dc, x + left, y + top, clip.Intersect(rect), covers);
  if (covers.empty()) return back.Paint(dc, rect);
  for (const TRectIG& piece : UncoveredPieces(rect, covers)) back.Paint(dc, piece);
}

// Where the children's own opaque backgrounds (colours, small opaque images) will lie
// once painted, clipped as their painting will be. Only plain boxes count: their painting
// is known here.
void TPDAUIEngineElementBox::CollectChildCovers(IDC& dc, int ox, int oy, const TRectIG& clip,
                                                std::vector<TRectIG>& covers) {
  TRectIG inner = clip;
  int shift = 0;
  TPDAUIEngineElementVScrollBar* bar = layout == LayoutVerticalScroll ? scrollBar : nullptr;
  if (layout == LayoutVerticalScroll) {
    int b = border[StateNormal].width;
    TRectIG content(ox + b + padding.left, oy + b + padding.top, ox + width - b - padding.right,
                    oy + height - b - padding.bottom);
    inner = clip.Intersect(content);
    // Without a bar there is no scrolling, and the children are taken where they lie.
    if (bar != nullptr) shift = bar->position;
  }
  if (inner.IsEmpty()) return;
  for (int i = 0; i < children.count; i++) {
    TPDAUIEngineElement* c = children[i];
    // The exact type is compared, as a derived class may paint differently. Such a child adds no
    // cover, so the background beneath it gets filled.
    if (!c->visible || typeid(*c) != typeid(TPDAUIEngineElementBox)) continue;
    // The same visibility test as in PaintScrolledChildren: a child that won't be painted must not
    // count as a cover. At position 100 with a page size of 50, a child whose top is 160 is left
    // out.
    if (bar != nullptr && bar->visible && !(c->top <= shift + bar->pageSize && c->top + c->height >= shift))
      continue;
    auto* box = static_cast<TPDAUIEngineElementBox*>(c);
    int cy = oy - (bar != nullptr ? shift : 0);
    int state = box->CurrentVisualState(box->paintAsFocused);
    const TPDAUIEngineBackground& back = box->background[state];
    TRectIG rect(ox + box->left, cy + box->top, ox + box->left + box->width, cy + box->top + box->height);
    // Follows Paint: the strip beneath the child's border isn't covered by its background, so it
    // remains to be filled here.
    if (state == StateNormal) TPDAUIEngineBackground::InsetForBorder(rect, box->border[StateNormal]);
    rect = rect.Intersect(inner);
    if (!rect.IsEmpty() && back.CoversWholly()) covers.push_back(rect);
    // Runs even if the child itself covers nothing, because its own children may. They are limited
    // by inner and not by the child's rectangle, as Paint sets no clip for plain layouts.
    box->CollectChildCovers(dc, ox + box->left, cy + box->top, inner, covers);
  }
}

// The parts of `area` outside every cover, as rectangles: bands between the covers' top
// and bottom edges, each cut at the covers that span it.
std::vector<TRectIG> TPDAUIEngineElementBox::UncoveredPieces(const TRectIG& area,
                                                             const std::vector<TRectIG>& covers) {
  // For an area of 100 by 100 and one cover from (20,30) to (60,50) the edges are 0, 30, 50 and
  // 100. The first and last bands stay whole and the middle one leaves 0 to 20 and 60 to 100, four
  // pieces in total.
  std::vector<int> edges = {area.top, area.bottom};
  for (const TRectIG& c : covers) {
    // Clamping turns edges outside the area into its own top or bottom, which the duplicate
    // removal then drops.
    edges.push_back(std::clamp(c.top, area.top, area.bottom));
    edges.push_back(std::clamp(c.bottom, area.top, area.bottom));
  }
  std::sort(edges.begin(), edges.end());
  // unique removes neighbouring equals only, so the sort has to come first. Without duplicates no
  // band has zero height.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<TRectIG> pieces;
  std::vector<std::pair<int, int>> spans;
  for (size_t i = 0; i + 1 < edges.size(); i++) {
    const int y0 = edges[i], y1 = edges[i + 1];
    spans.clear();
    // Since the edges of all covers cut the bands, a cover either spans a band completely or
    // misses it; partial overlap can't occur.
    for (const TRectIG& c : covers)
      if (c.top <= y0 && c.bottom >= y1 && c.left < c.right) spans.emplace_back(c.left, c.right);
    // Ordered by left edge, the spans can be walked once, with x marking how far the band is
    // already dealt with.
    std::sort(spans.begin(), spans.end());
    int x = area.left;
    for (const auto& span : spans) {
      // The min cuts off a gap that would reach past the area, for a cover starting to the right
      // of it.
      if (span.first > x) pieces.emplace_back(x, y0, std::min(span.first, area.right), y1);
      // The max handles overlapping spans: after 10 to 50, a span from 20 to 30 leaves x at 50.
      x = std::max(x, span.second);
      if (x >= area.right) break;
    }
    if (x < area.right) pieces.emplace_back(x, y0, area.right, y1);
  }
  return pieces;
}

// Children are painted moved up by the scroll position, clipped to the content inside the
// clip already in force; only those that reach into the visible part are painted.
void TPDAUIEngineElementBox::PaintScrolledChildren(IDC& dc, int x, int y, const TRectIG& content) {
  TPDAUIEngineElementVScrollBar* bar = scrollBar;
  {
    // The inner block limits the clip to the children; the bar is painted after it has been
    // lifted.
    ScopedClip clip(dc, content);
    int position = bar != nullptr ? bar->position : 0;
    for (int i = 0; i < children.count && !clip.IsEmpty(); i++) {
      TPDAUIEngineElement* c = children[i];
      if (!c->visible) continue;
      // With a visible bar, a child at top 90 and height 15 is still painted at position 100,
      // since it reaches 105; it is drawn at -10 and clipped. A hidden bar leaves the choice to
      // the clip.
      if (bar == nullptr)
        c->Paint(dc, x, y);
      else if (!bar->visible || (c->top <= position + bar->pageSize && c->top + c->height >= position))
        c->Paint(dc, x, y - position);
    }
  }
  // Painted last, over the content and without the scroll offset.
  if (bar != nullptr && bar->visible) bar->Paint(dc, x, y);
}

// x and y are in the parent's coordinates, like left and top. The layout decides whether children
// outside the box can be hit and whether the box itself may be the answer.
TPDAUIEngineElement* TPDAUIEngineElementBox::HitTest(int x, int y) {
  bool inside = left <= x && x < left + width && top <= y && y < top + height;
  switch (layout) {
    case LayoutVerticalScroll: {
      if (!inside) return nullptr;
      TPDAUIEngineElementVScrollBar* bar = scrollBar;
      // The bar is asked before the children, because it is painted over them.
      if (bar != nullptr && bar->visible && bar->IsPointOnBar(x - left - bar->left, y - top - bar->top))
        return bar;
      int position = bar != nullptr ? bar->position : 0;
      for (int i = 0; i < children.count; i++) {
        if (!children[i]->visible) continue;
        // Adding the position undoes the shift used in painting: with position 100, a point 10
        // below the top belongs to the child at 110.
        if (TPDAUIEngineElement* hit = children[i]->HitTest(x - left, y - top + position)) return hit;
      }
      // A gap between the rows still answers the box itself.
      return this;
    }
    case LayoutVerticalInverted:
    case LayoutAbsolute:
    case LayoutStack:
    case LayoutStackInverted:
      // Starts from the last child, which is painted on top in a plain stack. If no child answers,
      // the result is null and not the box.
      return inside ? HitTestChildren(x, y, true, false) : nullptr;
    default:
      // Children may reach beyond the box and still be hit there, provided that the element found
      // has a background.
      if (!inside) return HitTestChildren(x, y, false, true);
      if (TPDAUIEngineElement* hit = HitTestChildren(x, y, false, false)) return hit;
      // A box without a background lets the point through to whatever lies behind it.
      return background[StateNormal].kind != BackgroundNone ? this : nullptr;
  }
}

// The first visible child's answer that is visible (from the last child with fromLast),
// or, with needsBackground, that has a background of its own.
TPDAUIEngineElement* TPDAUIEngineElementBox::HitTestChildren(int x, int y, bool fromLast,
                                                             bool needsBackground) {
  for (int k = 0; k < children.count; k++) {
    // With three children, fromLast visits the indexes 2, 1, 0.
    TPDAUIEngineElement* c = children[fromLast ? children.count - 1 - k : k];
    if (!c->visible) continue;
    TPDAUIEngineElement* hit = c->HitTest(x - left, y - top);
    if (hit == nullptr) continue;
    if (fromLast && !hit->visible) continue;
    if (needsBackground && hit->background[StateNormal].kind == BackgroundNone) continue;
    return hit;
  }
  return nullptr;
}

// Looks at the box, then its scroll bar, then the children depth first, and answers the first
// match.
TPDAUIEngineElement* TPDAUIEngineElementBox::FindByNumericId(int wanted) {
  if (numericId == wanted) return this;
  if (layout == LayoutVerticalScroll && scrollBar != nullptr && scrollBar->numericId == wanted)
    return scrollBar;
  for (int i = 0; i < children.count; i++)
    if (TPDAUIEngineElement* found = children[i]->FindByNumericId(wanted)) return found;
  return nullptr;
}

// The scroll bar isn't searched, unlike in FindByNumericId.
TPDAUIEngineElement* TPDAUIEngineElementBox::FindByClass(const DString& className) {
  if (class_.Strcmp(className.c_str()) == 0) return this;
  for (int i = 0; i < children.count; i++)
    if (TPDAUIEngineElement* found = children[i]->FindByClass(className)) return found;
  return nullptr;
}

void TPDAUIEngineElementBox::CollectDescendants(VectorP<TPDAUIEngineElement>& list,
                                                bool onlyVisibleAndEnabled) {
  for (int i = 0; i < children.count; i++) {
    TPDAUIEngineElement* c = children[i];
    // Skipping a hidden or disabled child leaves out its whole subtree, even parts that are
    // themselves visible and enabled.
    if (onlyVisibleAndEnabled && !(c->visible && c->enabled)) continue;
    list.Inserta(c);
    c->CollectDescendants(list, onlyVisibleAndEnabled);
  }
}

// Children follow the scrolling: their screen rectangles come through this one.
TRectIG TPDAUIEngineElementBox::GetScreenRect() {
  TRectIG rect = TPDAUIEngineElement::GetScreenRect();
  if (layout == LayoutVerticalScroll && scrollBar != nullptr) rect.Offset(0, -scrollBar->position);
  return rect;
}

TRectIG TPDAUIEngineElementBox::GetScreenRectScrolled() {
  TRectIG rect = TPDAUIEngineElement::GetScreenRectScrolled();
  if (scrollBar != nullptr) rect.Offset(0, -scrollBar->position);
  return rect;
}

// A box that doesn't scroll hands the wheel to its parent, so the nearest scrolling ancestor gets
// it. Adding left and top converts the point to the parent's coordinates.
void TPDAUIEngineElementBox::OnMouseWheel(int x, int y, int delta) {
  if (layout == LayoutVerticalScroll && scrollBar != nullptr)
    scrollBar->OnMouseWheel(x, y, delta);
  else if (parent != nullptr)
    parent->OnMouseWheel(x + left, y + top, delta);
}

// Enter and Space work a box that has a command like a tap.
void TPDAUIEngineElementBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  // The press only changes the look; the command is raised in OnKeyUp. Without a command the key
  // goes to the base.
  if ((key == 13 || key == 32) && onCommand.Length() > 0) {
    pressed = true;
    if (handled != nullptr) *handled = true;
    Invalidate();
    return;
  }
  TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
}

void TPDAUIEngineElementBox::OnKeyUp(int key, bool* handled, int heldMs) {
  if ((key == 13 || key == 32) && onCommand.Length() > 0) {
    pressed = false;
    if (handled != nullptr) *handled = true;
    Invalidate();
    // Raised after pressed has been cleared and the repaint requested, so the command meets the
    // box in its released state.
    RaiseCommand(onCommand, 0, 0, true);
    return;
  }
  TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
}

// More than a detachment: the children are removed for good, while the scroll bar leaves the page
// but stays with the box.
void TPDAUIEngineElementBox::DetachFromPage() {
  RemoveAllChildren();
  if (scrollBar != nullptr) scrollBar->DetachFromPage();
  TPDAUIEngineElement::DetachFromPage();
}

void TPDAUIEngineElementBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(other);
  // An element that isn't a box contributes its base part only.
  if (box == nullptr) return;
  // The fields come before the children, because AddChild reads layout and boxScale.
  layout = box->layout;
  layoutColumns = box->layoutColumns;
  layoutRows = box->layoutRows;
  layoutCardIndex = box->layoutCardIndex;
  layoutTableSkipCells = box->layoutTableSkipCells;
  boxScale = box->boxScale;
  int count = box->children.count;
  for (int i = 0; i < count; i++) {
    // Tags the factory cannot make (a page inside an iframe) have no clone.
    TPDAUIEngineElement* clone = box->children[i]->Clone();
    // The clone gets neither node nor stream, so its Load keeps to what the clone already carries.
    if (clone != nullptr) AddChild(clone, nullptr, nullptr);
  }
}

// All children are prepared, but the answer is that of the last one, or of the box itself if it
// has none.
int TPDAUIEngineElementBox::PrepareFont() {
  int result = TPDAUIEngineElement::PrepareFont();
  for (int i = 0; i < children.count; i++) result = children[i]->PrepareFont();
  return result;
}

void TPDAUIEngineElementBox::Translate() {
  TPDAUIEngineElement::Translate();
  for (int i = 0; i < children.count; i++) children[i]->Translate();
}

// Starts from a fixed 780 for the box and adds what the children and the scroll bar report for
// themselves.
int TPDAUIEngineElementBox::GetMemorySize() {
  int size = 780;
  for (int i = 0; i < children.count; i++) size += children[i]->GetMemorySize();
  if (scrollBar != nullptr) size += scrollBar->GetMemorySize();
  return size;
}

void TPDAUIEngineElementBox::AddChild(TPDAUIEngineElement* child, TPDAUIEngineXml* node,
                                      TFicheroKDX* stream) {
  // An inverted column keeps its list in display order by inserting at the front: a, b, c ends up
  // as c, b, a. Painting and arranging can then go through the list as it stands.
  if (layout == LayoutVerticalInverted && children.count > 0)
    children.Inserta(child, 0);
  else
    children.Inserta(child);
  ScopedLayoutScale scope(UsesBoxScale() ? boxScale : 0.0f);
  // The child is already in the list, and so owned by the box, while it loads.
  child->Load(engine, page, this, node, stream);
}

// The index is taken as given, without the reversal AddChild makes for inverted columns. In a box
// that has no engine yet the child is stored without being loaded.
void TPDAUIEngineElementBox::InsertChild(TPDAUIEngineElement* child, int index, TPDAUIEngineXml* node,
                                         TFicheroKDX* stream) {
  children.Inserta(child, index);
  if (engine != nullptr) child->Load(engine, page, this, node, stream);
}

// An element that isn't a direct child is ignored.
void TPDAUIEngineElementBox::RemoveChild(TPDAUIEngineElement* child) {
  int index = IndexOfChild(child);
  if (index < 0) return;
  // Detaching needs the page pointer, so it comes before the pointers are cleared; the child
  // leaves the list last.
  child->DetachFromPage();
  child->engine = nullptr;
  child->page = nullptr;
  child->parent = nullptr;
  children.Elimina(index);
}

// Searches depth first and answers the first match, starting with the box itself. Scroll bars
// aren't looked at.
TPDAUIEngineElement* TPDAUIEngineElementBox::FindElementById(const DString& wanted, bool report) {
  if (id.Strcmp(wanted.c_str()) == 0) return this;
  for (int i = 0; i < children.count; i++) {
    TPDAUIEngineElement* c = children[i];
    if (auto* box = dynamic_cast<TPDAUIEngineElementBox*>(c)) {
      // Nested boxes are asked without a report, so a failed search shows one message, from the
      // outermost call, and not one for each box on the way.
      if (TPDAUIEngineElement* found = box->FindElementById(wanted, false)) return found;
    } else if (c->id.Strcmp(wanted.c_str()) == 0) {
      return c;
    }
  }
  if (report && engine != nullptr) {
    DString text;
    text << "Element '" << wanted << "' not found in xml.";
    engine->ShowMessageBox(text, engine->skin.applicationName);
    // A reported miss also aborts the engine; callers for whom the element is optional must pass
    // false.
    engine->Abort();
  }
  return nullptr;
}

int TPDAUIEngineElementBox::CountVisibleChildren() {
  int count = 0;
  for (int i = 0; i < children.count; i++)
    if (children[i]->visible) count++;
  return count;
}

int TPDAUIEngineElementBox::IndexOfChild(TPDAUIEngineElement* element) {
  for (int i = 0; i < children.count; i++)
    if (children.slots[i] == element) return i;
  return -1;
}

// Counts visible siblings only: after one visible and one hidden child, the third gets index 1. A
// hidden element answers -1, just like one that isn't a child.
int TPDAUIEngineElementBox::IndexOfVisibleChild(TPDAUIEngineElement* element) {
  int before = 0;
  for (int i = 0; i < children.count; i++) {
    TPDAUIEngineElement* c = children.slots[i];
    if (c == element) return c->visible ? before : -1;
    if (c->visible) before++;
  }
  return -1;
}

void TPDAUIEngineElementBox::RemoveAllChildren() {
  // All children leave the page before the first one is destroyed.
  for (int i = 0; i < children.count; i++) children[i]->DetachFromPage();
  children.Vacia(true);
}

// The answer is true when the rectangle is null, meaning that no clip is set, and false when rect
// holds a clip to respect.
bool GetClipRect(IDC& dc, TRectIG& rect) {
  rect = dc.GetClipRect();
  return rect.IsNull();
}
