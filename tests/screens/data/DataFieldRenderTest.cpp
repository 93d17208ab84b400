// The five data-field screens load from the default skin at the device's screen and at
// 480 x 800 with every element they need; LUMTRA_APP_PNG_DIR keeps their pictures.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/MessageBox.h"
#include "screens/data/DataFieldFixture.h"

namespace app_test {
namespace {

// Walks one running application through the data-field screens in a fixed order, once for each
// display size given to the suite. The size reaches the fixture's constructor, so the application
// starts with it. Every screen ends in Shot, which checks for message boxes and saves a picture.
// The editor, the chooser and the template list are each cancelled and given a Tick before the
// next screen is asked for.
class DataFieldRenderTest : public DataFieldTest,
                            public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  DataFieldRenderTest() : DataFieldTest(GetParam()) {}
  std::string Suffix() {
    const platform::DisplayConfig& screen = GetParam();
    return "-" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
  }
  // The run comes first so that the log check and the picture both see the screen after that time.
  // The suffix keeps the sizes apart, as in dataFieldMenu-240x320 and dataFieldMenu-480x800.
  void Shot(const char* name) {
    RunFor(1500);
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << name;
    SaveScreen(name + Suffix());
  }
};

TEST_P(DataFieldRenderTest, ShowsEveryScreen) {
  SetLayout(
      "Map_1:21,300,86;Drive_1:21,99,300,308,366,41,47,98;Route_2:300,308,313,351,21,99,86;"
      "Sky_4:379,363,41,47;Trip_3:21,41,86,98,300;Five_0:21,41,86,98,300");
  TPagePolivalentData* pages = OpenPages();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->boxSlider->children.count, 5);
  Shot("dataFieldPages");
  // The first page has its picture already, so four steps give dataFieldPages2 to dataFieldPages5
  // and leave the last page showing for the long press.
  for (int page = 1; page < 5; page++) {
    SendEvent(pages, "next");
    Shot(("dataFieldPages" + std::to_string(page + 1)).c_str());
  }
  TRectIG field = Fields(pages, 4)[0]->GetScreenRect();
  LongPress((field.left + field.right) / 2, (field.top + field.bottom) / 2);
  Shot("dataFieldMenu");

  auto* editor = OpenEditor(1);
  ASSERT_NE(editor, nullptr);
  Shot("dataFieldEditor");
  SendEvent(editor, "cancel");
  Tick();

  auto* chooser = OpenByCommand<TPagePolivalentDataSelectorField>(2464, 256 + 2, 99);
  ASSERT_NE(chooser, nullptr);
  Shot("dataFieldChooser");
  SendEvent(chooser, "cancel");
  Tick();

  auto* templates = dynamic_cast<TPagePolivalentDataSelectorTemplate*>(
      app->CreateScreen("TPagePolivalentDataSelectorTemplate", {2}));
  ASSERT_NE(templates, nullptr);
  ui().ShowPage(templates, nullptr);
  Shot("dataFieldTemplates");
  EXPECT_TRUE(templates->btnOk->enabled);
  SendEvent(templates, "cancel");
  Tick();

  app->engine.ReloadMenus();
  auto* toolbar = OpenByCommand<TPageToolbarButtonsSelector>(508);
  ASSERT_NE(toolbar, nullptr);
  Shot("toolbarButtons");
}

INSTANTIATE_TEST_SUITE_P(Screens, DataFieldRenderTest,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
