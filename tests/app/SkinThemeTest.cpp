// The skin's two themes as the engine's theme, the routing mode and the night choose them,
// the images the first theme leaves alone, the rebuild of the top page only, a failed
// load, and a theme set from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/AppFixture.h"
#include "app/EngineStart.h"
#include "platform/win32/Utf.h"
#include "uiengine/EngineWinCE.h"

namespace app_test {
namespace {

// A skin with a theme for every name the cases ask for, and the colour words' own.
const char kThemedSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<skin version="440" title="Themed">
  <defaultSkinName value="default"/>
  <themes>
    <theme name="road"/><theme name="roaddark"/><theme name="outdoor"/><theme name="outdoordark"/>
    <theme name="blue"/><theme name="bluedark"/><theme name="gray"/><theme name="green"/>
  </themes>
</skin>
)";

// The order counts, because whole vectors are compared: this list ends with pressed, focused, the
// next one with focused, pressed.
const std::vector<std::string> kOffImages = {"pagemenuheaderoff", "commonoff", "commonoffpressed",
                                             "commonofffocused"};
const std::vector<std::string> kOnImages = {"pagemenuheaderon", "commonon", "commononfocused",
                                            "commononpressed"};

class SkinTheme : public AppTest {
 protected:
  // The skin is written and named before a case runs, so each LoadSkinTheme in the cases finds
  // these themes unless the case moves the skins path.
  SkinTheme() {
    temp.Write("skins/default/skin.xml", kThemedSkin);
    ui().skin.name = "default";
  }
  // Only stores the three inputs; nothing changes in the skin until the next LoadSkinTheme.
  void Set(const char* engineTheme, int routingMode, bool night) {
    app->uiTheme = engineTheme;
    app->engine.config.routingMode = routingMode;
    app->engine.config.nightColours = night;
  }
  std::vector<std::string> KeptImages() {
    std::vector<std::string> names;
    Vector<DString>& kept = ui().skin.firstTheme.declinedImages;
    for (int i = 0; i < kept.count; i++) names.push_back(kept[i].c_str());
    return names;
  }
  // The first and the second theme joined by a space, so one comparison also catches the two being
  // swapped.
  std::string Themes() { return std::string(ui().skin.theme.c_str()) + " " + ui().skin.theme2.c_str(); }
};

TEST_F(SkinTheme, TheEnginesThemeOrTheRoutingModeChoosesTheThemesAndNightDarkensBoth) {
  struct Case {
    const char* engineTheme;
    int routingMode;
    bool night;
    const char* themes;
    const std::vector<std::string>* kept;
  };
  // A name from the engine serves for both themes, whatever the routing mode. With an empty name
  // the mode decides: mode 1 gives outdoor first and road second, modes 0, 2 and 3 the reverse.
  // Night then adds "dark" to each, so {"", 1, true} becomes "outdoordark roaddark". The off
  // images go with an engine name or mode 1, the on images with the rest.
  const Case cases[] = {
      {"blue", 0, false, "blue blue", &kOffImages},      {"blue", 1, true, "bluedark bluedark", &kOffImages},
      {"", 1, false, "outdoor road", &kOffImages},       {"", 1, true, "outdoordark roaddark", &kOffImages},
      {"", 0, false, "road outdoor", &kOnImages},        {"", 2, false, "road outdoor", &kOnImages},
      {"", 3, true, "roaddark outdoordark", &kOnImages},
  };
  // The cases share one application, so names left over from one load would show up in the next
  // case's list.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.engineTheme) + " mode " + std::to_string(c.routingMode) +
                 (c.night ? " night" : ""));
    Set(c.engineTheme, c.routingMode, c.night);
    ASSERT_TRUE(app->LoadSkinTheme());
    EXPECT_EQ(Themes(), c.themes);
    EXPECT_EQ(KeptImages(), *c.kept) << "emptied first, then filled in this order";
  }
}

TEST_F(SkinTheme, TheColourWordStandsInForAThemeTheSkinLacks) {
  // The skin has no purple theme, and gray is loaded in both places instead.
  Set("purple", 0, false);
  ASSERT_TRUE(app->LoadSkinTheme());
  EXPECT_EQ(Themes(), "gray gray");
  Set("", 0, false);
  // With the engine's name empty, the configured names are used; the skin has neither desert nor
  // forest, and both themes come out green.
  app->engine.config.themeName.SetValor(0, "desert");
  app->engine.config.themeName.SetValor(1, "forest");
  ASSERT_TRUE(app->LoadSkinTheme());
  EXPECT_EQ(Themes(), "green green");
}

