// All six pages open with content from the default skin on the small and the large
// screen; with LUMTRA_APP_PNG_DIR set each is written as a picture to look at.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/DibIGformat.h"
#include "platform/win32/MessageBox.h"
#include "tests/screens/dialogs/ViewerFixture.h"

namespace app_test {
namespace {

// Lets a test choose the splash picture. The path is read at each call, so it can be set after the
// application has been built.
class SplashApp : public TLumtraApp {
 public:
  DString GetSplashImagePath() override { return splash.c_str(); }
  std::string splash;
};

class ViewerPages : public ViewerTest, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  ViewerPages() : ViewerTest(PageSetup()) {}
  // Static because it supplies the argument of the base constructor, when no fixture object exists
  // yet. GetParam is static too and can be used this early.
  static AppSetup PageSetup() {
    AppSetup setup;
    setup.screen = GetParam();
    setup.makeApp = [] { return std::make_unique<SplashApp>(); };
    return setup;
  }
  std::string Picture(const char* name, int width, int height) {
    TDibIGformat image;
    EXPECT_TRUE(image.Crea(width, height, 24));
    // A gradient: for the sizes used here the low byte runs from 30 to 229 and the next from 60 to
    // 219. Both stay below 256, so neither spills into its neighbour, and the shift binds tighter
    // than the OR.
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++)
        image.PutPixel(x, y, TColorIG((x * 200 / width + 30) | (y * 160 / height + 60) << 8 | 0x700000));
    DString error;
    std::string path = temp / name;
    EXPECT_TRUE(image.Guarda(path.c_str(), error)) << error.c_str();
    return path;
  }
  std::string Size() {
    const platform::DisplayConfig& screen = GetParam();
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
  }
};

TEST_P(ViewerPages, EachPageOpensWithItsContent) {
  // The cast holds because makeApp in PageSetup builds a SplashApp. The path has to be set before
  // the pages open.
  static_cast<SplashApp*>(app.get())->splash = Picture("splash.png", 200, 150);
  app->version = "2.4.3";
  std::string text;
  for (int i = 1; i <= 30; i++)
    text += "Line " + std::to_string(i) + " of the route book, with words enough to wrap.\n";
  const struct {
    const char* className;
    TScreenArguments arguments;
  } pages[] = {
      {"TPageTextViewer", {DString("Route book"), DString(text.c_str()), false}},
      {"TPageTextViewer", {DString("Next turn"), DString("#A7|Lindmoor|Centre"), true}},
      {"TPageImageViewer", {DString(Picture("photo.png", 640, 480).c_str()), DString("Harbour")}},
      {"TPageHelpAbout", {}},
      {"TPageChooseLanguage", {}},
      {"TPageAdvice", {}},
      {"TPageUIEngineStatus", {}},
  };
  // Numbers the pictures, since two rows share a class: "TPageTextViewer-1-240x320" and
  // "TPageTextViewer-2-240x320" would otherwise be one file.
  int n = 0;
  for (const auto& page : pages) {
    SCOPED_TRACE(page.className);
    Open(page.className, page.arguments);
    ASSERT_EQ(StackDepth(), 2);
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << "no element is missing";
    RunFor(200);
    SaveScreen(std::string(page.className) + "-" + std::to_string(++n) + "-" + Size());
    // Each page is closed before the next opens; a page left behind would make the next depth 3
    // instead of 2.
    Top()->Close(0);
    Tick();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerPages,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
