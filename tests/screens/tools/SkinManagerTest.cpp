// The skin manager over a skins folder of its own: only readable packages of the version
// the program requires are listed, with their previews (the bitmap extension added when
// the name has none, nothing outside the package), the skin in use selected; a tap loads
// the skin at once, keeps it in the setting and rebuilds the page; a failing load shows
// its message and keeps the setting; a selection without a row does nothing.
#include <filesystem>

#include "SkinPackages.h"
#include "ToolPagesFixture.h"
#include "screens/data/PageMenuSkinManager.h"

namespace app_test {
namespace {

class SkinManager : public ToolPagesTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  SkinManager() : ToolPagesTest(GetParam()) {
    const std::string preview =
        ReadHostFile(std::string(LUMTRA_SOURCE_DIR) + "/skins/default/commonFile.png");
    const std::string font = SkinFont();
    const struct {
      const char* file;
      PackageMembers members;
    } packages[] = {
        {"android_240.cskin",
         {{"skin.xml", SkinXml(440, "Android", "preview")},
          {"preview.png", preview},
          {"DejaVuSans.ttf", font}}},
        {"tovaro_240.cskin",
         {{"skin.xml", SkinXml(440, "Tovaro", "shots/look.png")},
          {"shots/look.png", preview},
          {"DejaVuSans.ttf", font}}},
        {"older.cskin", {{"skin.xml", SkinXml(439, "Older", "preview")}, {"preview.png", preview}}},
        {"empty.cskin", {{"preview.png", preview}}},
        // One level up from the package is the skins folder, whose default skin has that image.
        {"escape.cskin", {{"skin.xml", SkinXml(440, "Escape", "..\\default\\commonFile")}}},
        {"rooted.cskin", {{"skin.xml", SkinXml(440, "Rooted", "\\skins\\default\\commonFile")}}},
    };
    for (const auto& p : packages) WritePackage(Host(p.file), p.members);
    std::filesystem::create_directories(Host("plain"));
  }
  std::string Host(const std::string& name) { return std::string(temp.path()) + "/skins/" + name; }
  int Row(TPageMenuSkinManager* page, const char* label) {
    for (int i = 0; i < page->lstItems->items.count; ++i)
      if (page->lstItems->items[i].label.Strcmp(label) == 0) return i;
    return -1;
  }
  void TapRow(TPageMenuSkinManager* page, int index) {
    TPDAUIEngineElementListBox* list = page->lstItems;
    list->ScrollToItem(index);
    ui().Invalidate(1);
    TRectIG screen = list->GetScreenRect();
    int v = list->GetVisiblePosition(index);
    int top = screen.top + list->padding.top + list->itemMargin.top +
              v * (list->itemHeight + list->padding.inner) - list->scrollBar.position;
    RunFor(500);
    Tap((screen.left + screen.right) / 2, top + list->itemHeight / 2);
  }
};

TEST_P(SkinManager, ListsThePackagesOfTheRequiredVersionWithTheSkinInUseSelected) {
  DString name = "android_240.cskin", error;
  ASSERT_TRUE(ui().LoadSkin(name, "day", "", "", error)) << error.c_str();
  EXPECT_EQ(Run(147), 0);
  auto* page = TopAs<TPageMenuSkinManager>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->lblTitle, nullptr);
  ASSERT_NE(page->btnCancel, nullptr);
  EXPECT_EQ(Labels(page->lstItems), (std::vector<std::string>{"Android", "Escape", "Rooted", "Tovaro"}));
  ASSERT_EQ(page->names.count, 4);
  EXPECT_STREQ(page->names[3].c_str(), "tovaro_240.cskin");
  const int android = Row(page, "Android");
  EXPECT_EQ(page->lstItems->selectedIndex, android);
  EXPECT_EQ(page->lstItems->items[android].value, TPageMenuSkinManager::kSkinInUse);
  EXPECT_EQ(page->lstItems->items[Row(page, "Tovaro")].value, 0);
  EXPECT_STREQ(page->lstItems->items[android].description.c_str(), "The Android look. (compiled)");
  EXPECT_NE(page->lstItems->items[android].image, nullptr) << "\"preview\" with the package's extension";
  EXPECT_NE(page->lstItems->items[Row(page, "Tovaro")].image, nullptr) << "a name with its extension";
  EXPECT_EQ(page->lstItems->items[Row(page, "Escape")].image, nullptr)
      << "\"..\" would reach the default skin's";
  EXPECT_EQ(page->lstItems->items[Row(page, "Rooted")].image, nullptr) << "a rooted name leaves it too";
  SaveScreen("skinmanager-" + Size());
}

