// The periodic tick on the manual clock, with the battery and day/night fields set by the
// test: which commands the battery watch runs and when, and when the colours switch.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "platform/engine/WorldTest.h"

namespace app_test {
namespace {

// Drives the application's timed work by hand: a test sets the battery level or the day/night
// state in FieldOverrides, lets the manual clock run, then calls CheckBattery or OnPeriodicTick
// itself. FieldOverrides stands in as the engine's field source and passes the fields it has no
// entry for on to the world's. Results come back on two paths: battery commands from the list in
// RecordingApp, colour switches from the engine's recorded lines. Both are emptied when read, so
// an expectation covers one step, while the application's own state carries over between steps.
constexpr int kDayNight = 348;

// The commands the application runs, in order, besides running them.
class RecordingApp : public CountingApp {
 public:
  int32_t ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text,
                         const TCommandParameter& second, const TCommandParameter& third,
                         TPDAUIEngineElementBox* parentBox, const TCommandParameter& fourth) override {
    // The id is stored before the command runs, so a command that starts another through this
    // method stands ahead of it in the list.
    commands.push_back(id);
    return TLumtraApp::ExecuteCommand(id, reply, value, text, second, third, parentBox, fourth);
  }
  std::vector<int> commands;
};

// The world's fields, with some of them set by the test.
class FieldOverrides : public TFieldSource {
 public:
  explicit FieldOverrides(TFieldSource* world) : world_(world) {}
  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override {
    auto set = values.find(field);
    // A field without an entry in values goes to the world even if it is in unreadable; to make a
    // read fail, the field needs both.
    if (set == values.end()) return world_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
    value.Clear();
    if (unreadable.count(field) > 0) return false;
    // Just the number is filled in; formatText and withUnit have no effect on a field set by the
    // test.
    value.number = set->second;
    return true;
  }
  TFieldSource* World() const { return world_; }
  std::map<int, double> values;
  std::set<int> unreadable;  // read as failing, value cleared

 private:
  // Not owned; TickTest hands it back to the engine at the end.
  TFieldSource* world_;
};

class TickTest : public CommandTest {
 protected:
  // The base builds the app first, so the engine's own source can be fetched before it is
  // replaced. The starting values keep the two watches apart: 50 runs no battery command, and 1 is
  // the state for day colours.
  TickTest()
      : CommandTest(AppSetup{{240, 320, 96}, [] { return std::make_unique<RecordingApp>(); }, nullptr}),
        fields(app->engine.FieldSource()) {
    app->engine.SetFieldSource(&fields);
    fields.values[kCampoBateria] = 50;
    fields.values[kDayNight] = 1;
  }
  // fields dies right after this body while the app in the base still lives, so the engine must
  // have its own source back by then.
  ~TickTest() override { app->engine.SetFieldSource(fields.World()); }

  // The cast holds because the factory given to CommandTest makes a RecordingApp.
  RecordingApp& Recording() { return static_cast<RecordingApp&>(*app); }
  // The commands run since the last call.
  std::vector<int> TakeCommands() {
    std::vector<int> taken;
    taken.swap(Recording().commands);
    return taken;
  }

