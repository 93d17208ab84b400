// Hardware keys through the keys manager: renaming, the held-key list, timed definitions on
// the manual clock, page lists, locked input, and the keys that reach elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeApplication.h"
#include "TestEngine.h"
#include "platform/win32/Clock.h"

namespace uiengine_test {
namespace {

using Definition = TPDAUIEngineKeysManager::TKeyDefinition;

constexpr int kEnter = 13;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;

// An element that logs the keys it is handed and answers as told.
class KeyElement : public LoggingElement {
 public:
  using LoggingElement::LoggingElement;
  void OnKeyDown(int key, bool* handled, bool* suppress) override {
    Log("keydown", key);
    *handled = handleKeys;
    *suppress = suppressKeys;
  }
  void OnKeyChar(int character, bool* handled, bool* suppress, int) override {
    Log("char", character);
    *handled = handleKeys;
    *suppress = suppressKeys;
  }
  void OnKeyUp(int key, bool* handled, int heldMs) override {
    Log("keyup", key, " held " + std::to_string(heldMs));
    *handled = handleKeys;
  }

  bool handleKeys = true;
  bool suppressKeys = false;
  std::vector<bool> dispatchingSeen;

 private:
  void Log(const char* what, int code, const std::string& more = "") {
    log.push_back(std::string(what) + " " + std::to_string(code) + more);
    dispatchingSeen.push_back(page->dispatching);
  }
};

// A page that logs the keys that reach it and the key commands it is sent, with the
// command's milliseconds.
class KeyPage : public LoggingPage {
 public:
  KeyPage(TPDAUIEngine* owner, const char* pageId) : LoggingPage(owner, pageId) {}
  void OnKeyDown(int key, bool* handled, bool*) override {
    events.push_back("page keydown " + std::to_string(key));
    *handled = false;
  }
  void OnKeyChar(int character, bool* handled, bool*, int) override {
    events.push_back("page char " + std::to_string(character));
    *handled = false;
  }
  void OnKeyUp(int key, bool* handled, int) override {
    events.push_back("page keyup " + std::to_string(key));
    *handled = false;
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    dispatchingDuringCommands = dispatchingDuringCommands || dispatching;
    LoggingPage::OnEvent(command);
    if (command.name.Strcmp("load") != 0)
      commands.push_back(std::string(command.name.c_str()) + "/" + std::to_string(command.elapsedMs));
    return true;
  }
  KeyElement* AddKeyElement(const char* elementId) {
    items.push_back(std::make_unique<KeyElement>(this, elementId, 0, 0, 10, 10));
    return static_cast<KeyElement*>(items.back().get());
  }

  std::vector<std::string> commands;  // key commands, "name/elapsedMs"
  bool dispatchingDuringCommands = false;
};

class KeysManagerTest : public ::testing::Test {
 protected:
  KeysManagerTest() : engine(*clock), main(&engine, "main") {
    app.Install(engine);
    engine.ShowPage(&main, nullptr);
    // Engine time 0 would read as "never fired".
    engine.Tick(1000);
    field = main.AddKeyElement("field");
    main.focus = field;
  }
  ~KeysManagerTest() override {
    while (engine.pages.count > 0) engine.ClosePage(engine.GetTopPage(), false);
  }

  Definition& Define(int key, int when, const char* command, const char* pages = "*") {
    Definition definition;
    definition.key = key;
    definition.when = when;
    definition.command = command;
    definition.onlyInPages = pages;
    keys().definitions.Inserta(&definition);
    return keys().definitions[keys().definitions.count - 1];
  }
  bool Down(int key) { return engine.OnKeyDown(key); }
  bool Up(int key) { return engine.OnKeyUp(key); }
  bool Char(int character) { return engine.OnKeyChar(character); }
  // Lets time pass with the window timer's 50 ms ticks; a rest below 50 ms passes
  // without a tick.
  void Hold(uint32_t ms) {
    for (; ms >= 50; ms -= 50) engine.Tick(50);
    clock->Advance(ms);
  }
  TPDAUIEngineKeysManager& keys() { return engine.keysManager; }
  // The numbers of the commands that reached the application.
  std::vector<int> AppNumbers() {
    std::vector<int> numbers;
    for (const RunCommand& command : app.commands) numbers.push_back(command.number);
    return numbers;
  }

