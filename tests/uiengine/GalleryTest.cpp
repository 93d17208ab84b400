// The default skin's gallery page, which holds one element of every kind a page file can
// name: with the real skin it loads without a message, lays out, paints and animates for
// a while on the manual clock, opens its menus, and compiles to the same tree.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "uiengine/elements/CompiledPage.h"
#include "uiengine/elements/PagesFixture.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace pages_test {
namespace {

// Every tag the element factory knows.
const char* const kFactoryTags[] = {"box",          "label",
                                    "button",       "checkbox",
                                    "radiobutton",  "separator",
                                    "progressbar",  "trackbar",
                                    "canvas",       "toolbar",
                                    "menu",         "menuitem",
                                    "imagebox",     "imagezoomeablebox",
                                    "imagelist",    "listbox",
                                    "repeater",     "repeateritem",
                                    "vscrollbar",   "textbox",
                                    "combobox",     "imageanimatedbox",
                                    "autohidebox",  "keyboardbox",
                                    "sliderbox",    "sliderlabel",
                                    "autofitlabel", "iframe",
                                    "tabbox",       "tabboxbuttons",
                                    "tabboxbutton", "tabboxpages",
                                    "tabboxpage",   "splitter",
                                    "htmllabel",    "anchor"};

// The skin is loaded in the constructor, so it is in place before a test body starts, and each
// body can begin by loading the gallery page by name.
class Gallery : public PagesTest {
 protected:
  Gallery() { LoadSourceSkin(); }

  // Walks the tree depth first, adding the element's own tag before those of its children. Only
  // boxes are descended into; any other class ends the branch. The element must not be null, as
  // its tag is read unchecked. A tag met twice is held once, because the result is a set.
  static void CollectTags(TPDAUIEngineElement* element, std::set<std::string>& tags) {
    tags.insert(element->tag.c_str());
    if (auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element))
      for (int i = 0; i < box->children.count; i++) CollectTags(box->children.slots[i], tags);
  }
};

TEST_F(Gallery, HoldsEveryKindOfElementAndLoadsWithoutAMessage) {
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageGallery");
  std::set<std::string> tags;
  CollectTags(page.get(), tags);
  for (const char* tag : kFactoryTags) {
    // The smart pointer owns the new element and frees it at the end of each pass. A null result
    // fails the check but lets the loop go on, so one run names every tag that fails.
    std::unique_ptr<TPDAUIEngineElement> made(engine.CreateElement(tag));
    EXPECT_NE(made, nullptr) << tag << " has no class in the factory";
    // A set's count is 0 or 1, so this asks for at least one element of the kind, not exactly one.
    EXPECT_EQ(tags.count(tag), 1u) << tag << " is missing from the gallery";
  }
  // The text after the check is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(engine.messages.empty()) << engine.messages.front();
}

TEST_F(Gallery, LaysOutPaintsAndAnimatesOnTheScreen) {
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageGallery");
  TDibIG still = Picture(*page);
  // A page that laid out but painted little more than its background would fall below this number
  // of colours.
  EXPECT_GT(CountColours(still), 10);
  // The cast answers null both for a missing element and for one that is not a box, so the
  // assertion that follows covers both cases before the pointer is used.
  auto* content = dynamic_cast<TPDAUIEngineElementBox*>(page->FindElementById("boxGallery", false));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->width, engine.skin.width);
  ASSERT_NE(content->scrollBar, nullptr);
  EXPECT_TRUE(content->scrollBar->visible) << "the gallery is longer than the screen";

  page->shown = true;
  // The engine gets a plain pointer while the smart pointer in this test goes on owning the page.
  engine.pages.Inserta(page.get());
  // Scrolled through, with the animations, the marquee and the auto-hide box running.
  page->FindElementById("ahbGallery", false)->visible = true;
  page->FindElementById("ahbGallery", false)->StartTimer();
  int frames = 0;
  // The position moves 40 at a time from 0, and each step ticks the clock before painting, so
  // every frame shows a new state of the animations.
  for (int position = 0; position < content->scrollBar->contentSize; position += 40) {
    content->scrollBar->position = position;
    engine.Tick(50);
    engine.PaintNow();
    frames++;
  }
  // Ensures that the loop really ran: at least 11 frames need a content size above 400 (positions
  // 0 to 400) and move the clock by 550 or more.
  EXPECT_GT(frames, 10);
  // The box was made visible by hand before the loop, so only its timer, driven by the ticks, can
  // have hidden it.
  EXPECT_FALSE(page->FindElementById("ahbGallery", false)->visible);

  // The menu and the tool bar's overflow open as pop-ups and paint over the page.
  auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(page->FindElementById("mnuGallery", false));
  ASSERT_NE(menu, nullptr);
  menu->Show(20, 40, "menuClosed");
  auto* bar = dynamic_cast<TPDAUIEngineElementToolBar*>(page->FindElementById("tlbGallery", false));
  ASSERT_NE(bar, nullptr);
  // Only the width changes. At 60 the bar is too narrow for its buttons, and the button for the
  // rest must appear.
  bar->SetBounds(bar->left, bar->top, 60, bar->height);
  EXPECT_TRUE(bar->moreButton->visible);
  menu->Show(20, 40, "menuClosed");
  engine.PaintNow();
  // The menu has been shown twice by now, yet it must be listed as a single pop-up.
  EXPECT_EQ(page->popups.count, 1);
  page->CloseAllPopups();
  // The page must leave the engine's list before its smart pointer frees it at the end of the
  // test.
  engine.pages.Vacia(false);
  EXPECT_TRUE(engine.messages.empty()) << engine.messages.front();
}

TEST_F(Gallery, CompilesToTheTreeOfItsXml) {
  // The dump is kept as text, so the page read from XML can be freed at once, before the
  // compilation.
  std::string fromXml = Dump(Load("pageGallery").get());
  SkinCompileReport report = CompileSkinPages(engine);
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageGallery");
  // Without this check the comparison below would also pass if the second load had read the XML
  // again.
  EXPECT_STREQ(page->fileName.c_str(), page->name.c_str()) << "read from the compiled form";
  std::string fromCompiled = Dump(page.get());
  EXPECT_EQ(fromCompiled, fromXml);
  EXPECT_TRUE(engine.messages.empty()) << engine.messages.front();
}

}  // namespace
}  // namespace pages_test
