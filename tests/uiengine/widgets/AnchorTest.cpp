// Anchors: link colour, underline only while hovered, "href" kept, a tap raising like a
// label's.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/Anchor.h"

namespace widgets_test {
namespace {

using AnchorTest = WidgetTest;

// The link colour holds for the normal and hover states, while a focused anchor turns black. The
// href and the caption must both come back from the compiled record.
TEST_F(AnchorTest, IsAFocusableLabelInTheLinkColour) {
  auto* anchor = LoadXml<TPDAUIEngineElementAnchor>("<anchor label=\"Site\" href=\"http://a/b\"/>");
  EXPECT_STREQ(anchor->tag.c_str(), "anchor");
  EXPECT_TRUE(anchor->isFocusable);
  EXPECT_EQ(anchor->foreground[StateNormal], TColorIG(0xFF0000));
  EXPECT_EQ(anchor->foreground[StateHover], TColorIG(0xFF0000));
  EXPECT_EQ(anchor->foreground[StateFocus], TColoresIG::F_Black);
  EXPECT_STREQ(anchor->href.c_str(), "http://a/b");
  auto* copy = RoundTrip<TPDAUIEngineElementAnchor>(anchor);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->href.c_str(), "http://a/b");
  EXPECT_STREQ(copy->label.c_str(), "Site");
}

// Hover is set straight on the field, so no pointer event is needed. The text colour is the same
// in both cases, and only the underline changes.
TEST_F(AnchorTest, UnderlinesOnlyWhileHoveredAndKeepsItsFont) {
  auto* anchor = LoadXml<TPDAUIEngineElementAnchor>("<anchor label=\"Site\"/>");
  anchor->SetBounds(0, 0, 80, 20);
  struct Case {
    bool hover;
    bool underlined;
    TColorIG color;
  } cases[] = {{false, false, TColorIG(0xFF0000)}, {true, true, TColorIG(0xFF0000)}};
  for (const Case& c : cases) {
    anchor->hover = c.hover;
    Canvas canvas(80, 20);
    anchor->Paint(canvas.dc, 0, 0);
    EXPECT_EQ(LastText().underline, c.underlined);
    EXPECT_EQ(LastText().color, c.color);
    // The underline belongs to the painted text alone: the anchor's own font stays as it was, even
    // right after the hovered paint.
    EXPECT_FALSE(anchor->font.underline);
  }
}

// The log must match exactly, so one tap gives one command, with no sound entry and no trace of
// the href.
TEST_F(AnchorTest, TapRaisesItsCommandLikeALabel) {
  auto* anchor = LoadXml<TPDAUIEngineElementAnchor>("<anchor label=\"Site\" href=\"x\" onCommand=\"open\"/>");
  anchor->SetBounds(0, 0, 80, 20);
  Tap(anchor);
  EXPECT_EQ(log, Log{"open"});
  log.clear();
  anchor->enabled = false;
  Tap(anchor);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace widgets_test
