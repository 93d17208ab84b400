// The screen a plain rendering gives a page: landscape pages on the screen turned on its
// side, and a note for the pages whose content only the running program draws.
#include <gtest/gtest.h>

#include "tools/snap/SnapSession.h"

namespace {

TEST(SnapPageScreen, ALandscapePageTurnsAPortraitScreenOnItsSide) {
  struct Case {
    const char* page;
    int width, height, wantWidth, wantHeight;
  } cases[] = {
      {"pageMapLandscape", 240, 320, 320, 240},  {"pageMapLandscape", 480, 800, 800, 480},
      {"pageMenuLandscape", 320, 240, 320, 240}, {"pageMap", 240, 320, 240, 320},
      {"Landscape", 240, 320, 240, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    SnapConfig config;
    config.page = c.page;
    config.width = c.width;
    config.height = c.height;
    config.ppi = 192;
    SnapConfig screen = ScreenForPage(config);
    EXPECT_EQ(screen.width, c.wantWidth);
    EXPECT_EQ(screen.height, c.wantHeight);
    EXPECT_EQ(screen.ppi, 192);
  }
}

TEST(SnapPageScreen, TheMapPagesCarryANoteOthersNone) {
  EXPECT_NE(ProgramOnlyNote("pageMap").find("snap --program"), std::string::npos);
  EXPECT_FALSE(ProgramOnlyNote("pageMapLandscape").empty());
  EXPECT_TRUE(ProgramOnlyNote("pageMenu").empty());
}

}  // namespace
