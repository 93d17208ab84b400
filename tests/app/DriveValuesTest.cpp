// The demo drive's values as the program shows them, with its own screens: a unit is the
// one of the value beside it and is shown whole, and the map page shows the time once.
#include <gtest/gtest.h>

#include <string>

#include "app/GadgetPolivalentDataItem.h"
#include "app/PageMap.h"
#include "app/StartupFixture.h"
#include "platform/engine/Unidades.h"
#include "platform/engine/ValCampo.h"

namespace app_test {
namespace {

class DriveValues : public StartupTest {
 protected:
  // The first gadget of that field under the element, in tree order.
  static TGadgetPolivalentDataItem* FieldGadget(TPDAUIEngineElement* element, int field) {
    auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(element);
    if (gadget != nullptr && gadget->fieldId == field) return gadget;
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
    for (int i = 0; box != nullptr && i < box->children.count; i++)
      if (TGadgetPolivalentDataItem* found = FieldGadget(box->children[i], field)) return found;
    return nullptr;
  }
  // The units label beside a field's gadget: in its row.
  static TPDAUIEngineElement* UnitsBeside(TGadgetPolivalentDataItem* gadget) {
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(gadget->parent);
    return row != nullptr ? row->FindElementById("lblUnits", false) : nullptr;
  }
  TValCampo Field(int id) {
    TValCampo value;
    app->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), value, false, true);
    return value;
  }
  std::string UnitName(int unit) { return app->engine.unidades.Nombre_Unidad(unit, false).c_str(); }
  TPageMap* Map() { return dynamic_cast<TPageMap*>(Root()->mapPage); }
};

// The drive starts some 600 m before its first camera: metres, not kilometres. The
// distance's text carries its unit, and the units label beside stays empty, so the unit
// shows once.
TEST_F(DriveValues, TheCameraScreenShowsTheCameraDistanceOnceInItsOwnUnit) {
  std::string units, shown, distance;
  int unit = -1;
  actions->At(2500, [&] {
    ui().Invalidate(1);
    ASSERT_TRUE(IsScreen(ui().GetTopPage(), "TPageRadars"));
    TGadgetPolivalentDataItem* gadget = FieldGadget(ui().GetTopPage(), kCampoDistRadar);
    ASSERT_NE(gadget, nullptr);
    TPDAUIEngineElement* label = UnitsBeside(gadget);
    ASSERT_NE(label, nullptr);
    units = label->visible ? label->label.c_str() : "";
    TPDAUIEngineElement* title = gadget->FindElementById("lblTitle", true);
    ASSERT_NE(title, nullptr);
    shown = title->label.c_str();
    TValCampo value = Field(kCampoDistRadar);
    distance = value.text.c_str();
    unit = value.unit;
    EXPECT_LT(value.number, 1000.0);
  });
  StartAndQuitAfter(3000);
  EXPECT_EQ(unit, uMetros);
  const std::string metres = " " + UnitName(uMetros);
  ASSERT_GT(shown.size(), metres.size());
  EXPECT_EQ(shown.substr(shown.size() - metres.size()), metres) << shown;
  EXPECT_EQ(units, "") << shown;
}

// The speed's unit is set as the speed is painted, after the strip was laid out: the
// strip makes room for it.
TEST_F(DriveValues, TheMapStripShowsTheSpeedsUnitWhole) {
  std::string units;
  int width = 0, wanted = 0;
  actions->At(2500, [&] { ui().GetTopPage()->Close(0); });
  actions->At(6000, [&] {
    ui().Invalidate(1);
    ASSERT_EQ(ui().GetTopPage(), app->mainPage);
    TGadgetPolivalentDataItem* gadget = FieldGadget(Map(), kCampoVelocidad);
    ASSERT_NE(gadget, nullptr);
    TPDAUIEngineElement* label = UnitsBeside(gadget);
    ASSERT_NE(label, nullptr);
    units = label->label.c_str();
    width = label->width;
    wanted = label->GetPreferredWidth(label->height);
    SaveScreen("drive-strip-240x320");
  });
  StartAndQuitAfter(6500);
  EXPECT_EQ(units, UnitName(uKmh));
  EXPECT_GE(width, wanted);
}

// The default strip shows the time; a strip without it leaves the time to the label.
TEST_F(DriveValues, TheMapPageShowsTheTimeOnce) {
  bool labelWithTimeInStrip = true, labelWithoutTimeInStrip = false;
  actions->At(2500, [&] { ui().GetTopPage()->Close(0); });
  actions->At(4500, [&] {
    TPDAUIEngineElement* time = Map()->FindElementById("lblTime", false);
    ASSERT_NE(time, nullptr);
    labelWithTimeInStrip = time->visible;
    app->engine.config.useSecondDataFieldLayout = false;
    app->engine.config.dataFieldLayout = "Map_1:21,300,308";
    TPDAUIEngineCommand reload(nullptr, "loadPolivalentDataFields");
    Map()->OnEvent(reload);
    Map()->Refresh();
    labelWithoutTimeInStrip = time->visible;
  });
  StartAndQuitAfter(5000);
  EXPECT_FALSE(labelWithTimeInStrip);
  EXPECT_TRUE(labelWithoutTimeInStrip);
}

}  // namespace
}  // namespace app_test
