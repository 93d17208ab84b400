// The page: loading its file with user controls and style rules, its place on the screen,
// focus moves by key, pop-ups, Escape, rebuilds and reloads.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "uiengine/Command.h"

namespace pages_test {
namespace {

// A screen as the application writes one: its Load reads its page file, its OnEvent
// records what reaches it.
class ScreenPage : public TPDAUIEngineElementPage {
 public:
  // The file name is kept because Load runs again on a reload and must read the same page.
  ScreenPage(TPDAUIEngine* owner, const char* file) : TPDAUIEngineElementPage(owner), file_(file) {}
  // Counts its calls, so a test can tell a real reload from one the page skipped.
  void Load(TPDAUIEngine* owner, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    loads++;
    LoadPage(owner, this, parentElement, file_);
  }
  // Keeps only the names, in order of arrival. The return value is the same either way; a declined
  // command is marked in the command itself, which is where the sender reads it.
  bool OnEvent(TPDAUIEngineCommand& command) override {
    events.push_back(command.name.c_str());
    if (declineEvents) command.handled = false;
    return true;
  }

  int loads = 0;
  bool declineEvents = false;
  std::vector<std::string> events;

 private:
  DString file_;
};

// Most tests build a small page from a string and hold it themselves; those that need recorded
// events or repeated loads use ScreenPage instead.
class Page : public PagesTest {
 protected:
  // Loads a page made of the given body and lays it out.
  std::unique_ptr<TPDAUIEngineElementPage> PageOf(const std::string& body,
                                                  const std::string& attributes = "") {
    // Each call writes the same file again, so a page must be loaded before the next one is
    // described. Pages already loaded keep their contents.
    SkinFile("pageTest.xml", "<page id=\"pageTest\" " + attributes + ">" + body + "</page>");
    return Load("pageTest");
  }
  // Gives "-" when nothing has the focus, so a missing focus can be compared like an id.
  static std::string Focused(TPDAUIEngineElementPage& page) {
    return page.focus ? page.focus->id.c_str() : "-";
  }
};

TEST_F(Page, LoadsTheLowerCasedNameFromXmlWithItsPageAttributes) {
  SkinFile("pagemap.xml",
           "<page id=\"pageMap\" avoidChangeFocus=\"true\" avoidPreviousPageBackgroundEffect=\"True\" "
           "focusToFirstVisibleElementOnLoad=\"true\" transition=\"fadein\"><canvas id=\"c\"/></page>");
  // Asked for in mixed case on purpose: the name is lower-cased first and the file name is formed
  // from it. The attributes accept both "true" and "True".
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("PageMap");
  EXPECT_STREQ(page->name.c_str(), "pagemap");
  EXPECT_STREQ(page->fileName.c_str(), "pagemap.xml");
  EXPECT_TRUE(page->avoidChangeFocus);
  EXPECT_TRUE(page->avoidPreviousPageBackgroundEffect);
  EXPECT_TRUE(page->focusToFirstVisibleElementOnLoad);
  EXPECT_EQ(page->transition, TransitionFadeIn);
  EXPECT_EQ(page->flex, 1);
  // A page is its own page, so code that goes through an element's page pointer works for the root
  // too.
  EXPECT_EQ(page->page, page.get());
  EXPECT_NE(page->FindElementById("c", false), nullptr);
}

// Unlike the boolean attributes these words depend on case, and an unknown or empty word means no
// transition and not an error.
TEST_F(Page, TransitionWordsAreExact) {
  const std::pair<const char*, int> words[] = {{"rtl", TransitionRtl},
                                               {"fadein", TransitionFadeIn},
                                               {"RTL", TransitionNone},
                                               {"FadeIn", TransitionNone},
                                               {"", TransitionNone}};
  for (const auto& [word, expected] : words) {
    std::unique_ptr<TPDAUIEngineElementPage> page = PageOf("", std::string("transition=\"") + word + "\"");
    EXPECT_EQ(page->transition, expected) << word;
  }
}

TEST_F(Page, UserControlNodesTakeTheirTemplatesAndStyleRules) {
  SkinFile("ucGauge.xml", "<usercontrol minimumHeight=\"12\"><canvas id=\"needle\"/></usercontrol>");
  // The rules must be in the style sheet before the page is loaded, since they are applied while
  // it loads. The canvas they match is in the control's template and not in the page, which shows
  // that they reach inside.
  engine.skin.styleSheet.Parse("canvas { minimumWidth:7; }\n");
  std::unique_ptr<TPDAUIEngineElementPage> page =
      PageOf("<usercontrol type=\"ucGauge\" id=\"gauge\"/><usercontrol type=\"ucNone\" id=\"none\"/>");
  ASSERT_EQ(page->children.count, 2);
  auto* gauge = dynamic_cast<TPDAUIEngineElementUserControl*>(page->children.slots[0]);
  ASSERT_NE(gauge, nullptr);
  EXPECT_TRUE(gauge->expanded);
  EXPECT_EQ(gauge->minimumHeight, 12);
  ASSERT_EQ(gauge->children.count, 1);
  EXPECT_EQ(gauge->children.slots[0]->minimumWidth, 7);
  std::vector<std::string> tags = {"usercontrol/ucGauge", "usercontrol/ucNone"};
  EXPECT_EQ(userControlTags, tags);
  // The page passes over the missing template silently; the control then asks for it.
  ASSERT_EQ(engine.messages.size(), 1u);
  // Only the start of the message is compared; what follows the colon is the reason and may
  // differ.
  EXPECT_EQ(engine.messages[0].rfind("Error loading ucNone.xml: ", 0), 0u);
}

TEST_F(Page, MissingPageFileIsReportedAndEndsTheProgram) {
  // The page object still comes back, so the test can look at the engine. The message carries the
  // lower-cased file name.
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageNone");
  ASSERT_EQ(engine.messages.size(), 1u);
  EXPECT_EQ(engine.messages[0].rfind("Error loading pagenone.xml: ", 0), 0u) << engine.messages[0];
  EXPECT_TRUE(engine.shutingDown);
}

TEST_F(Page, MaximumSizesBelow2048CentreThePage) {
  // On the 240 x 320 screen the free space is halved on each axis: (240 - 200) / 2 = 20 and (320 -
  // 100) / 2 = 110.
  std::unique_ptr<TPDAUIEngineElementPage> page = PageOf("", "maximumWidth=\"200\" maximumHeight=\"100\"");
  EXPECT_EQ(page->left, 20);
  EXPECT_EQ(page->width, 200);
  EXPECT_EQ(page->top, 110);
  EXPECT_EQ(page->height, 100);
  EXPECT_FALSE(page->fullScreen);

  // 2048 is the first value that no longer limits the page, so it fills the width and counts as
  // full screen.
  std::unique_ptr<TPDAUIEngineElementPage> full = PageOf("", "maximumWidth=\"2048\"");
  EXPECT_EQ(full->width, 240);
  EXPECT_TRUE(full->fullScreen);

  page->margin.left = 5;
  page->margin.bottom = 4;
  // Margins are applied inside the centred rectangle and only when the page is laid out again:
  // left 20 + 5, width 200 - 5, height 100 - 4.
  page->Relayout();
  EXPECT_EQ(page->left, 25);
  EXPECT_EQ(page->width, 195);
  EXPECT_EQ(page->height, 96);
}

TEST_F(Page, NextAndPreviousWrapOverTheFocusableEntries) {
  // The plain canvas and the hidden one stand between the focusable ones, so a move that only
  // stepped to the next entry would stop in the wrong place.
  std::unique_ptr<TPDAUIEngineElementPage> page = PageOf(
      "<canvas id=\"a\" isFocusable=\"true\"/><canvas id=\"x\"/><canvas id=\"b\" isFocusable=\"true\"/>"
      "<canvas id=\"hidden\" isFocusable=\"true\" visible=\"false\"/><canvas id=\"c\" "
      "isFocusable=\"true\"/>");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; i++) {
    page->FocusNext();
    seen.push_back(Focused(*page));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a"}));
  page->FocusPrevious();
  EXPECT_EQ(Focused(*page), "c");
}

// Without a focus the backward moves never take the first entry, and Down takes the last
// focusable one.
TEST_F(Page, BackwardMovesWithoutAFocusSkipTheFirstEntry) {
  // The one focusable element is also the first entry, so none of the three moves finds anything
  // and the page stays without a focus.
  std::unique_ptr<TPDAUIEngineElementPage> single = PageOf("<canvas id=\"only\" isFocusable=\"true\"/>");
  single->FocusPrevious();
  single->FocusUp();
  single->FocusDown();
  EXPECT_EQ(Focused(*single), "-");

  std::unique_ptr<TPDAUIEngineElementPage> page = PageOf(
      "<canvas id=\"a\" isFocusable=\"true\"/><canvas id=\"b\" isFocusable=\"true\"/><canvas id=\"c\"/>");
  // "c" comes last but cannot take the focus, so the search goes on back to "b".
  page->FocusDown();
  EXPECT_EQ(Focused(*page), "b");
}

TEST_F(Page, ArrowsMoveThroughATableAndLeaveIt) {
  // The table is two columns wide, so up and down have to move by two entries. From "t1" a plain
  // next would give "t2" and not "t3", and from "t2" a plain previous would give "t1" and not
  // "t0". In the last or first row the move goes on to the neighbour outside the table.
  std::unique_ptr<TPDAUIEngineElementPage> page = PageOf(
      "<canvas id=\"before\" isFocusable=\"true\"/>"
      "<box id=\"table\" layout=\"Table\" layoutColumns=\"2\" layoutRows=\"2\">"
      "<canvas id=\"t0\" isFocusable=\"true\"/><canvas id=\"t1\" isFocusable=\"true\"/>"
      "<canvas id=\"t2\" isFocusable=\"true\"/><canvas id=\"t3\" isFocusable=\"true\"/></box>"
      "<canvas id=\"after\" isFocusable=\"true\"/>");
  page->SetFocus(page->FindElementById("t1", false), false);
  page->FocusDown();
  EXPECT_EQ(Focused(*page), "t3");
  page->FocusDown();
  EXPECT_EQ(Focused(*page), "after");
  page->SetFocus(page->FindElementById("t2", false), false);
  page->FocusUp();
  EXPECT_EQ(Focused(*page), "t0");
  page->FocusUp();
  EXPECT_EQ(Focused(*page), "before");
}

TEST_F(Page, KeysMoveTheFocusUnlessThePageAvoidsIt) {
  std::unique_ptr<TPDAUIEngineElementPage> page =
      PageOf("<canvas id=\"a\" isFocusable=\"true\"/><canvas id=\"b\" isFocusable=\"true\"/>");
  bool handled = false;
  bool suppress = false;
  // Keys are Windows virtual key codes: 39 is Right, 9 is Tab, 40 is Down. With no focus yet,
  // Right takes the first focusable element.
  page->OnKeyDown(39, &handled, &suppress);
  EXPECT_TRUE(handled && suppress);
  EXPECT_EQ(Focused(*page), "a");
  handled = suppress = false;
  page->OnKeyDown(9, &handled, &suppress);
  EXPECT_EQ(Focused(*page), "b");
  // Shift is read from the engine's key state and not passed with the key, so it has to be
  // released again before the next Tab.
  engine.keysManager.shift = true;
  page->OnKeyDown(9, &handled, &suppress);
  EXPECT_EQ(Focused(*page), "a");
  engine.keysManager.shift = false;

  page->avoidChangeFocus = true;
  // Cleared again because the key handler reports through these flags and the earlier keys have
  // set them.
  handled = suppress = false;
  page->OnKeyDown(40, &handled, &suppress);
  EXPECT_FALSE(handled) << "arrows go on to the box's keys";
  page->OnKeyDown(9, &handled, &suppress);
  EXPECT_TRUE(handled) << "Tab is reported handled although the focus stays";
  EXPECT_EQ(Focused(*page), "a");
  // With true as the second argument the focus moves even on a page that avoids focus changes.
  page->SetFocus(page->FindElementById("b", false), true);
  EXPECT_EQ(Focused(*page), "b");
}

TEST_F(Page, EscapeRaisesCancelAtThePage) {
  SkinFile("pageScreen.xml", "<page id=\"pageScreen\"/>");
  ScreenPage screen(&engine, "pageScreen");
  screen.Load(&engine, nullptr, nullptr, nullptr, nullptr);
  bool handled = false;
  // 27 is Escape. The key counts as handled only if the page's handler accepted the "cancel"
  // command, so the second press, which is declined, sets the flag back to false.
  screen.OnKeyUp(27, &handled, 0);
  EXPECT_TRUE(handled);
  screen.declineEvents = true;
  screen.OnKeyUp(27, &handled, 0);
  EXPECT_FALSE(handled);
  // Enter, 13, must not raise "cancel"; the list below would then have a third entry.
  screen.OnKeyUp(13, &handled, 0);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"cancel", "cancel"}));
}

