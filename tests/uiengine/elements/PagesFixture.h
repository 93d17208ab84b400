// What the page, compiled-page, iframe and user-control tests share: an engine that paints
// like the window layer, a skin folder "default" below a temporary device root into which
// tests write page files and images, user controls made by the application callback, a
// dump of an element tree and a page painted into a bitmap.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"
#include "uiengine/PaintingEngine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/IFrame.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/UserControl.h"
#include "uiengine/widgets/VScrollBar.h"

namespace pages_test {

// An XML element parsed from text.
class XmlNode {
 public:
  explicit XmlNode(std::string text) { EXPECT_TRUE(document_.Parse(&text[0])) << text; }
  TPDAUIEngineXml* node() { return &document_; }

 private:
  TPDAUIEngineXml document_;
};

class PagesTest : public ::testing::Test {
 protected:
  PagesTest() : engine(*clock) {
    platform::SetDeviceRoot(temp.path());
    engine.skinsPath = "\\skins";
    engine.callbackUserData = this;
    engine.CallbackCreateUserControl = [](void* user, DString& tag) -> TPDAUIEngineElement* {
      static_cast<PagesTest*>(user)->userControlTags.push_back(tag.c_str());
      auto* control = new TPDAUIEngineElementUserControl();
      control->tag = tag;
      return control;
    };
  }
  ~PagesTest() override { platform::SetDeviceRoot(""); }

  // The default skin of the source tree, copied below the device root with the DejaVu
  // faces the build puts beside it, and loaded; false when it does not load.
  bool LoadSourceSkin() {
    namespace fs = std::filesystem;
    std::string skin = temp / "skins/default";
    fs::create_directories(skin);
    for (const auto& entry : fs::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
      fs::copy_file(entry.path(), skin + "/" + entry.path().filename().string());
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + font;
      if (fs::exists(system)) fs::copy_file(system, skin + "/" + font);
    }
    DString name = "default";
    DString error;
    bool loaded = engine.LoadSkin(name, "day", "", "", error);
    EXPECT_TRUE(loaded) << error.c_str();
    return loaded;
  }

  // A file of the skin folder.
  void SkinFile(const std::string& name, const std::string& text) {
    temp.Write("skins/default/" + name, text);
  }
  bool SkinFileExists(const std::string& name) {
    return std::filesystem::exists(temp / ("skins/default/" + name));
  }

  // An image of the skin: a w x h picture in two colours split down the middle.
  void SkinImage(const std::string& name, int w, int h, uint32_t leftColour, uint32_t rightColour) {
    std::filesystem::create_directories(temp / "skins/default");
    TDibIGformat image;
    ASSERT_TRUE(image.Crea(w, h, 24));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) image.PutPixel(x, y, TColorIG(x < w / 2 ? leftColour : rightColour));
    DString error;
    ASSERT_TRUE(image.Guarda((temp / ("skins/default/" + name + ".png")).c_str(), error));
  }

  // A page loaded from its file (compiled form first) and laid out.
  std::unique_ptr<TPDAUIEngineElementPage> Load(const char* name) {
    auto page = std::make_unique<TPDAUIEngineElementPage>(&engine);
    page->LoadPage(&engine, page.get(), nullptr, name);
    page->Relayout();
    return page;
  }

  // The page painted on its own into a bitmap of the screen's size.
  TDibIG Picture(TPDAUIEngineElementPage& page) {
    TRectIG screen(0, 0, engine.skin.width, engine.skin.height);
    IDCdir painter;
    painter.BeginPaintDib(screen, nullptr, -1, -1);
    page.Paint(painter, 0, 0);
    TDibIG picture;
    painter.EndPaintDib(&picture);
    return picture;
  }

  static bool SamePixels(const TDibIG& a, const TDibIG& b) {
    if (a.Width() != b.Width() || a.AbsHeight() != b.AbsHeight()) return false;
    for (int y = 0; y < a.AbsHeight(); y++)
      for (int x = 0; x < a.Width(); x++)
        if ((a.GetPixel(x, y).Value() & 0xFFFFFF) != (b.GetPixel(x, y).Value() & 0xFFFFFF)) return false;
    return true;
  }