TEST_P(SkinManager, ATapLoadsTheSkinKeepsTheSettingAndRebuildsThePage) {
  EXPECT_EQ(Run(147), 0);
  auto* page = TopAs<TPageMenuSkinManager>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->lstItems->selectedIndex, -1) << "the default skin is a folder, not listed";
  TapRow(page, Row(page, "Tovaro"));
  RunFor(300);
  EXPECT_STREQ(ui().skin.name.c_str(), "tovaro_240.cskin");
  EXPECT_STREQ(app->engine.config.skinName.GetValor().c_str(), "tovaro_240.cskin");
  ASSERT_EQ(TopAs<TPageMenuSkinManager>(), page) << "rebuilt in place";
  EXPECT_EQ(page->lstItems->selectedIndex, Row(page, "Tovaro")) << "the rebuilt list marks the new skin";
  EXPECT_TRUE(platform::MessageBoxLog().empty());
  SaveScreen("skinmanager-tovaro-" + Size());
}

TEST_P(SkinManager, AFailingLoadShowsItsMessageAndKeepsTheSetting) {
  EXPECT_EQ(Run(147), 0);
  auto* page = TopAs<TPageMenuSkinManager>();
  ASSERT_NE(page, nullptr);
  const DString before = app->engine.config.skinName.GetValor();
  // The package loses its skin.xml after the list was made, and the default skin that the
  // UI engine would fall back to is unreadable too.
  WritePackage(Host("android_240.cskin"), {{"readme.txt", "gone"}});
  std::filesystem::rename(Host("default/skin.xml"), Host("default/skin.off"));
  TapRow(page, Row(page, "Android"));
  std::filesystem::rename(Host("default/skin.off"), Host("default/skin.xml"));
  RunFor(300);
  ASSERT_EQ(SystemBoxes().size(), 1u);
  EXPECT_EQ(SystemBoxes()[0].rfind("Invalid Skin", 0), 0u) << SystemBoxes()[0];
  EXPECT_STREQ(app->engine.config.skinName.GetValor().c_str(), before.c_str());
  EXPECT_EQ(TopAs<TPageMenuSkinManager>(), page);
}

TEST_P(SkinManager, ASelectionEventWithoutASelectedRowDoesNothing) {
  EXPECT_EQ(Run(147), 0);
  auto* page = TopAs<TPageMenuSkinManager>();
  ASSERT_NE(page, nullptr);
  const DString before = ui().skin.name;
  for (int index : {-1, 99}) {
    page->lstItems->selectedIndex = index;
    Send(page, "listBoxElementSelected");
  }
  RunFor(100);
  EXPECT_STREQ(ui().skin.name.c_str(), before.c_str());
  EXPECT_TRUE(platform::MessageBoxLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinManager,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

// Only folders in the skins folder: nothing listed and the focus on cancel.
class SkinManagerEmpty : public ToolPagesTest {};

TEST_F(SkinManagerEmpty, NoPackagesLeaveAnEmptyListWithCancelFocused) {
  EXPECT_EQ(Run(147), 0);
  auto* page = TopAs<TPageMenuSkinManager>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->lstItems->items.count, 0);
  EXPECT_TRUE(page->btnCancel->IsFocused());
  Send(page, "cancel");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 0);
}

}  // namespace
}  // namespace app_test
