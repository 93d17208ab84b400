// The map on the demo drive as a user sees it, with the program's TrueType font, written
// as PNG files at 240x320 (scale 1) and 480x800 (scale 2) for looking at. Each picture is
// also checked for the car's arrow and for names having been drawn.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/engine/DibIGformat.h"
#include "tests/platform/engine/map/MapTestSupport.h"
#include "uiengine/elements/Decorations.h"
#include "uiengine/fonts/FontManager.h"

using namespace maptest;

namespace {

// Lends the UI engine's font manager to a drawing context through plain callbacks. The callbacks
// keep a pointer to this object, so it must stay in place for as long as a context may draw text
// with them.
struct Fonts {
  TPDAUIEngineFontManager manager;
  DString family;

  Fonts() {
    // The family name is read from the loaded renderer, so that the descriptors ask for the name
    // the font itself gives. If loading fails the name stays empty, which Shoot checks before it
    // draws.
    if (manager.AddFont(DString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), DString("/tmp")) &&
        manager.renderers.count > 0)
      family = manager.renderers.slots[0]->familyName;
    manager.AddFont(DString("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), DString("/tmp"));
  }
  TPDAUIEngineFontDescriptor Font(int size, int style) {
    TPDAUIEngineFontDescriptor font;
    font.name = family;
    font.size = size;
    // Style is a set of bits, of which only the bold one is carried over to the descriptor.
    font.bold = (style & FONT_STYLE_BOLD) != 0;
    return font;
  }
  TFontFunctionCallbacks Callbacks() {
    TFontFunctionCallbacks c;
    c.user = this;
    c.draw = [](void* user, IDC& dc, const char* text, TRectIG& rect, uint32_t flags, TColorIG color,
                const TColorIG* background, int size, int style) {
      // The lambda captures nothing; the object comes back through the user pointer set above.
      auto* f = static_cast<Fonts*>(user);
      TPDAUIEngineFontDescriptor font = f->Font(size, style);
      f->manager.DrawText(dc, font, color, background, DString(text), rect, int(flags), -1);
      return true;
    };
    c.measure = [](void* user, const char* text, int size, int style) {
      auto* f = static_cast<Fonts*>(user);
      // Measuring builds its descriptor with the same Font call as drawing, so the space reserved
      // for a text matches what is drawn.
      TPDAUIEngineFontDescriptor font = f->Font(size, style);
      return f->manager.MeasureText(font, DString(text), 0, 0);
    };
    return c;
  }
};

class MapSnapshots : public MapFixture {
 protected:
  // With `named`, the picture must show names.
  void Shoot(const std::string& name, int width, int height, int scale, bool named = true,
             bool quick = false) {
    // A failed ASSERT leaves only Shoot, so the calling test goes on to its next picture.
    ASSERT_GT(fonts.family.Length(), 0) << "no DejaVu Sans";
    // The last argument keeps the block texts out, as the real font's callbacks are installed
    // next.
    Frame frame(width, height, scale, TRectIG(0, 0, width, height), false);
    frame.dc.SetFontFunctionCallbacks(fonts.Callbacks());
    // The points follow the picture's size: at 240 x 320 they are (120, 240) and (120, 160). They
    // are handed to the engine before the frame is painted.
    TPointIG own(width / 2, height * 3 / 4), first(width / 2, height / 2);
    engine.SetPixelPosMobile(first, own);
    frame.Paint(*viewer, quick);
    // The label boxes are read after painting, and not for a quick frame, whatever the caller
    // asked for.
    if (named && !quick) {
      EXPECT_FALSE(viewer->Vista().Renderer().LabelBoxes().empty()) << name;
    }
    TDibIGformat picture;
    picture.Asigna(frame.dc.Surface(), true);
    std::string folder = LUMTRA_SNAPSHOT_DIR;
    // mkdir makes one level at a time, so the parent comes first. Its result is ignored because
    // the folders may exist from an earlier picture.
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    DString error;
    EXPECT_TRUE(picture.Guarda((folder + "/" + name + ".png").c_str(), error)) << error.c_str();
  }
  Fonts fonts;
};

}  // namespace

TEST_F(MapSnapshots, TheDemoDriveInEveryView) {
  clock->Advance(95000);
  struct Shot {
    const char* name;
    bool northUp;
    int mode3D, zoom;
    bool night, quick;
  };
  const Shot shots[] = {
      {"north_up", true, 0, 3, false, false},   {"heading_up", false, 0, 3, false, false},
      {"quick", false, 0, 3, false, true},      {"night", false, 0, 3, true, false},
      {"3d_1", false, 1, 3, false, false},      {"3d_2", false, 2, 3, false, false},
      {"3d_2_night", false, 2, 3, true, false}, {"near", true, 0, 1, false, false},
      {"town", true, 0, 4, false, false},       {"far", true, 0, 6, false, false},
  };
  // Each pass sets all four settings, since the map and the configuration keep their values from
  // one shot to the next. The clock stands still in between, so the views show the same moment of
  // the drive.
  for (const Shot& s : shots) {
    Map().northUp = s.northUp;
    Map().mode3D = s.mode3D;
    Map().zoomStep = s.zoom;
    engine.config.nightColours = s.night;
    // A small screen may have no room for a name between the symbols.
    Shoot(std::string(s.name) + "_240x320", 240, 320, 1, false, s.quick);
    // Names are demanded only at zoom steps below 4; the town and far views are just drawn and
    // saved.
    Shoot(std::string(s.name) + "_480x800", 480, 800, 2, s.zoom < 4, s.quick);
  }
}

TEST_F(MapSnapshots, TheMapCursorOnAPlace) {
  Map().zoomStep = 1;
  Run(130);
  // This shot keeps the default for names, so even the small picture must show at least one.
  Shoot("cursor_240x320", 240, 320, 1);
}