TEST_F(Page, TapThatNoChildTakesRaisesThePageCommand) {
  SkinFile("pageScreen.xml", "<page id=\"pageScreen\" onCommand=\"tapped\"/>");
  ScreenPage screen(&engine, "pageScreen");
  screen.Load(&engine, nullptr, nullptr, nullptr, nullptr);
  bool handled = false;
  // The page has no children, so nothing can take the tap before the page raises its own command.
  screen.OnMouseUp(3, 4, 0, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"tapped"}));
}

TEST_F(Page, PopupTakesTheFocusAndGivesItBack) {
  std::unique_ptr<TPDAUIEngineElementPage> page = PageOf(
      "<canvas id=\"main\" isFocusable=\"true\"/>"
      "<box id=\"popup\"><canvas id=\"off\" isFocusable=\"true\" enabled=\"false\"/>"
      "<canvas id=\"inside\" isFocusable=\"true\"/></box>");
  TPDAUIEngineElement* popup = page->FindElementById("popup", false);
  page->SetFocus(page->FindElementById("main", false), false);
  // The first element in the pop-up is focusable but disabled, so the focus goes to the second.
  // The page remembers the earlier focus and returns to it when the pop-up closes.
  page->ShowPopup(popup);
  EXPECT_EQ(Focused(*page), "inside");
  EXPECT_TRUE(popup->IsShownAsPopup());
  page->ClosePopup(popup);
  EXPECT_EQ(Focused(*page), "main");
  EXPECT_EQ(page->popups.count, 0);

  // Two pop-ups are opened so that closing all has more than one entry to remove.
  page->ShowPopup(popup);
  page->ShowPopup(page->FindElementById("main", false));
  page->CloseAllPopups();
  EXPECT_EQ(page->popups.count, 0);
}