  platform::ScopedManualClock clock;
  TestEngine engine;
  FakeApplication app;
  KeyPage main;
  KeyElement* field;
};

using Strings = std::vector<std::string>;

TEST_F(KeysManagerTest, ShortPressUpTo650MillisecondsLongPressAfter) {
  struct Case {
    uint32_t held;
    Strings fired;  // "command/ms since the key went down"
  } cases[] = {
      {100, {"short/100"}},
      {650, {"short/650"}},
      // No tick after 650 ms before the release: the release's own pass sees it long.
      {651, {"long/651"}},
      // The first tick after 650 ms is at 700; the release adds nothing.
      {2000, {"long/700"}},
  };
  Define(kEnter, KeyWhenShortPressed, "short");
  Define(kEnter, KeyWhenLongPressed, "long");
  for (const Case& c : cases) {
    Strings fired;
    uint32_t downAt = engine.GetTickCount();
    main.onEvent = [&](TPDAUIEngineCommand& command) {
      fired.push_back(std::string(command.name.c_str()) + "/" +
                      std::to_string(engine.GetTickCount() - downAt));
    };
    Down(kEnter);
    Hold(c.held);
    EXPECT_FALSE(Up(kEnter)) << c.held;
    EXPECT_EQ(fired, c.fired) << c.held;
    EXPECT_EQ(keys().pressed.count, 0);
    Hold(1000);
  }
  main.onEvent = nullptr;
  // The definitions' keys that fired sent nothing to the element but the key-down.
  EXPECT_EQ(field->log, (EventLog{"keydown 13", "keydown 13", "keydown 13", "keydown 13"}));
}

TEST_F(KeysManagerTest, AnyFiringBlocksShortAndLongForThatPress) {
  Define(kEnter, KeyWhenPress, "press");
  Define(kEnter, KeyWhenShortPressed, "short");
  Define(kLeft, KeyWhenPressed, "pressed");
  Define(kLeft, KeyWhenLongPressed, "long");
  EXPECT_TRUE(Down(kEnter));
  Hold(100);
  Up(kEnter);
  EXPECT_TRUE(Down(kLeft));
  Hold(1000);
  Up(kLeft);
  EXPECT_EQ(main.commands.front(), "press/0");
  for (const std::string& command : main.commands) {
    EXPECT_EQ(command.find("short"), std::string::npos);
    EXPECT_EQ(command.find("long"), std::string::npos);
  }
  EXPECT_TRUE(field->log.empty());
}

TEST_F(KeysManagerTest, PressedFiresAtDownEveryTickAndUpWithTheTimeSinceItsLastFiring) {
  main.handlesEvents = false;
  Define(kEnter, KeyWhenPressed, "OrvaEngCommand:7").commandAux = "aux";
  EXPECT_TRUE(Down(kEnter));
  Hold(150);
  clock->Advance(20);
  Up(kEnter);
  ASSERT_EQ(app.commands.size(), 5u);
  std::vector<int> values;
  for (const RunCommand& command : app.commands) {
    EXPECT_EQ(command.number, 7);
    EXPECT_EQ(command.argument, "aux");
    values.push_back(command.value);
  }
  EXPECT_EQ(values, (std::vector<int>{0, 50, 50, 50, 20}));
  EXPECT_STREQ(keys().definitions[0].commandAux.c_str(), "aux");
  EXPECT_FALSE(main.dispatchingDuringCommands);
}

TEST_F(KeysManagerTest, BreakStopsTheLaterDefinitionsOfEveryPassItFiresIn) {
  Definition& first = Define(kEnter, KeyWhenPressed, "first");
  Define(kEnter, KeyWhenPressed, "second");
  Define(kLeft, KeyWhenUnpress, "left");
  first.break_ = true;
  Down(kLeft);
  Down(kEnter);
  Hold(50);
  Up(kLeft);  // "first" fires in this pass too and hides the release of Left
  Up(kEnter);
  EXPECT_EQ(main.commands, (Strings{"first/0", "first/50", "first/0", "first/0"}));

  main.commands.clear();
  first.break_ = false;
  Down(kEnter);
  Up(kEnter);
  EXPECT_EQ(main.commands, (Strings{"first/0", "second/0", "first/0", "second/0"}));
}

TEST_F(KeysManagerTest, TwoKeysTogetherFireOnceInEitherOrder) {
  Define(kUp, KeyWhenTwoKeysPress, "both").key2 = kDown;
  Define(kUp, KeyWhenUnpress, "upReleased");
  const std::vector<int> orders[] = {{kUp, kDown}, {kDown, kUp}};
  for (const std::vector<int>& order : orders) {
    main.commands.clear();
    Down(order[0]);
    Hold(200);
    EXPECT_TRUE(main.commands.empty());
    EXPECT_TRUE(Down(order[1]));
    Hold(1000);
    Up(order[1]);
    Up(order[0]);
    // Its milliseconds count from the key's last firing, the two-key press.
    EXPECT_EQ(main.commands, (Strings{"both/0", "upReleased/1000"}));
  }
  main.commands.clear();
  Down(kUp);
  Up(kUp);
  EXPECT_EQ(main.commands, (Strings{"upReleased/0"}));
}

TEST_F(KeysManagerTest, APressThatOpensAPageIsReleasedOnTheNewPage) {
  KeyPage map(&engine, "map");
  Define(kEnter, KeyWhenPress, "openMap", "main");
  Define(kEnter, KeyWhenUnpress, "closeMap", "map");
  Define(kEnter, KeyWhenUnpress, "mainReleased", "main");
  main.onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("openMap") == 0) engine.ShowPage(&map, nullptr);
  };
  EXPECT_TRUE(Down(kEnter));
  ASSERT_EQ(engine.GetTopPage(), &map);
  Hold(300);
  Up(kEnter);
  EXPECT_EQ(main.commands, (Strings{"openMap/0"}));
  EXPECT_EQ(map.commands, (Strings{"closeMap/300"}));
  // The key fired a definition: neither page sees its key-up.
  EXPECT_EQ(map.events, (EventLog{"load", "closeMap"}));
  EXPECT_TRUE(field->log.empty());
  engine.ClosePage(&map, false);
}

