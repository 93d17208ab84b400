// The splash page shows the engine's English text for its language key, not the key.
#include <gtest/gtest.h>

#include <string>

#include "tools/snap/SnapSession.h"
#include "uiengine/elements/Page.h"

namespace app_test {
namespace {

TEST(Splash, ShowsTheTextOfItsLanguageKey) {
  SnapConfig config;
  config.skin = std::string(LUMTRA_BINARY_DIR) + "/symbols/skins/default";
  config.textsFile = std::string(LUMTRA_BINARY_DIR) + "/engine/lang_en.txt";
  config.page = "pageSplash";
  SnapSession session(config);
  ASSERT_TRUE(session.Ok()) << session.Error();
  TPDAUIEngineElement* status = session.Page()->FindElementById("lblStatus", false);
  ASSERT_NE(status, nullptr);
  EXPECT_STREQ(status->label.c_str(), "Loading...");
}

}  // namespace
}  // namespace app_test