TEST_F(Page, ClosingAMenuTellsThePageEvenWhenItWasNotOpen) {
  SkinFile("pageScreen.xml",
           "<page id=\"pageScreen\"><menu id=\"menu\" onHideCommand=\"menuHidden\"/></page>");
  ScreenPage screen(&engine, "pageScreen");
  screen.Load(&engine, nullptr, nullptr, nullptr, nullptr);
  TPDAUIEngineElement* menu = screen.FindElementById("menu", false);
  ASSERT_NE(menu, nullptr);
  screen.ShowPopup(menu);
  screen.ClosePopup(menu);
  // The menu is already closed, yet its hide command goes out again, so a handler for it must cope
  // with repeated calls.
  screen.ClosePopup(menu);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"menuHidden", "menuHidden"}));
}

TEST_F(Page, RebuildFollowsSkinOrientationScaleAndTheTopPagesLanguageAndTheme) {
  ScreenPage* top = nullptr;
  SkinFile("pageScreen.xml", "<page id=\"pageScreen\"/>");
  // The test owns both pages while the engine's list refers to them, so they must leave that list
  // before they are destroyed.
  auto below = std::make_unique<ScreenPage>(&engine, "pageScreen");
  engine.ShowPage(below.get(), nullptr);
  top = new ScreenPage(&engine, "pageScreen");
  top->id = "top";
  engine.ShowPage(top, nullptr);

  // The pages were loaded at scale 1. A difference of exactly 0.5 in either direction is tolerated
  // and 0.6 is not; 1.5 and 0.5 are exact as floats, so the limit itself can be tested.
  const std::pair<float, bool> scales[] = {{1.5f, false}, {0.5f, false}, {1.6f, true}};
  for (const auto& [scale, rebuild] : scales) {
    engine.skin.scale = scale;
    EXPECT_EQ(top->NeedsRebuild(), rebuild) << scale;
  }
  engine.skin.scale = 1.0f;
  // Each setting is put back before the next is changed, so that a rebuild has only one possible
  // cause. Language and theme matter only to the page on top, orientation also to the one below.
  engine.skin.idLang = 3;
  EXPECT_TRUE(top->NeedsRebuild());
  EXPECT_FALSE(below->NeedsRebuild());
  engine.skin.idLang = 0;
  engine.skin.theme = "roaddark";
  EXPECT_TRUE(top->NeedsRebuild()) << "the theme's colours are taken at load";
  EXPECT_FALSE(below->NeedsRebuild());
  engine.skin.theme = top->loadedTheme;
  engine.skin.landscape = true;
  EXPECT_TRUE(below->NeedsRebuild());
  top->Close(0);
  EXPECT_FALSE(top->NeedsRebuild()) << "a closed page is left alone";

  // A page that keeps itself takes over the new orientation without running Load again, so it does
  // not ask for a rebuild over and over.
  top->keepOnReload = true;
  top->Reload();
  EXPECT_TRUE(top->loadedLandscape);
  EXPECT_EQ(top->loads, 1);

  below->Reload();
  EXPECT_EQ(below->loads, 2);
  EXPECT_EQ(below->events.back(), "load");
  EXPECT_FALSE(below->NeedsRebuild());
  // The top page is second in the list, so it is taken out first; removing the lower one first
  // would move it to index 0. Taking it out does not destroy it, hence the delete.
  engine.pages.Elimina(1);
  delete top;
  engine.pages.Elimina(0);
}