TEST_F(KeysManagerTest, AKeyHeldAcrossAPageChangeIsJudgedByThePageOnTop) {
  KeyPage map(&engine, "map");
  Define(kEnter, KeyWhenLongPressed, "mainLong", "main");
  Define(kEnter, KeyWhenLongPressed, "mapLong", "map");
  EXPECT_TRUE(Down(kEnter));
  Hold(300);
  engine.ShowPage(&map, nullptr);
  Hold(700);
  Up(kEnter);
  EXPECT_TRUE(main.commands.empty());
  EXPECT_EQ(map.commands, (Strings{"mapLong/0"}));
  EXPECT_EQ(field->log, (EventLog{"keydown 13"}));
  EXPECT_EQ(map.events, (EventLog{"load", "mapLong"}));

  // Without a definition the release goes to whatever page is on top.
  keys().definitions.Vacia(true);
  engine.ClosePage(&map, false);
  Down(kLeft);
  engine.ShowPage(&map, nullptr);
  Up(kLeft);
  EXPECT_EQ(map.events.back(), "page keyup 37");
  engine.ClosePage(&map, false);
}

TEST_F(KeysManagerTest, APageListMatchesWholePageIds) {
  struct Case {
    const char* onlyInPages;
    const char* pageId;  // null: no page shown
    bool applies;
  } cases[] = {
      {"main", "main", true},    {"main", "mymain", false},  {"main", "mai", false},
      {"main,", "main", true},   {"main,,", "main", true},   {"map,main", "main", true},
      {"map,main", "map", true}, {"map,main", "ma", false},  {" main , map", "map", true},
      {"MAIN", "main", false},   {"*", "anything", true},    {"*", nullptr, true},
      {"main", nullptr, false},  {"main,*", "other", false}, {",", "", false},
  };
  for (const Case& c : cases) {
    Definition definition;
    definition.onlyInPages = c.onlyInPages;
    KeyPage page(&engine, c.pageId ? c.pageId : "");
    EXPECT_EQ(TPDAUIEngineKeysManager::AppliesToPage(definition, c.pageId ? &page : nullptr), c.applies)
        << "'" << c.onlyInPages << "' on " << (c.pageId ? c.pageId : "no page");
  }

  // End to end: a definition for "main" stays silent on "mymain".
  KeyPage mymain(&engine, "mymain");
  engine.ShowPage(&mymain, nullptr);
  Define(kEnter, KeyWhenPress, "mainOnly", "main");
  Down(kEnter);
  Up(kEnter);
  EXPECT_TRUE(mymain.commands.empty());
  EXPECT_TRUE(main.commands.empty());
  engine.ClosePage(&mymain, false);
}

