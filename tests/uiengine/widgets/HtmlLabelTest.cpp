// Rich-text labels: a Text box whose labels become word-broken paragraphs and whose
// other children stay inline; its children survive the compiled record.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/HtmlLabel.h"
#include "uiengine/widgets/Label.h"

namespace widgets_test {
namespace {

using HtmlLabelTest = WidgetTest;

TEST_F(HtmlLabelTest, LaysOutLabelsAsParagraphsAndOtherElementsInline) {
  auto* html = LoadXml<TPDAUIEngineElementHtmlLabel>(
      "<htmllabel><label label=\"First paragraph\"/><anchor label=\"link\"/>"
      "<button label=\"b\"/></htmllabel>");
  EXPECT_EQ(html->layout, LayoutText);
  EXPECT_EQ(html->align, AlignEnd);
  EXPECT_EQ(html->pack, AlignStart);
  ASSERT_EQ(html->children.count, 3);
  auto* first = dynamic_cast<TPDAUIEngineElementLabel*>(html->children[0]);
  auto* anchor = dynamic_cast<TPDAUIEngineElementLabel*>(html->children[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(anchor, nullptr);
  EXPECT_FALSE(first->wordBreak);
  html->SetBounds(0, 0, 200, 100);
  EXPECT_TRUE(first->wordBreak);
  EXPECT_TRUE(anchor->wordBreak);
  // A paragraph that does not wrap takes the whole width.
  EXPECT_EQ(first->width, 200);
  EXPECT_NE(dynamic_cast<TPDAUIEngineElementButton*>(html->children[2]), nullptr);

  auto* copy = RoundTrip<TPDAUIEngineElementHtmlLabel>(html);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->children.count, 3);
  EXPECT_STREQ(copy->children[1]->tag.c_str(), "anchor");
  EXPECT_EQ(copy->layout, LayoutText);
}

}  // namespace
}  // namespace widgets_test
