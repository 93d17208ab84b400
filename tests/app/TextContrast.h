// How readable the text of a shown page is: for each visible label with text, the colour
// its letters are drawn in against the colour behind them, read from the screen's pixels,
// as a WCAG 2 contrast ratio (relative luminance of sRGB). Text of 18 px and more (at the
// layout scale 1 of a 96 ppi screen) needs 3:1, smaller text 4.5:1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/HeadlessDisplay.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/Label.h"

namespace app_test {

inline double RelativeLuminance(uint32_t rgb) {
  auto channel = [](uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

inline double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextContrast {
  std::string where;  // the label's id, or its text
  uint32_t text = 0, background = 0;
  double ratio = 1.0, needed = 4.5;
  bool Readable() const { return ratio >= needed; }
  std::string Describe() const {
    std::ostringstream out;
    out << where << ": " << std::hex << text << " on " << background << std::dec << " is " << ratio
        << ":1, needs " << needed << ":1";
    return out.str();
  }
};

// The label's id, class and text, after the nearest ancestor with an id.
inline std::string Where(TPDAUIEngineElement& label) {
  std::string where;
  for (TPDAUIEngineElement* e = label.parent; e != nullptr && where.empty(); e = e->parent)
    if (e->id.Length() > 0) where = std::string(e->id.c_str()) + "/";
  return where + label.id.c_str() + "." + label.class_.c_str() + " \"" + label.label.c_str() + "\"";
}

// The part of the element's rectangle that shows: inside the screen and every ancestor.
inline TRectIG ShownRect(TPDAUIEngineElement& element, const platform::HeadlessDisplay& display) {
  TRectIG rect = element.GetScreenRect();
  TRectIG clip(0, 0, display.Width(), display.Height());
  for (TPDAUIEngineElement* e = element.parent; e != nullptr; e = e->parent) {
    TRectIG outer = e->GetScreenRect();
    clip.left = std::max(clip.left, outer.left);
    clip.top = std::max(clip.top, outer.top);
    clip.right = std::min(clip.right, outer.right);
    clip.bottom = std::min(clip.bottom, outer.bottom);
  }
  rect.left = std::max(rect.left, clip.left);
  rect.top = std::max(rect.top, clip.top);
  rect.right = std::min(rect.right, clip.right);
  rect.bottom = std::min(rect.bottom, clip.bottom);
  return rect;
}

// The colour behind is the one most pixels of the label show; the letters' colour is the
// one, among those drawn at least twice, that stands out most from it. A label whose text
// left no pixel of another colour reads 1:1.
inline TextContrast MeasureText(TPDAUIEngineElement& label, const platform::HeadlessDisplay& display,
                                float layoutScale) {
  TextContrast measured;
  measured.where = Where(label);
  measured.needed = label.font.size >= 18 * layoutScale ? 3.0 : 4.5;
  const TRectIG rect = ShownRect(label, display);
  std::map<uint32_t, int> counts;
  for (int y = rect.top; y < rect.bottom; y++)
    for (int x = rect.left; x < rect.right; x++) counts[display.Pixel(x, y)]++;
  if (counts.empty()) return measured;
  auto most = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  measured.background = measured.text = most->first;
  for (const auto& [colour, count] : counts) {
    if (count < 2) continue;
    const double ratio = ContrastRatio(colour, measured.background);
    if (ratio > measured.ratio) {
      measured.ratio = ratio;
      measured.text = colour;
    }
  }
  return measured;
}

// Every visible label with text under the element, in tree order; of a slider or a card
// box only the child it shows.
inline void CollectShownLabels(TPDAUIEngineElement& element, std::vector<TPDAUIEngineElement*>& labels) {
  if (!element.visible) return;
  if (dynamic_cast<TPDAUIEngineElementLabel*>(&element) != nullptr && element.label.Length() > 0 &&
      element.width > 0 && element.height > 0)
    labels.push_back(&element);
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(&element);
  if (box == nullptr) return;
  const bool oneShown = dynamic_cast<TPDAUIEngineElementSliderBox*>(box) != nullptr ||
                        box->layout == LayoutCardVertical || box->layout == LayoutCardHorizontal;
  for (int i = 0; i < box->children.count; i++)
    if (!oneShown || i == box->layoutCardIndex) CollectShownLabels(*box->children[i], labels);
}

// The labels under the element whose text cannot be read, described.
inline std::vector<std::string> UnreadableTexts(TPDAUIEngineElement& element,
                                                const platform::HeadlessDisplay& display, float layoutScale) {
  std::vector<TPDAUIEngineElement*> labels;
  CollectShownLabels(element, labels);
  std::vector<std::string> unreadable;
  for (TPDAUIEngineElement* label : labels) {
    TextContrast measured = MeasureText(*label, display, layoutScale);
    if (!measured.Readable()) unreadable.push_back(measured.Describe());
  }
  return unreadable;
}

}  // namespace app_test
