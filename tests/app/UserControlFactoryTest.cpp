// The user-control factory and the controls' common base: the table of tags, the id a
// control takes, a control made in code loading its own skin file, and the refresh
// throttle on the UI engine's paint time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlsFixture.h"
#include "app/LumtraUserControl.h"
#include "app/UserControlCompass.h"
#include "app/UserControlFactory.h"
#include "app/UserControlGraph.h"
#include "app/UserControlVelocity.h"

namespace app_test {
namespace {

using UserControlFactory = ControlsTest;

// The table's order.
const char* const kTags[] = {
    "usercontrol/usercontrolMapScale",
    "usercontrol/usercontrolMaxVelocity",
    "usercontrol/usercontrolMapInfoNext",
    "usercontrol/usercontrolCompass",
    "usercontrol/usercontrolMapInfoCurrent",
    "usercontrol/usercontrolPolivalentDataItem",
    "usercontrol/usercontrolSatellites",
    "usercontrol/usercontrolBattery",
    "usercontrol/usercontrolDistNextRadar",
    "usercontrol/usercontrolVelocity",
    "usercontrol/usercontrolVelocityBig",
    "usercontrol/usercontrolMapStatus",
    "usercontrol/usercontrolMapScaleOrStatus",
    "usercontrol/usercontrolGraph",
    "usercontrol/usercontrolLanes",
    "usercontrol/usercontrolRadarBar",
    "usercontrol/usercontrolSignpost",
};
TEST_F(UserControlFactory, EachTagMakesItsControlWithThatTag) {
  for (const char* tag : kTags) {
    std::unique_ptr<TPDAUIEngineElement> made(CreateUserControl(app.get(), tag));
    ASSERT_NE(made, nullptr) << tag;
    EXPECT_STREQ(made->tag.c_str(), tag);
    auto* userControl = dynamic_cast<TPDAUIEngineElementUserControl*>(made.get());
    ASSERT_NE(userControl, nullptr) << tag;
    EXPECT_FALSE(userControl->expanded);
    // The sign alone keeps no application.
    auto* control = dynamic_cast<TLumtraUserControl*>(made.get());
    EXPECT_EQ(control == nullptr, std::string(tag) == "usercontrol/usercontrolSignpost") << tag;
    if (control != nullptr) {
      EXPECT_EQ(control->application, app.get());
    }
  }
  std::unique_ptr<TPDAUIEngineElement> graph(CreateUserControl(app.get(), "usercontrol/usercontrolGraph"));
  auto* made = dynamic_cast<TUserControlGraph*>(graph.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->kind, TUserControlGraph::RouteElseTrack);
  EXPECT_EQ(made->element, nullptr);
  EXPECT_TRUE(made->currentTrack);
  std::unique_ptr<TPDAUIEngineElement> big(
      CreateUserControl(app.get(), "usercontrol/usercontrolVelocityBig"));
  EXPECT_NE(dynamic_cast<TUserControlVelocity*>(big.get()), nullptr) << "the twin shares the speed code";
}

TEST_F(UserControlFactory, TagsAreComparedWholeAndCaseSensitively) {
  const char* refused[] = {"usercontrol/usercontrolcompass",
                           "usercontrol/UsercontrolCompass",
                           "usercontrol/usercontrolCompass ",
                           "usercontrol/usercontrolCompassX",
                           "usercontrolCompass",
                           "usercontrol/usercontrolVelocityBigger",
                           "usercontrol/",
                           ""};
  for (const char* tag : refused) EXPECT_EQ(CreateUserControl(app.get(), tag), nullptr) << "'" << tag << "'";
  int made = 0;
  for (const char* tag : kTags) {
    std::unique_ptr<TPDAUIEngineElement> control(CreateUserControl(app.get(), tag));
    made += control != nullptr;
  }
  EXPECT_EQ(made, 17);
}

TEST_F(UserControlFactory, ANodeWithoutIdIsNamedAfterItsControl) {
  ShowElement(
      "<usercontrol type=\"usercontrolCompass\" width=\"40\" height=\"40\"/>"
      "<usercontrol type=\"usercontrolSatellites\" id=\"mySatellites\" width=\"40\" height=\"40\"/>");
  auto* compass = Find<TUserControlCompass>("usercontrolCompass");
  ASSERT_NE(compass, nullptr);
  EXPECT_TRUE(compass->expanded);
  EXPECT_NE(Find("mySatellites"), nullptr) << "a node's own id stays";
  EXPECT_NE(Find("imlSatellite"), nullptr) << "its skin file was merged";
}

TEST_F(UserControlFactory, AControlMadeInCodeLoadsItsOwnSkinFile) {
  ShowElement("");
  auto* holder = Find<TPDAUIEngineElementBox>("holder");
  auto* speed = new TUserControlVelocity(app.get());
  holder->AddChild(speed, nullptr, nullptr);
  EXPECT_TRUE(speed->expanded);
  EXPECT_STREQ(speed->id.c_str(), "usercontrolVelocity");
  ASSERT_NE(speed->valueLabel, nullptr);
  EXPECT_STREQ(speed->valueLabel->id.c_str(), "lblValue");
}

// A skin file without a child the control drives ends the program with the engine's
// not-found report.
TEST_F(UserControlFactory, AMissingChildIsTheEnginesFatalReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SkinFile("usercontrolVelocity.xml", "<usercontrol><label id=\"lblOther\"/></usercontrol>");
  EXPECT_EXIT(
      {
        setenv("LUMTRA_DEBUG_OUTPUT", "1", 1);  // the message box's text goes to stderr
        ShowElement("<usercontrol type=\"usercontrolVelocity\" width=\"40\" height=\"40\"/>");
      },
      ::testing::ExitedWithCode(255), "Element 'lblValue' not found in xml.");
}

// The throttle of the costly refreshes, as a control of a later issue uses it.
class ThrottledControl : public TLumtraUserControl {
 public:
  explicit ThrottledControl(TLumtraApp* owner) : TLumtraUserControl(owner, "usercontrolVelocity") {}
  bool Due() const { return RefreshDue(); }
  void Stamp() { StampRefresh(); }
};

TEST_F(UserControlFactory, ARefreshIsDueMoreThanASecondOfPaintTimeAfterTheLast) {
  ShowElement("");
  auto* control = new ThrottledControl(app.get());
  Find<TPDAUIEngineElementBox>("holder")->AddChild(control, nullptr, nullptr);
  const struct {
    uint32_t stamped, now;
    bool due;
  } cases[] = {{0, 1000, false},
               {0, 1001, true},
               {5000, 6000, false},
               {5000, 6001, true},
               // Near the clock's wrap the stamp plus 1000 wraps first: compared unsigned,
               // the refresh is due at once, and again after the clock wrapped too.
               {0xFFFFFF00u, 0xFFFFFFFFu, true},
               {0xFFFFFF00u, 100, false},
               {0xFFFFFF00u, 745, true}};
  for (const auto& c : cases) {
    ui().lastPaintTick = c.stamped;
    control->Stamp();
    ui().lastPaintTick = c.now;
    EXPECT_EQ(control->Due(), c.due) << c.stamped << " then " << c.now;
  }
}

}  // namespace
}  // namespace app_test