  FieldOverrides fields;
};

// One step of the battery: the level, checked afterMs after the step before.
struct BatteryStep {
  // In percent; the cases use -1 for external power.
  double level;
  uint32_t afterMs;
  std::vector<int> commands;
};
struct BatteryCase {
  const char* name;
  std::vector<BatteryStep> steps;
  // Cases set these by position, so their order matters: "true, false" after the steps turns off
  // notifyPowerBack alone.
  bool powerLossQuestion = true;
  bool notifyPowerBack = true;
  bool noBatteryMode = false;
};

class BatteryWatch : public TickTest, public ::testing::WithParamInterface<BatteryCase> {};

TEST_P(BatteryWatch, RunsTheCommandsOfEachStep) {
  const BatteryCase& c = GetParam();
  Config().powerLossQuestion = c.powerLossQuestion;
  Config().noBatteryMode = c.noBatteryMode;
  app->notifyPowerBack = c.notifyPowerBack;
  int step = 0;
  for (const BatteryStep& s : c.steps) {
    // Set before the clock runs, so whatever reads the level during the wait already sees the new
    // one.
    fields.values[kCampoBateria] = s.level;
    RunFor(s.afterMs);
    app->CheckBattery();
    EXPECT_EQ(TakeCommands(), s.commands) << "step " << step << ": " << s.level << "%";
    step++;
  }
}

// The shortest gap at which a check counts. In ChecksCloserThan2sAreSkipped the check 1000 ms
// after the first is ignored and does not restart the wait: the next one, 2000 ms after the first,
// warns.
constexpr uint32_t kCheck = 2000;
const std::vector<int> kNone;
const std::vector<int> kLow{671};
const std::vector<int> kEmpty{674};

// Waits add up within a case. In EightTwentyEightWithin120sWarnsOnce the checks fall at 2, 4, 6, 8
// and 128 s: the 8% at 6 s comes 4 s after the warning and stays silent, the one at 128 s comes
// 126 s after it and warns again.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatteryWatch,
    ::testing::Values(
        BatteryCase{"StartAt5WarnsAtTheFirstCheck", {{5, kCheck, kLow}, {5, kCheck, kNone}}},
        BatteryCase{"Exactly10WarnsOnceUntilRearmed",
                    {{10, kCheck, kLow},
                     {10, kCheck, kNone},
                     {9, kCheck, kNone},
                     {11, kCheck, kNone},
                     {10, 121000, kLow}}},
        BatteryCase{"TenAndAHalfIsNoWarning", {{10.5, kCheck, kNone}}},
        BatteryCase{"EightTwentyEightWithin120sWarnsOnce",
                    {{8, kCheck, kLow},
                     {20, kCheck, kNone},
                     {8, kCheck, kNone},
                     {20, kCheck, kNone},
                     {8, 120000, kLow}}},
        BatteryCase{"BelowOneIsEmptyOncePerRun",
                    {{0.9, kCheck, kEmpty},
                     {0, kCheck, kNone},
                     {50, kCheck, kNone},
                     {0, kCheck, kNone},
                     {5, kCheck, kLow}}},  // the run's first low warning
        BatteryCase{"ExactlyZeroIsEmpty", {{0, kCheck, kEmpty}}},
        BatteryCase{"ExactlyOneIsLow", {{1, kCheck, kLow}}},
        BatteryCase{"ChecksCloserThan2sAreSkipped", {{50, kCheck, kNone}, {5, 1000, kNone}, {5, 1000, kLow}}},
        BatteryCase{"ChargingAfter50IsPowerBack",
                    {{50, kCheck, kNone}, {-1, kCheck, {676}}, {-1, kCheck, kNone}}},
        BatteryCase{"PowerBackUnannounced", {{50, kCheck, kNone}, {-1, kCheck, kNone}}, true, false},
        BatteryCase{"CablePulledAsks", {{-1, kCheck, {676}}, {60, kCheck, {672}}}},
        BatteryCase{"CablePulledWithoutTheQuestion", {{-1, kCheck, {676}}, {60, kCheck, kNone}}, false},
        BatteryCase{"ExternalPowerRearmsTheLowWarning",
                    {{5, kCheck, kLow}, {-1, kCheck, {676}}, {5, 120000, {671, 672}}}},
        BatteryCase{"NoBatteryModeWatchesNothing",
                    {{5, kCheck, kNone}, {0, kCheck, kNone}, {-1, kCheck, kNone}, {60, kCheck, kNone}},
                    true,
                    true,
                    true}),
    [](const ::testing::TestParamInfo<BatteryCase>& info) { return std::string(info.param.name); });

// A level the engine cannot read is no level: neither an empty battery nor a pulled cable.
TEST_F(TickTest, AnUnreadBatteryLevelLeavesTheWatchAlone) {
  Config().powerLossQuestion = true;
  app->notifyPowerBack = true;
  const struct {
    double level;  // the level before the unread one
    std::vector<int> commands;
  } cases[] = {{50, kNone}, {-1, {676}}, {5, {671, 672}}};
  // The order matters, as all three run on one app: 5 gives 672 besides the low warning because
  // the -1 before it left external power on, and the unread check in between did not end that.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    fields.values[kCampoBateria] = c.level;
    RunFor(kCheck);
    app->CheckBattery();
    EXPECT_EQ(TakeCommands(), c.commands);
    const bool external = app->onExternalPower;
    fields.unreadable.insert(kCampoBateria);
    RunFor(kCheck);
    app->CheckBattery();
    EXPECT_EQ(TakeCommands(), kNone);
    EXPECT_EQ(app->onExternalPower, external);
    EXPECT_FALSE(app->criticalBatteryIssued);
    fields.unreadable.clear();
  }
}

