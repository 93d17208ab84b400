// The iframe: pages shown into it, their close commands passed to the outer page, pages
// removed when they close, and a close command whose handler shows the next page into the
// same iframe.
#include <gtest/gtest.h>

#include <functional>

#include "PagesFixture.h"
#include "uiengine/Command.h"

namespace pages_test {
namespace {

// The outer screen: holds an iframe and hears the close commands of the pages in it.
class OuterPage : public TPDAUIEngineElementPage {
 public:
  explicit OuterPage(TPDAUIEngine* owner) : TPDAUIEngineElementPage(owner) {}
  void Load(TPDAUIEngine* owner, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadPage(owner, this, parentElement, "pageOuter");
    frame = dynamic_cast<TPDAUIEngineElementIFrame*>(FindElementById("frame", true));
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    heard.push_back(command);
    if (onHeard) onHeard(command);
    return true;
  }

  TPDAUIEngineElementIFrame* frame = nullptr;
  std::vector<TPDAUIEngineCommand> heard;
  std::function<void(TPDAUIEngineCommand&)> onHeard;
};

class IFrame : public PagesTest {
 protected:
  IFrame() {
    SkinFile("pageOuter.xml",
             "<page id=\"pageOuter\"><canvas id=\"top\" minimumHeight=\"20\"/>"
             "<iframe id=\"frame\" innerPageName=\"pageInner\" background=\"#101010\"/></page>");
    engine.ShowPage(&outer, nullptr);
  }
  ~IFrame() override { engine.pages.Elimina(0); }

  // A page for the iframe whose close command is `reply`.
  uiengine_test::ColourPage* Inner(const char* pageId, const char* reply) {
    auto* inner = new uiengine_test::ColourPage(&engine, pageId, 0x00FF00, 0, 0, &deaths);
    inner->closeCommand.name = reply;
    return inner;
  }

  int deaths = 0;
  OuterPage outer{&engine};
};

TEST_F(IFrame, ShownPageBecomesTheOnlyChildAndReportsTheOuterPage) {
  ASSERT_NE(outer.frame, nullptr);
  EXPECT_STREQ(outer.frame->innerPageName.c_str(), "pageInner");
  uiengine_test::ColourPage* inner = Inner("a", "");
  engine.ShowPage(inner, outer.frame);
  EXPECT_EQ(outer.frame->innerPage, inner);
  EXPECT_EQ(outer.frame->children.count, 1);
  EXPECT_EQ(inner->parent, outer.frame);
  EXPECT_EQ(inner->GetPage(), &outer);
  EXPECT_EQ(inner->Outermost(), &outer);
  EXPECT_TRUE(inner->shown);
  EXPECT_EQ(inner->top, 0) << "laid out inside the frame";
  EXPECT_EQ(inner->height, outer.frame->height);
  EXPECT_EQ(inner->width, 240);
}

TEST_F(IFrame, ShowingAnotherPageSendsTheCloseCommandOfTheFirstBeforeDestroyingIt) {
  uiengine_test::ColourPage* a = Inner("a", "aEnd");
  engine.ShowPage(a, outer.frame);
  outer.heard.clear();
  a->result = 4;
  int deathsWhenHeard = -1;
  outer.onHeard = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("aEnd") == 0) deathsWhenHeard = deaths;
  };
  uiengine_test::ColourPage* b = Inner("b", "bEnd");
  engine.ShowPage(b, outer.frame);
  ASSERT_EQ(outer.heard.size(), 2u) << "aEnd, then load of b";
  EXPECT_STREQ(outer.heard[0].name.c_str(), "aEnd");
  EXPECT_EQ(outer.heard[0].sender, a);
  EXPECT_EQ(outer.heard[0].result, 4);
  EXPECT_EQ(deathsWhenHeard, 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(outer.frame->innerPage, b);
  EXPECT_EQ(outer.frame->children.count, 1);
}

TEST_F(IFrame, PageWithoutReplySendsNothing) {
  engine.ShowPage(Inner("a", ""), outer.frame);
  outer.heard.clear();
  engine.ShowPage(Inner("b", ""), outer.frame);
  EXPECT_EQ(deaths, 1);
  ASSERT_EQ(outer.heard.size(), 1u);
  EXPECT_STREQ(outer.heard[0].name.c_str(), "load") << "only the new page's load";
}

TEST_F(IFrame, ClosedPageLeavesAtTheNextPaint) {
  uiengine_test::ColourPage* a = Inner("a", "aEnd");
  engine.ShowPage(a, outer.frame);
  outer.heard.clear();
  a->Close(7);
  EXPECT_EQ(deaths, 0) << "not at once";
  engine.PaintNow();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(outer.frame->innerPage, nullptr);
  EXPECT_EQ(outer.frame->children.count, 0);
  ASSERT_EQ(outer.heard.size(), 1u);
  EXPECT_EQ(outer.heard[0].result, 7);
}

// Each page's close command shows the next page into the same iframe: the command of the
// leaving page goes out once, the new page stays, and only the leaving page is destroyed.
TEST_F(IFrame, CloseCommandThatShowsTheNextPageDoesNotRecurse) {
  int shown = 0;
  outer.onHeard = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("nextEnd") != 0 || shown >= 5) return;
    shown++;
    engine.ShowPage(Inner("next", "nextEnd"), outer.frame);
  };
  uiengine_test::ColourPage* first = Inner("first", "nextEnd");
  engine.ShowPage(first, outer.frame);
  first->Close(1);
  engine.PaintNow();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(deaths, 1);
  ASSERT_NE(outer.frame->innerPage, nullptr);
  EXPECT_STREQ(outer.frame->innerPage->id.c_str(), "next");
  EXPECT_EQ(outer.frame->children.count, 1);
  EXPECT_FALSE(outer.frame->innerPage->closed);

  // The same when the page is replaced from outside rather than closed.
  engine.ShowPage(Inner("other", ""), outer.frame);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(deaths, 2);
}

TEST_F(IFrame, DestroyingTheIFrameSendsNoCloseCommand) {
  engine.ShowPage(Inner("a", "aEnd"), outer.frame);
  outer.heard.clear();
  outer.RemoveChild(outer.frame);
  outer.frame = nullptr;
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(outer.heard.empty());
}

TEST_F(IFrame, RemovingTheInnerPageClearsTheOuterPagesReferences) {
  uiengine_test::ColourPage* a = Inner("a", "");
  engine.ShowPage(a, outer.frame);
  outer.captureElement = a;
  outer.keyDownElement = a;
  outer.frame->RemoveChild(a);
  EXPECT_EQ(outer.captureElement, nullptr);
  EXPECT_EQ(outer.keyDownElement, nullptr);
  EXPECT_EQ(outer.frame->innerPage, nullptr);
}

}  // namespace
}  // namespace pages_test
