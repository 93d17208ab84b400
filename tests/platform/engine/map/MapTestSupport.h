// The map as its tests see it: the facade started on the demo world (10:00 on a June
// morning, the receiver on, the manual clock), frames painted into a surface with a guard
// colour round the map's rectangle, and text callbacks that draw every text as a block.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/IDC.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/map/MapView.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "tests/support/TempDir.h"

namespace maptest {

constexpr int64_t kTenOClock = 1717408800;  // 2024-06-03 10:00
const TColorIG kGuard = TColorIG::FromRGB(255, 0, 255);

inline std::string FreshFolder() {
  return testing_support::FolderUntilExit();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

inline Rgb RgbOf(TColorIG c) {
  return Rgb{c.R(), c.G(), c.B()};
}

// Texts drawn as solid blocks, 6 pixels a character at size 12.
inline TFontFunctionCallbacks BlockText() {
  TFontFunctionCallbacks callbacks;
  callbacks.measure = [](void*, const char* text, int size, int) {
    return TSizeIG(int(std::string(text).size()) * size / 2, size);
  };
  callbacks.draw = [](void*, IDC& dc, const char*, TRectIG& rect, uint32_t, TColorIG color, const TColorIG*,
                      int, int) {
    dc.SetBrush(color, 0);
    dc.Rectangle(rect);
    return true;
  };
  return callbacks;
}

// A surface with the map painted into a rectangle of it.
struct Frame {
  IDCdir dc;
  TRectIG rect;

  Frame(int width, int height, int scale, const TRectIG& mapRect, bool texts = true) : rect(mapRect) {
    dc.scale = scale;
    dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, 0, 0);
    dc.SetBrush(kGuard, 0);
    dc.Rectangle(0, 0, width, height);
    if (texts) dc.SetFontFunctionCallbacks(BlockText());
  }
  void Paint(TVisor_OrvanePocket& viewer, bool quick = false) { viewer.RepintateI(dc, &rect, quick); }
  Rgb At(int x, int y) {
    const uint8_t* p = dc.Surface()->Row(y) + 4 * x;
    return Rgb{p[2], p[1], p[0]};
  }
  int Width() { return dc.Surface()->Width(); }
  int Height() { return dc.Surface()->AbsHeight(); }
};

class MapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A device of its own; the program's folder is the build's, with the engine's data.
    oldRoot = platform::DeviceRoot();
    root = FreshFolder();
    platform::SetDeviceRoot(root);
    const std::string data = LUMTRA_ENGINE_DATA_DIR;
    TStringNomFitx::SetProgramFolder(data.substr(0, data.rfind('/')).c_str());
    TStringNomFitx::SetDocumentsFolder("\\My Documents");
    engine_test::ClearRecorded();
    engine.Inicializa0();
    DString error;
    ASSERT_TRUE(engine.Inicializa1(error)) << error.c_str();
    engine_test::SetDriveStartTime(engine, kTenOClock);
    ASSERT_TRUE(engine.Inicializa2(error)) << error.c_str();
    viewer = engine.viewer;
    Run(168);
    clock->Advance(8000);  // a fix
  }
  void TearDown() override {
    platform::SetDeviceRoot(oldRoot);
    TStringNomFitx::SetProgramFolder(nullptr);
    TStringNomFitx::SetDocumentsFolder(nullptr);
  }

  // A command of the viewer's table, as the viewer carries it out.
  bool Run(int id, const char* text = nullptr) {
    const TViewerCommandEntry* entry = FindViewerCommand(id);
    if (!entry || !entry->action) return false;
    return entry->action(*viewer, TViewerCommandCall{id, nullptr, 0, text, -1});
  }
  TViewerCommandState State(int id) {
    TViewerCommandState state;
    const TViewerCommandEntry* entry = FindViewerCommand(id);
    if (entry && entry->state) entry->state(*viewer, nullptr, state);
    return state;
  }
  int Fired(const char* name) {
    int n = 0;
    for (const auto& c : engine_test::Recorded(engine_test::CallKind::Callback)) n += c.name == name;
    return n;
  }
  world::MapState& Map() { return viewer->Mapa(); }
  world::WorldEngine& Motor() { return engine.Mundo().motor; }
  // The map follows nothing and lies north up in 2-D at a zoom step, centred on `at`.
  void Still(const TPuntoCoord& at, int zoomStep) {
    Map().autoCenter = false;
    Map().centre = at;
    Map().zoomStep = zoomStep;
    Map().northUp = true;
    Map().mode3D = 0;
  }

  std::string oldRoot, root;
  platform::ScopedManualClock clock{1000};
  TOrvaneEngineInterface engine;
  TVisor_OrvanePocket* viewer = nullptr;
};

}  // namespace maptest