TEST_F(KeysManagerTest, WithoutAPageCommandsGoToTheApplicationAndKeysNowhere) {
  engine.ClosePage(&main, false);
  Define(kEnter, KeyWhenPress, "OrvaEngCommand:12");
  Define(kEnter, KeyWhenPress, "").when = KeyWhenUnpress;  // an empty command never fires
  EXPECT_TRUE(Down(kEnter));
  EXPECT_FALSE(Up(kEnter));
  EXPECT_EQ(AppNumbers(), (std::vector<int>{12}));
  EXPECT_FALSE(Down(kLeft));
  EXPECT_FALSE(Char('a'));
  EXPECT_FALSE(Up(kLeft));
  EXPECT_TRUE(field->log.empty());
}

TEST_F(KeysManagerTest, LockedInputRunsOnlyTheLockCommands) {
  struct Case {
    std::vector<const char*> commands;  // "unpress" definitions for Enter, in order
    std::vector<int> reached;           // command numbers that reached the application
  } cases[] = {
      // 100 is refused: the locked tap (which runs 548) ends the pass before the 549.
      {{"OrvaEngCommand:100", "OrvaEngCommand:549"}, {548}},
      {{"OrvaEngCommand:549", "OrvaEngCommand:551", "OrvaEngCommand:577"}, {549, 551, 577}},
      {{"OrvaEngCommand:548", "OrvaEngCommand:5480"}, {548, 548}},
      {{"OrvaEngCommand:548,1"}, {548}},
  };
  main.handlesEvents = false;
  engine.inputLocked = true;
  app.inputLocked = true;
  for (const Case& c : cases) {
    keys().definitions.Vacia(true);
    app.commands.clear();
    field->log.clear();
    for (const char* command : c.commands) Define(kEnter, KeyWhenUnpress, command);
    EXPECT_FALSE(Down(kEnter));
    EXPECT_TRUE(Char(kEnter));
    Up(kEnter);
    EXPECT_EQ(AppNumbers(), c.reached) << c.commands[0];
    EXPECT_TRUE(field->log.empty());
  }
}

TEST_F(KeysManagerTest, RotationTurnsTheArrowKeys) {
  struct Case {
    int rotation;
    int from;
    int to;
  } cases[] = {
      {0, kLeft, kLeft},    {0, kDown, kDown},    {90, kLeft, kUp},     {90, kUp, kRight},
      {90, kRight, kDown},  {90, kDown, kLeft},   {180, kLeft, kRight}, {180, kUp, kDown},
      {180, kRight, kLeft}, {180, kDown, kUp},    {270, kLeft, kDown},  {270, kUp, kLeft},
      {270, kRight, kUp},   {270, kDown, kRight}, {45, kLeft, kLeft},   {90, kEnter, kEnter},
      {90, 36, 36},         {90, 41, 41},
  };
  for (const Case& c : cases) {
    engine.skin.rotation = c.rotation;
    int key = c.from;
    keys().TranslateKey(key);
    EXPECT_EQ(key, c.to) << c.rotation << " " << c.from;
  }
  // A hardware Left on a screen turned by 90 degrees reaches the element as Up.
  engine.skin.rotation = 90;
  Down(kLeft);
  Up(kLeft);
  EXPECT_EQ(field->log, (EventLog{"keydown 38", "keyup 38 held 0"}));
}

