#include "tools/snap/ScreenCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "app/Screen.h"
#include "platform/win32/Utf.h"
#include "tools/snap/ScreenFrame.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/IFrame.h"
#include "uiengine/elements/Page.h"
#include "uiengine/fonts/TextSupport.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/Menu.h"

namespace {

// WCAG 2: 4.5:1 for text, 3:1 for large text. Sizes are the skin's, in pixels of the
// layout at scale 1, so that a 192 ppi screen (scale 2) is held to the same text.
constexpr double kTextRatio = 4.5;
constexpr double kLargeTextRatio = 3.0;
constexpr int kLargeTextPx = 18;
// A text's ratio is the one that nine tenths of its glyph pixels reach: a glyph's edge on
// a border line is let pass, a tenth of the text on a bad background is not.
constexpr double kInkShare = 0.1;
// Pixels this far from an area's main colour (largest channel difference) draw something.
constexpr int kInkDistance = 16;

// The pages whose message must show: a message box or question, the start notice, the
// screen-lock notice and the battery warning, with the element that holds the message.
struct BoxPage {
  const char* page;
  const char* message;
};
constexpr BoxPage kBoxPages[] = {
    {"pageMessageBox", "lblText"},
    {"pageAdvice", "lblAdvice"},
    {"pageBlocker", "lblText"},
    {"pageBatteryLow", "lblMessage"},
};

std::string Utf8(const DString& text) {
  return platform::ToUtf8(text_support::ToUtf16(text));
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool Empty(const TRectIG& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

TRectIG Intersection(const TRectIG& a, const TRectIG& b) {
  return TRectIG(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}

bool Intersects(const TRectIG& a, const TRectIG& b) {
  return !Empty(Intersection(a, b));
}

std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

std::string Ratio(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f:1", ratio);
  return text;
}

// A text for a one-line message: its line breaks as blanks, a long one cut.
std::string Quoted(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  if (text.size() > 40) {
    size_t cut = 37;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) cut--;
    text = text.substr(0, cut) + "...";
  }
  return "\"" + text + "\"";
}

int Distance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most;
}

// Every element of a layer, itself first; an iframe's hosted page is its child.
void CollectTree(TPDAUIEngineElement* element, std::vector<TPDAUIEngineElement*>& into) {
  into.push_back(element);
  if (auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element))
    for (int i = 0; i < box->children.count; i++) CollectTree(box->children[i], into);
}

std::string ElementName(TPDAUIEngineElement* element) {
  if (element == nullptr) return "-";
  if (element->id.Length() > 0) return element->id.c_str();
  return "<" + std::string(element->tag.c_str()) + ">";
}

std::string OwnerClass(TPDAUIEngineElement* element, TPDAUIEngineElementPage* fallback) {
  if (auto* page = dynamic_cast<TPDAUIEngineElementPage*>(element)) return PageClass(page);
  return PageClass(element != nullptr && element->page != nullptr ? element->page : fallback);
}

bool EnabledWithAncestors(TPDAUIEngineElement* element) {
  for (TPDAUIEngineElement* e = element; e != nullptr; e = e->parent)
    if (!e->enabled) return false;
  return true;
}

// The element that drew a text: the visible element of the layer under the text's middle
// whose label is that text, else the smallest one there.
TPDAUIEngineElement* ElementOfText(TPDAUIEngineElement* layer, const DrawnText& drawn) {
  std::vector<TPDAUIEngineElement*> tree;
  CollectTree(layer, tree);
  const int x = (drawn.rect.left + drawn.rect.right) / 2, y = (drawn.rect.top + drawn.rect.bottom) / 2;
  TPDAUIEngineElement* best = layer;
  bool bestLabelled = false;
  int64_t bestArea = INT64_MAX;
  for (TPDAUIEngineElement* e : tree) {
    if (!e->IsEffectivelyVisible()) continue;
    TRectIG r = e->GetScreenRect();
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    bool labelled = e->label.Length() > 0 && Utf8(e->label) == drawn.text;
    int64_t area = int64_t(r.Width()) * r.Height();
    if ((labelled && !bestLabelled) || (labelled == bestLabelled && area < bestArea)) {
      best = e;
      bestLabelled = labelled;
      bestArea = area;
    }
  }
  return best;
}

class Checker {
 public:
  Checker(TPDAUIEngine& engine, const ScreenFrame& frame)
      : engine_(engine), frame_(frame), top_(TopShownPage(engine)) {
    if (top_ != nullptr) {
      layers_.push_back(top_);
      for (int i = 0; i < top_->popups.count; i++) layers_.push_back(top_->popups[i]);
    }
  }

