// The drive's values as the user reads them: the speed-camera screen and every data-field
// page, started as the program starts at both screen sizes, by day and by night, in each
// theme of the default skin; every label they show (values, units, titles) stands out
// from what lies behind it as WCAG 2 asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartupFixture.h"
#include "app/TextContrast.h"
#include "platform/engine/WorldTest.h"

namespace app_test {
namespace {

constexpr int kDataFieldsCommand = 193;
constexpr int kMostDataPages = 6;

struct Look {
  platform::DisplayConfig screen;
  int64_t startTime;
  const char* theme;  // the engine's theme; the night colours add "dark"
  std::string Name() const {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "-" + theme +
           (startTime == engine_test::kEveningStartTime ? "-night" : "-day");
  }
};

class ReadableValues : public StartupTest {
 protected:
  // Starts the program in that look and reads every page the drive's values are shown on;
  // answers what could not be read, page by page.
  std::vector<std::string> UnreadableIn(const Look& look) {
    engine_test::PinDriveStartTime(look.startTime);
    Restart();
    engine_test::WriteSettingsText(engine_test::kFirstRunDoneSettings);
    display = &platform::UseHeadlessDisplay(look.screen);
    std::vector<std::string> unreadable;
    auto read = [&](const std::string& pageName) {
      ui().Invalidate(1);
      TPDAUIEngineElementPage* top = ui().GetTopPage();
      for (const std::string& text : UnreadableTexts(*top, *display, ui().skin.scale))
        unreadable.push_back(pageName + " " + text);
      SaveScreen("values-" + look.Name() + "-" + pageName);
    };
    actions->At(1000, [&] { app->ChangeUITheme(look.theme); });
    actions->At(3000, [&] { ui().ShowPage(app->CreateScreen("TPageRadars", {}), nullptr); });
    actions->At(4000, [&] {
      EXPECT_TRUE(IsScreen(ui().GetTopPage(), "TPageRadars"));
      read("radars");
      ui().GetTopPage()->Close(0);
    });
    actions->At(4500, [&] { app->ExecuteCommand(kDataFieldsCommand, nullptr, -1); });
    for (int i = 0; i < kMostDataPages; i++) {
      actions->At(5500 + 1000 * i, [&, i] {
        if (!IsScreen(ui().GetTopPage(), "TPagePolivalentData")) return;
        read("fields" + std::to_string(i + 1));
        app->ExecuteCommand(kDataFieldsCommand, nullptr, -1);
      });
    }
    StartAndQuitAfter(5500 + 1000 * kMostDataPages);
    EXPECT_NE(std::string(ui().skin.theme.c_str()).find(look.theme), std::string::npos)
        << ui().skin.theme.c_str();
    return unreadable;
  }
};

TEST_F(ReadableValues, EveryValueAndUnitStandsOutInEveryTheme) {
  const platform::DisplayConfig screens[] = {{240, 320, 96}, {480, 800, 192}};
  for (const platform::DisplayConfig& screen : screens)
    for (int64_t start : {engine_test::kMorningStartTime, engine_test::kEveningStartTime})
      for (const char* theme : {"road", "outdoor"}) {
        Look look{screen, start, theme};
        SCOPED_TRACE(look.Name());
        std::string unreadable;
        for (const std::string& text : UnreadableIn(look)) unreadable += text + "\n";
        EXPECT_EQ(unreadable, "");
      }
}

}  // namespace
}  // namespace app_test
