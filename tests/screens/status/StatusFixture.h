// The GPS and device status screens on the real skin pages, headless on the manual clock:
// field values the test chooses over the demo drive's, the receiver's satellite report
// fixed by the test, fakes for the settings sheets and menus these screens open.
#pragma once

#include <string>

#include "app/ControlsFixture.h"
#include "platform/engine/WorldTest.h"
#include "screens/data/PageRadars.h"
#include "screens/data/PageSatellites.h"
#include "screens/data/PageSpeedAlert.h"
#include "screens/data/PageStatus.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {

class StatusTest : public ControlsTest {
 protected:
  explicit StatusTest(platform::DisplayConfig screen = {240, 320, 96}) : ControlsTest(screen) {
    for (const char* name : {"TPageProperties", "TPageMenu"}) fakes.Register(app->screens, name);
  }
  ~StatusTest() override { engine_test::ClearReceiverReport(app->engine); }

  template <class Page>
  Page* Open(const char* className) {
    auto* page = dynamic_cast<Page*>(app->CreateScreen(className, {}));
    EXPECT_NE(page, nullptr) << className;
    ui().ShowPage(page, nullptr);
    Pump();
    return page;
  }
  // "number,elevation,azimuth,signal,used;" for each satellite.
  static std::string Satellites(int count, double signal, bool used) {
    std::string text;
    for (int i = 1; i <= count; i++)
      text += std::to_string(i) + ",45,90," + std::to_string(signal) + "," + (used ? "1" : "0") + ";";
    return text;
  }
  std::string Text(const char* key) { return ui().TranslateText(key).c_str(); }
  static std::string Label(TPDAUIEngineElement* element) { return element->label.c_str(); }
};

}  // namespace app_test