TEST_F(KeysManagerTest, OnlyTheFirstReplacementAppliesBeforeTheRotation) {
  const int rules[][2] = {{300, kLeft}, {300, kUp}, {kLeft, kEnter}};
  for (const auto& rule : rules) {
    TPDAUIEngineKeysManager::TKeyReplace replacement;
    replacement.from = rule[0];
    replacement.to = rule[1];
    keys().replacements.Inserta(&replacement);
  }
  engine.skin.rotation = 180;
  const int cases[][2] = {{300, kRight}, {kLeft, kEnter}, {301, 301}, {kUp, kDown}};
  for (const auto& c : cases) {
    int key = c[0];
    keys().TranslateKey(key);
    EXPECT_EQ(key, c[1]) << c[0];
  }
  // Definitions and elements see the renamed key, and it is released under that name.
  Define(kRight, KeyWhenUnpress, "renamed");
  Down(300);
  EXPECT_TRUE(keys().IsPressed(kRight));
  Up(300);
  EXPECT_EQ(main.commands, (Strings{"renamed/0"}));
}

TEST_F(KeysManagerTest, CharactersAreRenamedButNeverTurned) {
  TPDAUIEngineKeysManager::TKeyReplace replacement;
  replacement.from = 'a';
  replacement.to = 'b';
  keys().replacements.Inserta(&replacement);
  engine.skin.rotation = 90;
  // With no held key of the same code the answer is false, whatever the element says.
  EXPECT_FALSE(Char('('));
  EXPECT_FALSE(Char('a'));
  EXPECT_FALSE(Char('%'));
  EXPECT_EQ(field->log, (EventLog{"char 40", "char 98", "char 37"}));
}

TEST_F(KeysManagerTest, ElementsGetTheKeysNoDefinitionTakes) {
  KeyElement* other = main.AddKeyElement("other");
  // Handled key-down: its character and key-up follow the element that took it.
  EXPECT_TRUE(Down('A'));
  EXPECT_EQ(main.keyDownElement, field);
  main.focus = other;
  Char('a');
  Hold(120);
  EXPECT_TRUE(Up('A'));
  EXPECT_EQ(main.keyDownElement, nullptr);
  EXPECT_EQ(field->log, (EventLog{"keydown 65", "char 97", "keyup 65 held 120"}));
  EXPECT_TRUE(other->log.empty());
  for (bool seen : field->dispatchingSeen) EXPECT_TRUE(seen);
  EXPECT_FALSE(main.dispatching);

  // Auto-repeat reaches the element but never the definitions.
  Define(kEnter, KeyWhenPress, "press");
  other->log.clear();
  EXPECT_TRUE(Down(kEnter));
  EXPECT_FALSE(Down(kEnter));
  EXPECT_FALSE(Down(kEnter));
  Up(kEnter);
  EXPECT_EQ(main.commands, (Strings{"press/0"}));
  EXPECT_EQ(other->log, (EventLog{"keydown 13", "keydown 13"}));

  // Nothing focused: the page itself.
  main.focus = nullptr;
  EXPECT_FALSE(Down(kRight));
  EXPECT_FALSE(Char('x'));
  EXPECT_FALSE(Up(kRight));
  EXPECT_EQ(main.events.back(), "page keyup 39");
}