  static int CountColours(const TDibIG& picture) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < picture.AbsHeight(); y++)
      for (int x = 0; x < picture.Width(); x++) {
        uint32_t c = picture.GetPixel(x, y).Value() & 0xFFFFFF;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    return static_cast<int>(seen.size());
  }

  // Every loaded value of a tree, one element per line, numeric ids left out (they count
  // loads).
  static std::string Dump(TPDAUIEngineElement* e, int depth = 0) {
    std::ostringstream out;
    out << std::string(depth * 2, ' ') << e->tag.c_str() << " id=" << e->id.c_str() << " rect=" << e->left
        << "," << e->top << "," << e->width << "," << e->height << " limits=" << e->minimumWidth << ","
        << e->minimumHeight << "," << e->maximumWidth << "," << e->maximumHeight << " pad=" << e->padding.left
        << "," << e->padding.top << "," << e->padding.right << "," << e->padding.bottom << ","
        << e->padding.inner << " margin=" << e->margin.left << "," << e->margin.top << "," << e->margin.right
        << "," << e->margin.bottom;
    for (int s = 0; s < kVisualStateCount; s++) {
      const TPDAUIEngineBorder& b = e->border[s];
      const TPDAUIEngineBackground& g = e->background[s];
      out << " [" << s << " fg=" << e->foreground[s].Value() << " border=" << b.width << "/" << b.style << "/"
          << b.color.Value() << "/" << b.color2.Value() << "/" << b.alpha << "/" << b.radius
          << " bg=" << g.kind << "/" << g.color.Value() << "/" << g.imageName.c_str() << "/"
          << (g.image != nullptr) << "/" << g.alpha << "/" << g.sourceX << "," << g.sourceY << ","
          << g.sourceWidth << "," << g.sourceHeight << "," << g.capWidth << "]";
    }
    const TPDAUIEngineFontDescriptor& f = e->font;
    out << " font=" << f.name.c_str() << "/" << f.size << "/" << f.bold << f.italic << f.underline
        << f.upperCase << f.lowerCase << f.simplifyCharacters << f.bordered << f.shadowed << f.richText << "/"
        << f.orientation << "/" << f.paddingEllipsis << " shortcut=" << e->shortcut.text.c_str()
        << " pack=" << e->pack << " align=" << e->align << " flags=" << e->visible << e->enabled
        << e->isFocusable << e->isClickable << e->allowMouseDownAfterPopupClose << e->avoidPaddingRescale
        << " spans=" << e->flex << "," << e->colspan << "," << e->rowspan << " image=" << e->imageName.c_str()
        << "/" << (e->image != nullptr) << " texts=" << e->label.c_str() << "|" << e->onCommand.c_str() << "|"
        << e->onCommandSound.c_str() << "|" << e->onContextMenuCommand.c_str()
        << " timer=" << e->timerInterval << " class=" << e->class_.c_str();
    if (auto* page = dynamic_cast<TPDAUIEngineElementPage*>(e))
      out << " page=" << page->avoidChangeFocus << page->avoidPreviousPageBackgroundEffect
          << page->focusToFirstVisibleElementOnLoad << "/" << page->transition;
    if (auto* frame = dynamic_cast<TPDAUIEngineElementIFrame*>(e))
      out << " inner=" << frame->innerPageName.c_str();
    if (auto* control = dynamic_cast<TPDAUIEngineElementUserControl*>(e))
      out << " expanded=" << control->expanded;
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(e);
    if (box != nullptr) {
      out << " box=" << box->layout << "/" << box->layoutColumns << "/" << box->layoutRows << "/"
          << box->layoutCardIndex << "/" << box->layoutTableSkipCells << "/"
          << box->showVerticalScrollBarFloating << box->drawInInvertOrder << "/" << box->boxScale;
      if (TPDAUIEngineElementVScrollBar* bar = box->scrollBar)
        out << " bar=" << bar->scrollTrackVisible << "/" << bar->timerInterval << "/" << bar->autoScroll
            << bar->smothScroll << "/" << bar->autoScrollPixelsPerSecond << "/" << bar->iscrollShadowMode
            << "/" << bar->scrollMode << "/" << bar->margin.left << "," << bar->margin.top << ","
            << bar->margin.right << "," << bar->margin.bottom;
    }
    out << "\n";
    if (box != nullptr)
      for (int i = 0; i < box->children.count; i++) out << Dump(box->children.slots[i], depth + 1);
    return out.str();
  }

  platform::ScopedManualClock clock;
  testing_support::TempDir temp;
  uiengine_test::PaintingEngine engine;
  std::vector<std::string> userControlTags;
};

}  // namespace pages_test