  std::vector<ScreenFinding> Run() {
    for (const DrawnText& drawn : frame_.Texts()) {
      if (drawn.layer == nullptr || Empty(drawn.area) || IsBlank(drawn.text)) continue;
      CheckKey(drawn);
      CheckContrast(drawn);
    }
    CheckBoxes();
    CheckPlacement();
    CheckBody();
    return findings_;
  }

 private:
  void Add(const char* rule, TPDAUIEngineElement* element, const std::string& detail) {
    findings_.push_back({rule, OwnerClass(element, top_), ElementName(element), detail});
  }

  // What lay behind a pixel of a text's area when the text was drawn.
  static uint32_t Ground(const DrawnText& drawn, size_t i) {
    return drawn.filled ? drawn.fill : drawn.before[i];
  }

  std::vector<size_t> Ink(const DrawnText& drawn) const { return frame_.Ink(drawn); }

  // Whether the text's rectangle is still as the text left it (nine tenths of it).
  bool StillShown(const DrawnText& drawn) const {
    const TRectIG& a = drawn.area;
    int same = 0, all = 0;
    for (int y = a.top, i = 0; y < a.bottom; y++)
      for (int x = a.left; x < a.right; x++, i++) {
        if (x < drawn.rect.left || x >= drawn.rect.right || y < drawn.rect.top || y >= drawn.rect.bottom)
          continue;
        all++;
        same += frame_.Pixel(x, y) == drawn.after[i];
      }
    return all > 0 && same * 10 >= all * 9;
  }

  void CheckKey(const DrawnText& drawn) {
    const std::string& t = drawn.text;
    for (size_t open = t.find('{'); open != std::string::npos; open = t.find('{', open + 1)) {
      size_t i = open + 1;
      if (i >= t.size() || !std::isupper(static_cast<unsigned char>(t[i]))) continue;
      size_t digits = ++i;
      while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) i++;
      if (i == digits || i >= t.size() || t[i] != '}') continue;
      if (Ink(drawn).empty()) return;  // under another page, or of the colour of its ground
      Add("untranslated-key", ElementOfText(drawn.layer, drawn),
          Quoted(t) + " shows the key " + t.substr(open, i - open + 1));
      return;
    }
  }

  void CheckContrast(const DrawnText& drawn) {
    TPDAUIEngineElement* element = ElementOfText(drawn.layer, drawn);
    // WCAG leaves inactive components out: a disabled element's text may be faint.
    if (!EnabledWithAncestors(element)) return;
    const double scale = std::max(1.0f, engine_.skin.scale);
    const bool large = drawn.size / scale >= kLargeTextPx;
    const double needed = large ? kLargeTextRatio : kTextRatio;
    uint32_t behind = 0;
    double ratio = 0;
    if (drawn.outlined) {
      // The outline, black round a light text and white round a dark one, is its ground.
      const bool light = ((drawn.color >> 16) & 0xFF) > 125 && ((drawn.color >> 8) & 0xFF) > 125 &&
                         (drawn.color & 0xFF) > 125;
      behind = light ? 0x000000 : 0xFFFFFF;
      ratio = ContrastRatio(drawn.color, behind);
    } else if (!Measure(drawn, behind, ratio)) {
      return;
    }
    if (ratio >= needed) return;
    Add("contrast", element,
        Quoted(drawn.text) + " " + Ratio(ratio) + " (" + Hex(drawn.color) + " on " + Hex(behind) + ", " +
            std::to_string(drawn.size) + " px), needs " + Ratio(needed));
  }

