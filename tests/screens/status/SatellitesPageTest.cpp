// The satellites page: receiver states, signal bars, battery, precision, position and the
// connect button on the simulated receiver.
#include <gtest/gtest.h>

#include "app/GadgetMapaSatelites.h"
#include "platform/engine/painters/MapaSatelites.h"
#include "screens/status/StatusFixture.h"

namespace app_test {
namespace {

class SatellitesPage : public StatusTest {};

// What the page shows for one receiver state. The first picture has one cell for state 5 and
// another for the rest, while the second follows the state number itself.
struct StateCase {
  int state;
  const char* text;  // null: the text stays as it was
  bool pressed;
  int firstCell;
  bool precision;
};

TEST_F(SatellitesPage, ReceiverStatesGiveTextButtonPicturesAndPrecision) {
  // The satellite report stays the same for all cases, so the differences come from the state
  // alone. Its dilution of 1.2 would give 3 m in every state, yet only state 5 shows it.
  engine_test::SetReceiverReport(app->engine, Satellites(6, 40, true), true, true, 1.2);
  // The order matters: state 9 has no text of its own and must come right after state 6, whose
  // text it keeps.
  const StateCase cases[] = {
      {0, "{E225}", false, 7, false}, {1, "{E225}", false, 7, false}, {2, "{E221}", true, 7, false},
      {3, "{E219}", true, 7, false},  {4, "{R61}", true, 7, false},   {5, "{Q3}", true, 5, true},
      {6, "{R193}", true, 7, false},  {9, nullptr, true, 7, false},
  };
  fields.Set(kCampoEstadoGPS, 6);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.state);
    fields.Set(kCampoEstadoGPS, c.state);
    // Refreshed by hand, so the result does not hang on the page's own timing.
    page->Refresh();
    // State 9 follows state 6 and keeps what it showed.
    const std::string text = Text(c.text != nullptr ? c.text : "{R193}");
    EXPECT_EQ(Label(page->lblStatusConnected), text);
    // Both sides of the comparison above would agree on a bare key as well; this makes sure that a
    // real text was found.
    EXPECT_NE(text[0], '{') << "the language file has the text";
    EXPECT_EQ(page->btnConnectGPS->pressed, c.pressed);
    EXPECT_EQ(page->imlSatelliteStatus1->selectedIndex, c.firstCell);
    EXPECT_EQ(page->imlSatelliteStatus2->selectedIndex, c.state);
    EXPECT_EQ(Label(page->lblStatusPrecisionValue), c.precision ? "\xC2\xB1 3m" : "");
  }
}

// Three times the dilution with the decimals dropped, not rounded: 1.2 gives 3.6 and shows 3, and
// 5.5 gives 16.5 and shows 16.
TEST_F(SatellitesPage, PrecisionIsThreeTimesTheDilutionCutAtThePoint) {
  const std::pair<double, const char*> cases[] = {
      {1.2, "\xC2\xB1 3m"}, {2.0, "\xC2\xB1 6m"}, {5.5, "\xC2\xB1 16m"}};
  for (const auto& [dilution, text] : cases)
    EXPECT_EQ(TPageSatellites::PrecisionText(dilution).c_str(), std::string(text));
}

// One signal, given to all satellites of the report, and the bar and label it must produce.
struct BarCase {
  bool percent;
  double signal;
  bool used;
  int value;
  const char* label;  // "n": the satellite's number
};