TEST_F(SkinTheme, OnlyTheTopPageIsAskedToRebuild) {
  fakes.Register(app->screens, "TPageMenu");
  TLumtraScreen* menu = app->CreateScreen("TPageMenu", {});
  // The menu now covers the root page, which stays on the stack below it and must keep its flag
  // unset.
  ui().ShowPage(menu, nullptr);
  ASSERT_TRUE(app->LoadSkinTheme());
  EXPECT_TRUE(menu->reloadRequested);
  EXPECT_FALSE(root->reloadRequested);
}

TEST_F(SkinTheme, AFailedLoadIsLoggedAndShown) {
  temp.Write("emptySkins/readme.txt", "no skins here");
  ui().skinsPath = "\\emptySkins";
  // Cleared just before the load, so that the single log line counted below can only come from it.
  engine_test::ClearRecorded();
  EXPECT_FALSE(app->LoadSkinTheme());
  std::vector<std::string> logs = engine_test::RecordedLines(engine_test::CallKind::Log);
  ASSERT_EQ(logs.size(), 1u);
  // rfind with position 0 tests that the line starts with this text.
  EXPECT_EQ(logs[0].rfind("RegistraGPS2 Invalid Skin, unable to open '", 0), 0u) << logs[0];
  std::vector<platform::MessageBoxRecord> boxes = platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  // The box shows the same message as the log, without the leading "RegistraGPS2 ".
  EXPECT_EQ("RegistraGPS2 " + platform::ToUtf8(boxes[0].text), logs[0]);
}

// The reload itself is command 169's (the command handler runs LoadSkinTheme for it).
TEST_F(SkinTheme, AThemeSetFromAnotherThreadReachesTheCommandHandlerOnTheNextTick) {
  RegisterEngineCallbacks(*app);
  // Static, because the callback below captures nothing and still has to reach both.
  static std::vector<std::string> commands;
  static TPDAUIEngine::TExecuteCommandCallback handler;
  commands.clear();
  // Saved after RegisterEngineCallbacks has installed the real handler; the replacement records
  // each command and passes it on.
  handler = ui().CallbackExecuteCommand;
  ui().CallbackExecuteCommand = [](void* user, const DString& command, DString& argument, int value,
                                   bool* taken) {
    commands.push_back(command.c_str());
    handler(user, command, argument, value, taken);
  };
  int answer = 0;
  std::thread engineThread([&] { answer = engine_test::FireChangeUITheme(app->engine, "blue"); });
  // Joined before any tick, so the name is already changed while the command is still waiting.
  engineThread.join();
  EXPECT_EQ(answer, 1);
  EXPECT_STREQ(app->CurrentUITheme().c_str(), "blue");
  EXPECT_TRUE(commands.empty()) << "nothing runs on the engine's thread";
  // The tick delivers the waiting command on this thread.
  Tick();
  EXPECT_EQ(commands, std::vector<std::string>{"OrvaEngCommand:169"});
  ASSERT_TRUE(app->LoadSkinTheme());
  EXPECT_EQ(Themes(), "blue blue");
}

// The theme name is written on the engine's thread while the UI thread reloads: every
// reload sees one of the names whole.
TEST_F(SkinTheme, ThemeChangesRaceNoReload) {
  std::atomic<bool> done{false};
  std::thread engineThread([&] {
    // Even turns set outdoor and odd ones blue, each while the loop below may be in the middle of
    // a reload.
    for (int i = 0; i < 300; i++) app->ChangeUITheme(i % 2 ? "blue" : "outdoor");
    done = true;
  });
  while (!done) {
    ASSERT_TRUE(app->LoadSkinTheme());
    std::string themes = Themes();
    // "road outdoor" is what an empty name gives in mode 0, so it is accepted for reloads that
    // come before the thread's first change.
    EXPECT_TRUE(themes == "blue blue" || themes == "outdoor outdoor" || themes == "road outdoor") << themes;
  }
  engineThread.join();
  // The posted commands are dropped only after the join, when the thread can add no more.
  ui().postedCommands.Vacia(true);
}

}  // namespace
}  // namespace app_test