  // The ratio nine tenths of the glyph pixels still seen reach against what lay behind
  // each. A text whose glyphs are painted over is not measured; one that changed no pixel
  // has the colour of its ground, and is measured against its rectangle unless something
  // covers that now.
  bool Measure(const DrawnText& drawn, uint32_t& behind, double& ratio) const {
    std::vector<size_t> ink = Ink(drawn);
    if (ink.empty()) {
      if (frame_.Changed(drawn) > 0 || !StillShown(drawn)) return false;
      const TRectIG& a = drawn.area;
      for (int y = a.top, i = 0; y < a.bottom; y++)
        for (int x = a.left; x < a.right; x++, i++)
          if (x >= drawn.rect.left && x < drawn.rect.right && y >= drawn.rect.top && y < drawn.rect.bottom)
            ink.push_back(i);
      if (ink.empty()) return false;
    }
    // A letter drawn over an outline drawn for it (a third of its glyphs or more over an
    // earlier text) reads by the outline, which is measured as a text of its own.
    size_t over = std::count_if(ink.begin(), ink.end(), [&](size_t i) { return drawn.overText[i] != 0; });
    if (over * 3 >= ink.size()) return false;
    std::vector<std::pair<double, uint32_t>> ratios;
    ratios.reserve(ink.size());
    for (size_t i : ink) ratios.emplace_back(ContrastRatio(drawn.color, Ground(drawn, i)), Ground(drawn, i));
    size_t k = static_cast<size_t>(kInkShare * (ratios.size() - 1));
    std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end());
    ratio = ratios[k].first;
    behind = ratios[k].second;
    return true;
  }

  void CheckBoxes() {
    if (top_ == nullptr) return;
    for (const BoxPage& box : kBoxPages) {
      if (top_->id.Strcmp(box.page) != 0) continue;
      TPDAUIEngineElement* message = top_->FindElementById(box.message, false);
      if (message == nullptr || !message->IsEffectivelyVisible()) {
        Add("empty-box", message != nullptr ? message : top_, "the message is not shown");
        return;
      }
      TRectIG area = message->GetScreenRect();
      for (const DrawnText& drawn : frame_.Texts())
        if (drawn.layer == top_ && !IsBlank(drawn.text) && Intersects(drawn.rect, area)) return;
      Add("empty-box", message, "no text in the message");
    }
  }

  void CheckOutside(TPDAUIEngineElement* element, const char* what) {
    const TRectIG screen(0, 0, frame_.Width(), frame_.Height());
    TRectIG r = element->GetScreenRect();
    if (Empty(r) || (r.left >= 0 && r.top >= 0 && r.right <= screen.right && r.bottom <= screen.bottom))
      return;
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s at (%d,%d)-(%d,%d) on a %dx%d screen", what, r.left, r.top,
                  r.right, r.bottom, screen.right, screen.bottom);
    Add("off-screen", element, detail);
  }

  static bool InScrollingBox(TPDAUIEngineElement* element) {
    for (TPDAUIEngineElement* e = element->parent; e != nullptr; e = e->parent) {
      auto* box = dynamic_cast<TPDAUIEngineElementBox*>(e);
      if (box != nullptr && box->layout == LayoutVerticalScroll) return true;
    }
    return false;
  }

  void CheckPlacement() {
    for (int i = 0; i < engine_.pages.count; i++) {
      TPDAUIEngineElementPage* page = engine_.pages[i];
      if (page->closed || !page->visible || !(page->shown || i == 0)) continue;
      CheckOutside(page, "the page");
    }
    if (top_ == nullptr) return;
    for (int i = 0; i < top_->popups.count; i++) CheckOutside(top_->popups[i], "the pop-up");
    for (TPDAUIEngineElement* layer : layers_) {
      std::vector<TPDAUIEngineElement*> tree;
      CollectTree(layer, tree);
      for (TPDAUIEngineElement* e : tree) {
        if (e == layer || !e->IsEffectivelyVisible() || InScrollingBox(e)) continue;
        if (dynamic_cast<TPDAUIEngineElementMenu*>(e) != nullptr) CheckOutside(e, "the menu");
        if (dynamic_cast<TPDAUIEngineElementListBox*>(e) != nullptr) CheckOutside(e, "the list");
      }
    }
  }

  // Whether an area of the frame shows something: more than a few pixels away from its
  // main colour.
  bool ShowsSomething(const TRectIG& area) const {
    std::unordered_map<uint32_t, int> counts;
    for (int y = area.top; y < area.bottom; y++)
      for (int x = area.left; x < area.right; x++) counts[frame_.Pixel(x, y)]++;
    uint32_t main = 0;
    int most = -1;
    for (const auto& c : counts)
      if (c.second > most) most = c.second, main = c.first;
    int away = 0;
    for (const auto& c : counts)
      if (Distance(c.first, main) > kInkDistance) away += c.second;
    const int area_ = area.Width() * area.Height();
    return away >= std::max(4, area_ / 1000);
  }

  static bool IsTitle(TPDAUIEngineElement* element) {
    std::string name = element->class_.c_str();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("title") != std::string::npos;
  }

  // The top page's body (below its title bar) is blank when every element there that holds
  // a text or a picture shows one colour over its whole area.
  void CheckBody() {
    if (top_ == nullptr) return;
    TRectIG body = Intersection(top_->GetScreenRect(), TRectIG(0, 0, frame_.Width(), frame_.Height()));
    for (int i = 0; i < top_->children.count; i++) {
      TPDAUIEngineElement* child = top_->children[i];
      if (child->IsEffectivelyVisible() && IsTitle(child))
        body.top = std::max(body.top, child->GetScreenRect().bottom);
    }
    if (Empty(body)) return;
    std::vector<TPDAUIEngineElement*> tree;
    CollectTree(top_, tree);
    TPDAUIEngineElement* first = nullptr;
    for (TPDAUIEngineElement* e : tree) {
      if (dynamic_cast<TPDAUIEngineElementBox*>(e) != nullptr || !e->IsEffectivelyVisible()) continue;
      bool holds = e->image != nullptr || (e->label.Length() > 0 && !IsBlank(Utf8(e->label)));
      TRectIG area = Intersection(e->GetScreenRect(), body);
      if (!holds || area.Width() < 4 || area.Height() < 4) continue;
      if (ShowsSomething(area)) return;
      if (first == nullptr) first = e;
    }
    if (first != nullptr) Add("blank-body", first, "the page's body shows nothing of what its elements hold");
  }

  TPDAUIEngine& engine_;
  const ScreenFrame& frame_;
  TPDAUIEngineElementPage* top_;
  std::vector<TPDAUIEngineElement*> layers_;  // the top page, then its pop-ups
  std::vector<ScreenFinding> findings_;
};

