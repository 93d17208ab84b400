// The desktop's key file as the build installs it beside the program: it reads without a
// problem, turns the F-keys into the device's hardware and volume buttons and leaves the
// keys the UI engine acts on as they are.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/win32/Clock.h"
#include "platform/win32/UserTypes.h"
#include "uiengine/TestEngine.h"

namespace app_test {
namespace {

TEST(DesktopKeys, FKeysBecomeTheDevicesButtonsAndTheRestPassUnchanged) {
  platform::ScopedManualClock clock;
  uiengine_test::TestEngine engine(*clock);
  ASSERT_TRUE(engine.keysManager.Load((std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml").c_str()));
  EXPECT_TRUE(engine.keysManager.loadProblems.empty());
  const struct {
    int from, to;
  } cases[] = {{VK_F1, 193},           {VK_F2, 194},
               {VK_F3, 195},           {VK_F4, 196},
               {VK_UP, VK_UP},         {VK_DOWN, VK_DOWN},
               {VK_RETURN, VK_RETURN}, {VK_ESCAPE, VK_ESCAPE},
               {VK_BACK, VK_BACK},     {VK_TAB, VK_TAB},
               {VK_PRIOR, VK_PRIOR},   {VK_NEXT, VK_NEXT},
               {VK_F11, VK_F11},       {VK_F7, VK_VOLUME_DOWN},
               {VK_F8, VK_VOLUME_UP}};
  for (const auto& c : cases) {
    int code = c.from;
    engine.keysManager.TranslateKey(code);
    EXPECT_EQ(code, c.to) << c.from;
  }
}

// The key assignment page labels a row with its definition's title: two rows must never
// read alike.
TEST(DesktopKeys, EachEditableDefinitionIsTitledWithItsOwnKey) {
  platform::ScopedManualClock clock;
  uiengine_test::TestEngine engine(*clock);
  ASSERT_TRUE(engine.keysManager.Load((std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml").c_str()));
  std::set<std::string> titles;
  int editable = 0;
  for (int i = 0; i < engine.keysManager.definitions.count; i++) {
    const auto& definition = engine.keysManager.definitions[i];
    if (!definition.editable) continue;
    editable++;
    const std::string title = definition.title.c_str();
    EXPECT_FALSE(title.empty());
    EXPECT_TRUE(titles.insert(title).second) << "two rows read \"" << title << "\"";
  }
  EXPECT_GE(editable, 10);
}

// F4 opens the main menu of the skin in use, as the map's menu button does.
TEST(DesktopKeys, TheMenuKeyOpensTheSkinsOwnMenu) {
  platform::ScopedManualClock clock;
  uiengine_test::TestEngine engine(*clock);
  ASSERT_TRUE(engine.keysManager.Load((std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml").c_str()));
  int found = 0;
  for (int i = 0; i < engine.keysManager.definitions.count; i++) {
    const auto& definition = engine.keysManager.definitions[i];
    if (definition.key != 196) continue;
    found++;
    EXPECT_STREQ(definition.command.c_str(), "showMenu");
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace app_test