// With percent the signal is capped at 100 and halved, decimals dropped: 120 gives 50, 99 gives 49
// and 37.9 gives 18, and the label repeats the value. Without percent only the decimals go, so
// 37.9 gives 37, and the label is the satellite's number.
TEST_F(SatellitesPage, BarsFollowTheSignalWithAndWithoutPercent) {
  const BarCase cases[] = {
      {true, 120, true, 50, "50"},  {true, 99.0, false, 49, "49"}, {true, 37.9, false, 18, "18"},
      {false, 37.9, true, 37, "n"}, {false, 20.2, false, 20, "n"},
  };
  fields.Set(kCampoEstadoGPS, 5);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.signal);
    // Changed while the page is open: the setting takes effect at the next refresh.
    app->engine.config.satelliteSignalPercent = c.percent;
    engine_test::SetReceiverReport(app->engine, Satellites(3, c.signal, c.used), true, true, 1.2);
    page->Refresh();
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(page->pgbLevel[i]->value, c.value);
      EXPECT_EQ(Label(page->lblLevel[i]), std::string(c.label) == "n" ? std::to_string(i + 1) : c.label);
      // The colour that tells a satellite in use from an idle one is checked only without percent.
      if (!c.percent) {
        EXPECT_EQ(page->pgbLevel[i]->foreground[StateNormal].Value(), c.used ? 0xB3574Bu : 0u);
      }
    }
    // With three satellites the fourth bar must be emptied, not left with an older value.
    EXPECT_EQ(page->pgbLevel[3]->value, 0) << "no satellite, no bar";
    EXPECT_EQ(Label(page->lblLevel[3]), "");
  }
}

// More satellites than bars: the map keeps all 25, while the bars take the first ones and stop at
// kBars.
TEST_F(SatellitesPage, TwentyFiveSatellitesFillTwentyBars) {
  engine_test::SetReceiverReport(app->engine, Satellites(25, 30, false), true, false, 2.0);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  EXPECT_EQ(page->satelliteMap.Registros(), 25);
  for (int i = 0; i < TPageSatellites::kBars; i++) {
    EXPECT_EQ(page->pgbLevel[i]->value, 30);
    EXPECT_EQ(Label(page->lblLevel[i]), std::to_string(i + 1));
  }
}

// The bars as the user sees them: filled from the bottom in proportion to the signal.
TEST_F(SatellitesPage, BarsAreDrawnWithTheirFilledLength) {
  // Each record holds the number, elevation, azimuth, signal and use flag. The signals run from a
  // full bar at 50 down to an empty one at 0.
  std::string text = "1,45,90,50,1;2,45,90,25,1;3,45,90,10,1;4,45,90,0,1;";
  engine_test::SetReceiverReport(app->engine, text, true, true, 1.2);
  fields.Set(kCampoEstadoGPS, 5);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  Paint();
  const int expected[] = {50, 25, 10, 0};
  TRectIG full = page->pgbLevel[0]->GetScreenRect();
  // On a very short bar the tolerance of two pixels below would hide a wrong length.
  ASSERT_GT(full.Height(), 20);
  for (int i = 0; i < 4; i++) {
    TRectIG bar = page->pgbLevel[i]->GetScreenRect();
    // Counts the pixels in the bar's colour down its middle column.
    int filled = 0;
    // The colour value is blue-green-red, as the sky plot's: the screen shows 0x4B57B3.
    for (int y = bar.top; y < bar.bottom; y++)
      filled += Near(Pixel((bar.left + bar.right) / 2, y), 0x4B57B3, 12);
    // A signal of 50 fills the whole height, 25 half of it and 10 a fifth.
    EXPECT_NEAR(filled, bar.Height() * expected[i] / 50, 2) << "bar " << i;
  }
}

// A level of zero or below means external power. The bar still gets the size of the level without
// sign or decimals, so 64.7 gives 64 and -80 gives 80, even while it is hidden.
TEST_F(SatellitesPage, BatteryOnExternalPowerShowsThePlugPicture) {
  const std::pair<double, bool> cases[] = {{64.7, false}, {0, true}, {-80, true}};
  auto* page = Open<TPageSatellites>("TPageSatellites");
  for (const auto& [level, external] : cases) {
    SCOPED_TRACE(level);
    fields.Set(kCampoBateria, level);
    page->Refresh();
    EXPECT_EQ(page->imgBatteryAC->visible, external);
    EXPECT_EQ(page->pgbBatteryProgressBar->visible, !external);
    EXPECT_EQ(page->lblBattery->visible, !external);
    EXPECT_EQ(page->pgbBatteryProgressBar->value, std::abs(static_cast<int>(level)));
  }
  // Left from the last case, -80: the label's text is kept up to date though the label is hidden.
  EXPECT_EQ(Label(page->lblBattery), "80%");
}

