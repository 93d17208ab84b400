// The gallery page of the built default skin, run headless on the manual clock at the two
// screens the skin is drawn for: 240 x 320 at 96 ppi and 480 x 800 at 192 ppi (layout
// scale 2). Input goes through the window's messages, as the user's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GalleryPage.h"
#include "platform/win32/UserTypes.h"
#include "tools/snap/SnapSession.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/VScrollBar.h"

namespace app_test {

struct Screen {
  int width, height, ppi;
};

inline std::string ScreenName(const testing::TestParamInfo<Screen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "at" +
         std::to_string(info.param.ppi);
}

class GalleryTest : public testing::TestWithParam<Screen> {
 public:
  GalleryTest() {
    SnapConfig config;
    config.skin = std::string(LUMTRA_BINARY_DIR) + "/symbols/skins/default";
    config.keyFile = std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml";
    config.textsFile = std::string(LUMTRA_BINARY_DIR) + "/engine/lang_en.txt";
    config.page = "pageGallery";
    config.width = GetParam().width;
    config.height = GetParam().height;
    config.ppi = GetParam().ppi;
    session = std::make_unique<SnapSession>(config);
  }
  void SetUp() override {
    ASSERT_TRUE(session->Ok()) << session->Error();
    page = dynamic_cast<TPageGallery*>(session->Page());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->content, nullptr);
    bar = page->content->scrollBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->visible) << "the gallery is longer than the screen";
    EXPECT_TRUE(session->Messages().empty()) << session->Messages().front();
  }

  float Scale() const { return session->Engine().skin.scale; }
  int Limit() const { return bar->contentSize - bar->pageSize; }
  TPDAUIEngineElement* Element(const char* id) {
    TPDAUIEngineElement* e = page->FindElementById(id, false);
    EXPECT_NE(e, nullptr) << id;
    return e;
  }
  // Where the element is on the screen now, scrolling included.
  TRectIG Where(TPDAUIEngineElement* e) { return e->GetScreenRectScrolled(); }
  TRectIG Where(const char* id) { return Where(Element(id)); }
  // The part of the screen the gallery's content shows.
  TRectIG Viewport() {
    TRectIG box = page->content->GetScreenRect();
    box.top += bar->position;
    box.bottom += bar->position;
    return box;
  }
  static bool Within(const TRectIG& inner, const TRectIG& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }
  // Brings an element into the viewport and paints.
  void Show(TPDAUIEngineElement* e) {
    e->EnsureVisible();
    session->PaintNow();
  }

  std::unique_ptr<SnapSession> session;
  TPageGallery* page = nullptr;
  TPDAUIEngineElementVScrollBar* bar = nullptr;
};

}  // namespace app_test