TEST_F(KeysManagerTest, ASuppressedKeySendsNoCharacterAndNoKeyUp) {
  field->suppressKeys = true;
  field->handleKeys = false;
  EXPECT_FALSE(Down(kEnter));
  EXPECT_FALSE(Char(kEnter));  // the same code as a held key: only that key's way
  EXPECT_FALSE(Up(kEnter));
  EXPECT_EQ(field->log, (EventLog{"keydown 13"}));

  // A character answered with "suppress" silences the key's release too.
  field->suppressKeys = false;
  field->log.clear();
  Down(kEnter);
  field->suppressKeys = true;
  Char(kEnter);
  Up(kEnter);
  EXPECT_EQ(field->log, (EventLog{"keydown 13", "char 13"}));
}

TEST_F(KeysManagerTest, ModifiersOnlySetTheirFlags) {
  struct Case {
    int key;
    bool TPDAUIEngineKeysManager::*flag;
  } cases[] = {{16, &TPDAUIEngineKeysManager::shift},
               {17, &TPDAUIEngineKeysManager::ctrl},
               {18, &TPDAUIEngineKeysManager::alt}};
  Define(16, KeyWhenPress, "never");
  for (const Case& c : cases) {
    EXPECT_TRUE(Down(c.key));
    EXPECT_TRUE(keys().*c.flag);
    EXPECT_EQ(keys().pressed.count, 0);
    EXPECT_TRUE(Up(c.key));
    EXPECT_FALSE(keys().*c.flag);
  }
  EXPECT_TRUE(field->log.empty());
  EXPECT_TRUE(main.commands.empty());
}

TEST_F(KeysManagerTest, F11ReleaseTogglesFullScreen) {
  struct Case {
    int before;
    int after;
  } cases[] = {{1, 3}, {3, 1}, {2, 1}, {4, 3}, {5, 3}};
  field->handleKeys = false;
  for (const Case& c : cases) {
    engine.windowStatus = c.before;
    Down(122);
    EXPECT_TRUE(Up(122));
    EXPECT_EQ(engine.windowStatus, c.after) << c.before;
  }
  // Locked input, or an element that takes the release, leave the mode alone.
  engine.windowStatus = 1;
  engine.inputLocked = true;
  Down(122);
  EXPECT_FALSE(Up(122));
  engine.inputLocked = false;
  field->handleKeys = true;
  Down(122);
  EXPECT_TRUE(Up(122));
  EXPECT_EQ(engine.windowStatus, 1);
}

TEST_F(KeysManagerTest, AKeyThatWakesTheDeviceIsSwallowedWithItsRelease) {
  Define(kEnter, KeyWhenPress, "press");
  Define(kEnter, KeyWhenUnpress, "unpress");
  app.displayAsleep = true;
  EXPECT_TRUE(Down(kEnter));
  EXPECT_EQ(keys().pressed.count, 0);
  // The display is awake now: the repeat, the character and the release of that press
  // still belong to the wake-up.
  EXPECT_TRUE(Down(kEnter));
  EXPECT_TRUE(Char(kEnter));
  EXPECT_TRUE(Up(kEnter));
  app.displayAsleep = true;
  EXPECT_TRUE(Char('a'));
  EXPECT_TRUE(main.commands.empty());
  EXPECT_TRUE(field->log.empty());

  // The next press is an ordinary one.
  Down(kEnter);
  Up(kEnter);
  EXPECT_EQ(main.commands, (Strings{"press/0", "unpress/0"}));
}

TEST_F(KeysManagerTest, AHandlerThatRunsTheTimerDoesNotFireTheSameKeyEventAgain) {
  // A command that opens a modal page keeps ticking inside the handler.
  bool inHandler = false;
  main.onEvent = [&](TPDAUIEngineCommand&) {
    if (inHandler) return;
    inHandler = true;
    for (int i = 0; i < 3; ++i) engine.Tick(50);
    inHandler = false;
  };
  Define(kEnter, KeyWhenPress, "press");
  Define(kEnter, KeyWhenUnpress, "unpress");
  Down(kEnter);
  Up(kEnter);
  EXPECT_EQ(main.commands, (Strings{"press/0", "unpress/150"}));
  EXPECT_EQ(keys().pressed.count, 0);
}

}  // namespace
}  // namespace uiengine_test
