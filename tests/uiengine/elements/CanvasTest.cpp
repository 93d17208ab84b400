// The canvas shows the decoration of its visual state; the separator always shows the
// skin's common separator image.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "uiengine/elements/Canvas.h"
#include "uiengine/elements/Separator.h"

namespace pages_test {
namespace {

// Indexed by visual state. Each colour differs from the others and from black, so a pixel read
// back tells which state's background was painted and is not mistaken for the untouched surface.
constexpr uint32_t kStateColours[kVisualStateCount] = {0x000011, 0x000022, 0x000033, 0x000044, 0x000055};

class Decorated : public PagesTest {
 protected:
  // Loaded with nothing to read, the page starts without content and is ready to take the elements
  // that tests add.
  Decorated() { page.Load(&engine, &page, nullptr, nullptr, nullptr); }

  template <class T>
  T* Add(int w, int h) {
    // Not deleted here: once added, the element is left to the page's tree.
    auto* element = new T();
    page.AddChild(element, nullptr, nullptr);
    element->SetBounds(0, 0, w, h);
    return element;
  }

  // The element painted alone on a black surface.
  TDibIG PaintAlone(TPDAUIEngineElement& element) {
    IDCdir painter;
    // Surface and element both start at (0, 0), so a pixel's coordinates are the element's own.
    // Bounds must stay within 40 x 40 to be seen whole.
    painter.BeginPaintDib(TRectIG(0, 0, 40, 40), nullptr, -1, -1);
    element.Paint(painter, 0, 0);
    TDibIG picture;
    painter.EndPaintDib(&picture);
    return picture;
  }

  TPDAUIEngineElementPage page{&engine};
};

struct StateCase {
  bool enabled, pressed, focused, hover;
  int expected;
};

TEST_F(Decorated, CanvasPaintsTheFirstStateThatHolds) {
  auto* canvas = Add<TPDAUIEngineElementCanvas>(10, 10);
  canvas->isFocusable = true;
  for (int s = 0; s < kVisualStateCount; s++) {
    canvas->background[s].kind = BackgroundColor;
    canvas->background[s].color = TColorIG(kStateColours[s]);
  }
  // Each row clears the flag that won in the row before, so together they prove the order
  // disabled, pressed, focus, hover, normal. In the first row the other flags are all set too and
  // disabled still wins.
  const StateCase cases[] = {
      {false, true, true, true, StateDisabled}, {true, true, true, true, StatePressed},
      {true, false, true, true, StateFocus},    {true, false, false, true, StateHover},
      {true, false, false, false, StateNormal},
  };
  for (const StateCase& c : cases) {
    canvas->enabled = c.enabled;
    canvas->pressed = c.pressed;
    canvas->hover = c.hover;
    // Focus is not a flag of the canvas: the page points at its focused element.
    page.focus = c.focused ? canvas : nullptr;
    EXPECT_EQ(canvas->CurrentVisualState(), c.expected);
    EXPECT_EQ(PaintAlone(*canvas).GetPixel(5, 5).Value() & 0xFFFFFF, kStateColours[c.expected]) << c.expected;
  }
}

TEST_F(Decorated, CanvasBackgroundLiesInsideItsStatesBorder) {
  auto* canvas = Add<TPDAUIEngineElementCanvas>(10, 10);
  canvas->background[StateNormal].kind = BackgroundColor;
  canvas->background[StateNormal].color = TColorIG(0x0000FF);
  // A border that draws nothing still takes its room: width 2 insets by one pixel.
  canvas->border[StateNormal].style = BorderNone;
  canvas->border[StateNormal].width = 2;
  TDibIG picture = PaintAlone(*canvas);
  // The 10 x 10 bounds shrink to columns and rows 1 to 8, so 0 and 9 keep the black of the
  // surface.
  EXPECT_EQ(picture.GetPixel(0, 0).Value() & 0xFFFFFF, 0u);
  EXPECT_EQ(picture.GetPixel(1, 1).Value() & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(picture.GetPixel(9, 9).Value() & 0xFFFFFF, 0u);
  EXPECT_EQ(picture.GetPixel(8, 8).Value() & 0xFFFFFF, 0x0000FFu);
}

TEST_F(Decorated, SeparatorStartsThinGreyAndCentred) {
  // Made without a page or XML, so the values below are the constructor's own.
  TPDAUIEngineElementSeparator separator;
  EXPECT_STREQ(separator.tag.c_str(), "separator");
  EXPECT_EQ(separator.minimumWidth, 2);
  EXPECT_EQ(separator.minimumHeight, 2);
  EXPECT_EQ(separator.margin.right, 1);
  EXPECT_EQ(separator.foreground[StateNormal].Value(), 0xC1C1C1u);
  EXPECT_EQ(separator.align, AlignStart);
  EXPECT_EQ(separator.pack, AlignCenter);
}

TEST_F(Decorated, SeparatorShowsTheCommonImageWhateverItsBackgroundSays) {
  SkinImage("commonSeparatorBackground", 4, 2, 0x00FF00, 0x00FF00);
  SkinImage("other", 4, 2, 0xFF0000, 0xFF0000);
  XmlNode xml("<separator background=\"other\"/>");
  auto* separator = new TPDAUIEngineElementSeparator();
  page.AddChild(separator, xml.node(), nullptr);
  separator->SetBounds(0, 0, 20, 4);
  EXPECT_EQ(separator->background[StateNormal].kind, BackgroundImage);
  EXPECT_STREQ(separator->background[StateNormal].imageName.c_str(), "other");
  // Kind and name still come from the XML; only the picture behind them is the common one, the
  // same object that the cache returns.
  EXPECT_EQ(separator->background[StateNormal].image,
            engine.imageCache.GetImage("commonSeparatorBackground", false, false));
  // A border that takes room but draws nothing shows that the image is not inset.
  separator->border[StateNormal].width = 2;
  TDibIG picture = PaintAlone(*separator);
  EXPECT_EQ(picture.GetPixel(0, 0).Value() & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(picture.GetPixel(19, 3).Value() & 0xFFFFFF, 0x00FF00u);
}

TEST_F(Decorated, SeparatorWithoutTheCommonImagePaintsOnlyItsBorder) {
  XmlNode xml("<separator border=\"Solid 1 #FFFFFF\"/>");
  auto* separator = new TPDAUIEngineElementSeparator();
  page.AddChild(separator, xml.node(), nullptr);
  separator->SetBounds(0, 0, 20, 4);
  TDibIG picture = PaintAlone(*separator);
  // The border covers row 0; (5, 1) lies just inside it and stays black because no common image
  // was made in this test.
  EXPECT_EQ(picture.GetPixel(0, 0).Value() & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.GetPixel(5, 1).Value() & 0xFFFFFF, 0u);
}

TEST_F(Decorated, FactoryMakesCanvasSeparatorAndIFrame) {
  for (const char* tag : {"canvas", "separator", "iframe"}) {
    // No page takes this element, so the smart pointer must delete it.
    std::unique_ptr<TPDAUIEngineElement> element(engine.CreateElement(tag));
    ASSERT_NE(element, nullptr) << tag;
    EXPECT_STREQ(element->tag.c_str(), tag);
  }
}

}  // namespace
}  // namespace pages_test