TEST_F(SatellitesPage, HiddenBatteryAndGpsSettingsAndRadioBox) {
  // Both settings are made before the page opens, as it applies them while loading.
  app->engine.config.hideBattery = true;
  app->engine.config.hideGpsSettings = true;
  auto* page = Open<TPageSatellites>("TPageSatellites");
  EXPECT_FALSE(page->boxBattery->visible);
  EXPECT_FALSE(page->btnSettingsGPS->visible);
  EXPECT_FALSE(page->boxRds->visible);
}

TEST_F(SatellitesPage, PositionAltitudeTimeAndDateOfTheDrive) {
  engine_test::SetReceiver(app->engine, true);
  // Long enough for the receiver to reach its fix, without which there would be no position to
  // show.
  RunFor(6000);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  EXPECT_EQ(Label(page->lblPositionVariable1Name), "Latitude:");
  EXPECT_EQ(Label(page->lblPositionVariable2Name), "Longitude:");
  EXPECT_EQ(Label(page->lblPositionVariable1Value).substr(0, 1), "N");
  EXPECT_EQ(Label(page->lblPositionVariable2Value).substr(0, 1), "E");
  EXPECT_FALSE(Label(page->lblAltitudeValue).empty());
  EXPECT_EQ(Label(page->lblAltitudeUnits), "m");
  // The values follow the drive's clock, so only the length of each format is checked.
  EXPECT_EQ(Label(page->lblDateHour).size(), 8u) << "HH:MM:SS";
  EXPECT_EQ(Label(page->lblDateDay).size(), 10u) << "YYYY-MM-DD";
  EXPECT_TRUE(page->boxSkyContainer->visible);
  EXPECT_GT(page->satelliteMap.Registros(), 0);
}

// The user's way in: a receiver left off, a tap on the connect button, the clock running.
TEST_F(SatellitesPage, ConnectBringsTheReceiverToAFix) {
  // The state field is not set by hand here: the simulated receiver itself goes through its
  // states.
  engine_test::SetReceiver(app->engine, false);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  EXPECT_EQ(Label(page->lblStatusConnected), Text("{E225}"));
  EXPECT_FALSE(page->btnConnectGPS->pressed);
  EXPECT_FALSE(page->boxSkyContainer->visible);
  Tap(page->btnConnectGPS);
  // The tap switches the receiver on at once; the texts follow only as the clock runs.
  EXPECT_TRUE(app->engine.Mundo().motor.drive().ReceiverIsOn());
  // After about two seconds the receiver is on but has no fix, the text of state 3 above. Four
  // seconds later it reaches state 5, with the precision and the sky plot.
  RunFor(2100);
  EXPECT_EQ(Label(page->lblStatusConnected), Text("{E219}"));
  EXPECT_TRUE(page->btnConnectGPS->pressed);
  RunFor(4000);
  EXPECT_EQ(Label(page->lblStatusConnected), Text("{Q3}"));
  EXPECT_EQ(page->imlSatelliteStatus1->selectedIndex, 5);
  EXPECT_EQ(Label(page->lblStatusPrecisionValue), "\xC2\xB1 3m");
  EXPECT_TRUE(page->boxSkyContainer->visible);
}