class DayNight : public TickTest {
 protected:
  // The night-colours commands the engine was given since the last call.
  std::vector<std::string> TakeColourCommands() {
    std::vector<std::string> colours;
    // The prefix is 19 characters long, so substr(19) leaves the arguments: a line ending in 129
    // "1" -1 becomes "1" -1.
    for (const std::string& line : Executed())
      if (line.rfind("ExecuteCommand 129 ", 0) == 0) colours.push_back(line.substr(19));
    engine_test::ClearRecorded();
    return colours;
  }
  std::vector<std::string> TickAfter(uint32_t ms, double dayNight) {
    fields.values[kDayNight] = dayNight;
    RunFor(ms);
    app->OnPeriodicTick();
    return TakeColourCommands();
  }
};

TEST_F(DayNight, SwitchesTheColoursAndReloadsTheSkinWhenTheEngineSays) {
  Config().nightColours = false;
  // State 2 asks for night. The app stores the switch in nightColours itself, which is why the
  // same state sends nothing on the next tick.
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{"\"1\" -1"});
  EXPECT_TRUE(Config().nightColours);
  EXPECT_EQ(Counting().skinLoads, 1);
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{}) << "already night";
  EXPECT_EQ(TickAfter(2100, 1), std::vector<std::string>{"\"0\" -1"});
  EXPECT_FALSE(Config().nightColours);
  EXPECT_EQ(Counting().skinLoads, 2);
}

TEST_F(DayNight, DayNearChecksEvery500msOtherwiseEvery2000ms) {
  Config().nightColours = false;
  EXPECT_EQ(TickAfter(1900, 3), std::vector<std::string>{}) << "the first check waits 2000 ms";
  // 1900 + 200 ms is past the 2000 ms wait, so the early tick did not restart it. State 3 sends
  // "2" and turns fastTick on; the next check is then due after 500 ms, missed at 450 and met at
  // 550.
  EXPECT_EQ(TickAfter(200, 3), std::vector<std::string>{"\"2\" -1"});
  EXPECT_TRUE(app->fastTick);
  EXPECT_EQ(TickAfter(450, 1), std::vector<std::string>{});
  EXPECT_EQ(TickAfter(100, 1), std::vector<std::string>{"\"0\" -1"});
  EXPECT_FALSE(app->fastTick);
  EXPECT_EQ(TickAfter(1900, 2), std::vector<std::string>{});
  EXPECT_EQ(TickAfter(200, 2), std::vector<std::string>{"\"1\" -1"});
}

TEST_F(DayNight, StateZeroChangesNothingNotEvenTheFastTick) {
  // Chosen so that a wrong reading would show: with night colours on, 0.85 rounded up to 1 would
  // send the day command. fastTick makes a check due within the 600 ms; at the slow pace nothing
  // would be sent whatever the state.
  Config().nightColours = true;
  app->fastTick = true;
  for (double state : {0.0, 0.5, 0.85}) {
    EXPECT_EQ(TickAfter(600, state), std::vector<std::string>{}) << state;
    EXPECT_TRUE(app->fastTick) << state;
  }
  EXPECT_EQ(Counting().skinLoads, 0);
}

TEST_F(DayNight, OnlyWithAutomaticSwitchingAMovingScreenAndTheDisplayOn) {
  Config().nightColours = false;
  engine_test::PlaceDrive(app->engine, 100.0, true);
  app->OnPeriodicTick();  // the last move, too early for a check
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{}) << "a still screen";
  engine_test::PlaceDrive(app->engine, 100.0, false);
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{"\"1\" -1"}) << "moving again";

  // Back to day colours, so that state 2 has something to switch again. From here one condition is
  // missing at a time, and the last tick, with the same wait and state, shows that nothing else
  // held the switch back.
  Config().nightColours = false;
  Config().autoDayNight = false;
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{});
  Config().autoDayNight = true;
  ui().displayOff = true;
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{});
  ui().displayOff = false;
  EXPECT_EQ(TickAfter(2100, 2), std::vector<std::string>{"\"1\" -1"});
}

TEST_F(DayNight, TheTickAlsoWatchesTheBattery) {
  fields.values[kCampoBateria] = 5;
  RunFor(2100);
  app->OnPeriodicTick();
  EXPECT_EQ(TakeCommands(), kLow);
}

}  // namespace
}  // namespace app_test