double Channel(uint32_t value) {
  double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(uint32_t rgb) {
  return 0.2126 * Channel((rgb >> 16) & 0xFF) + 0.7152 * Channel((rgb >> 8) & 0xFF) +
         0.0722 * Channel(rgb & 0xFF);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TPDAUIEngineElementPage* TopShownPage(TPDAUIEngine& engine) {
  for (int i = engine.pages.count - 1; i >= 0; i--) {
    TPDAUIEngineElementPage* page = engine.pages[i];
    if (!page->closed && page->visible && (page->shown || i == 0)) return page;
  }
  return nullptr;
}

std::string PageClass(TPDAUIEngineElementPage* page) {
  if (page == nullptr) return "-";
  if (auto* screen = dynamic_cast<TLumtraScreen*>(page)) return screen->ClassName().c_str();
  return page->id.Length() > 0 ? page->id.c_str() : page->name.c_str();
}

std::vector<std::string> TopPageClasses(TPDAUIEngine& engine) {
  std::vector<std::string> classes;
  TPDAUIEngineElementPage* top = TopShownPage(engine);
  if (top == nullptr) return classes;
  classes.push_back(PageClass(top));
  std::vector<TPDAUIEngineElement*> tree;
  CollectTree(top, tree);
  for (TPDAUIEngineElement* e : tree) {
    auto* frame = dynamic_cast<TPDAUIEngineElementIFrame*>(e);
    if (frame != nullptr && frame->innerPage != nullptr && frame->IsEffectivelyVisible())
      classes.push_back(PageClass(frame->innerPage));
  }
  return classes;
}

bool FindTarget(TPDAUIEngine& engine, const ScreenFrame& frame, const SnapStep& step, int& x, int& y) {
  if (step.target == SnapStep::AtLabel && frame.FindText(step.text, x, y)) return true;
  TPDAUIEngineElementPage* top = TopShownPage(engine);
  if (top == nullptr) return false;
  std::vector<TPDAUIEngineElement*> tree;
  for (int i = top->popups.count - 1; i >= 0; i--) CollectTree(top->popups[i], tree);
  CollectTree(top, tree);
  const TRectIG screen(0, 0, engine.skin.width, engine.skin.height);
  for (TPDAUIEngineElement* e : tree) {
    const bool named = step.target == SnapStep::AtId ? e->id.Strcmp(step.text.c_str()) == 0
                                                     : e->label.Length() > 0 && Utf8(e->label) == step.text;
    if (!named || !e->IsEffectivelyVisible()) continue;
    TRectIG r = Intersection(e->GetScreenRect(), screen);
    if (Empty(r)) continue;
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
    return true;
  }
  return false;
}

std::vector<std::string> DescribeElements(TPDAUIEngine& engine) {
  std::vector<std::string> lines;
  TPDAUIEngineElementPage* top = TopShownPage(engine);
  if (top == nullptr) return lines;
  std::vector<TPDAUIEngineElement*> tree;
  CollectTree(top, tree);
  for (int i = 0; i < top->popups.count; i++) CollectTree(top->popups[i], tree);
  for (TPDAUIEngineElement* e : tree) {
    if (!e->IsEffectivelyVisible()) continue;
    TRectIG r = e->GetScreenRect();
    char place[64];
    std::snprintf(place, sizeof place, " (%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
    std::string label = e->label.Length() > 0 ? " " + Quoted(Utf8(e->label)) : "";
    lines.push_back(ElementName(e) + " <" + e->tag.c_str() + ">" + label + place);
  }
  return lines;
}

std::vector<ScreenFinding> CheckScreen(TPDAUIEngine& engine, const ScreenFrame& frame) {
  return Checker(engine, frame).Run();
}

std::string DescribeFinding(const ScreenFinding& finding) {
  return finding.rule + ": " + finding.page + " " + finding.element + ": " + finding.detail;
}