TEST_F(SatellitesPage, ButtonsCloseGoToTheMapAndOpenTheGpsSettings) {
  auto* page = Open<TPageSatellites>("TPageSatellites");
  Tap(page->btnSettingsGPS);
  EXPECT_EQ(fakes.Count("TPageProperties"), 1) << "command 1013 opens the GPS settings";
  // Opened above the settings page, so that more than one page has to close at the command.
  auto* second = Open<TPageSatellites>("TPageSatellites");
  (void)second;
  TPDAUIEngineCommand gotoMap(nullptr, "gotoMap");
  Top()->OnEvent(gotoMap);
  RunFor(200);
  EXPECT_EQ(StackDepth(), 1) << "every page above the root closes";
  auto* third = Open<TPageSatellites>("TPageSatellites");
  // An open page has no result yet and gives -1, which sets the 0 after the tap apart from a page
  // that never closed.
  EXPECT_EQ(ResultWhenClosed(third, 0), -1);
  Tap(third->btnCancel);
  EXPECT_EQ(ResultWhenClosed(third, 200), 0);
}

// The receiver's text reader: records kept up to a malformed one.
TEST(SatelliteText, RecordsAreReadUpToTheFirstFault) {
  struct Case {
    const char* text;
    bool ok;
    int records;
  };
  // A record has exactly five fields without spaces: a number from 1, an elevation up to 90, an
  // azimuth up to 360, a numeric signal and a use flag of 0 or 1. One separator may end the text,
  // but a second one starts an empty, faulty record. Records before the fault are kept.
  const Case cases[] = {
      {"", true, 0},
      {"7,45,120.5,38.2,1", true, 1},
      {"7,45,120.5,38.2,1;12,20,300,22,0;", true, 2},
      {"7,45,120,38,1;;", false, 1},
      {"7,45,120,38,2", false, 0},
      {"0,45,120,38,1", false, 0},
      {"7,95,120,38,1", false, 0},
      {"7,45,361,38,1", false, 0},
      {"7,45,120,nan,1", false, 0},
      {"7,45,120,38", false, 0},
      {"7,45,120,38,1,9", false, 0},
      {"7, 45,120,38,1", false, 0},
      {"7,45,120,38,1;x", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TMapaSatelites map;
    EXPECT_EQ(map.Lee_Satelites(c.text, true, false, 1.5), c.ok);
    EXPECT_EQ(map.Registros(), c.records);
    // The data flag and the dilution come from the arguments, so they are set even when the text
    // is faulty.
    EXPECT_TRUE(map.hayDatos);
    EXPECT_DOUBLE_EQ(map.dilucion, 1.5);
  }
  TMapaSatelites map;
  // The two flags are the other way round from the loop above, which shows that each reaches its
  // own field.
  ASSERT_TRUE(map.Lee_Satelites("7,45,120.5,38.25,1", false, true, 0));
  const TSateliteGPS* s = map.Satelite(0);
  EXPECT_EQ(s->numero, 7);
  EXPECT_FLOAT_EQ(s->elevacion, 45);
  EXPECT_FLOAT_EQ(s->azimut, 120.5f);
  EXPECT_FLOAT_EQ(s->senal, 38.25f);
  EXPECT_TRUE(s->enUso);
  EXPECT_FALSE(map.hayDatos);
  EXPECT_TRUE(map.diferencial);
  // A null text reads as an empty one: it succeeds and removes the record read just before.
  ASSERT_TRUE(map.Lee_Satelites(nullptr, false, false, 0));
  EXPECT_EQ(map.Registros(), 0);
}

class SatellitesPageLarge : public StatusTest {
 protected:
  // The size is passed to the base, so the screen already has it when the page loads.
  SatellitesPageLarge() : StatusTest({480, 800, 192}) {}
};

TEST_F(SatellitesPageLarge, LoadsWithEveryElementAtTheLargeScreen) {
  engine_test::SetReceiver(app->engine, true);
  RunFor(6000);
  auto* page = Open<TPageSatellites>("TPageSatellites");
  Paint();
  SaveScreen("satellites_480x800");
  // A sky plot that failed to grow with the screen would stay below this width.
  EXPECT_GT(page->skyPlot->GetScreenRect().Width(), 100);
  EXPECT_EQ(Label(page->lblStatusConnected), Text("{Q3}"));
}

}  // namespace
}  // namespace app_test