// The skin's scale multiplies what the page file gives, not the rectangle the page was
// shown in: a rebuild at scale 2 keeps the page on the screen, and so do its elements.
TEST_F(Page, AReloadAtLayoutScaleTwoKeepsThePagesRectangle) {
  SkinFile("pageScreen.xml", "<page id=\"pageScreen\"><box id=\"fill\" flex=\"1\"/></page>");
  engine.skin.scale = 2.0f;
  ScreenPage screen(&engine, "pageScreen");
  screen.Load(&engine, nullptr, nullptr, nullptr, nullptr);
  // Reloaded twice because an error would build up: if the scale were applied to the rectangle,
  // 480 would become 960 and then 1920.
  screen.SetBounds(0, 0, 480, 800);
  screen.Reload();
  screen.Reload();
  EXPECT_EQ(screen.loads, 3);
  EXPECT_EQ(std::vector<int>({screen.left, screen.top, screen.width, screen.height}),
            std::vector<int>({0, 0, 480, 800}));
  // Looked up only after the reloads, since they build the page's elements again.
  TPDAUIEngineElement* fill = screen.FindElementById("fill", false);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->height, 800);
  engine.skin.scale = 1.0f;
}

TEST_F(Page, ClosedPageKeepsItsFocus) {
  std::unique_ptr<TPDAUIEngineElementPage> page = PageOf("<canvas id=\"a\" isFocusable=\"true\"/>");
  page->Close(2);
  // A closed page ignores focus moves, so its focus stays empty although the canvas could take it.
  page->FocusNext();
  EXPECT_EQ(Focused(*page), "-");
  EXPECT_EQ(page->result, 2);
}

}  // namespace
}  // namespace pages_test
