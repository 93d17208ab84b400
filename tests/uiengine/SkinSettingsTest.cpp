// The skin settings before any skin is loaded, and the global every element reads them by.
#include <gtest/gtest.h>

#include "tests/uiengine/SkinFixture.h"
#include "uiengine/SkinSettings.h"

namespace {

// Pins the values of a settings object that no skin has touched, and checks that the global
// pointer Current leads to the settings of the living engine. Both matter because a load keeps
// some of the values it finds.
TEST(SkinSettings, ConstructionDefaults) {
  TPDAUIEngineSkinSettings s;
  EXPECT_EQ(s.width, 240);
  EXPECT_EQ(s.height, 320);
  EXPECT_FLOAT_EQ(s.scale, 1.0f);
  EXPECT_EQ(s.bpp, 16);
  EXPECT_FLOAT_EQ(s.ppi, 96.0f);
  EXPECT_EQ(s.keyboardLayout, 1);
  EXPECT_TRUE(s.screenPageTransitionsEnabled);
  EXPECT_TRUE(s.checkVersion);
  EXPECT_EQ(s.requiredVersion, 440);
  EXPECT_EQ(s.version, 0);
  EXPECT_EQ(s.keyColor, TColoresIG::F_Magenta);
  // The fields are held by reference, so the table must not outlive s.
  const struct {
    const DString& field;
    const char* value;
  } texts[] = {
      {s.applicationName, "Lumtra"},
      {s.name, "default"},
      {s.defaultSkinName, "default"},
      {s.theme, ""},
      {s.fontName, "Arial"},
      {s.bitmapExtension, "png"},
      {s.soundExtension, "wav"},
      {s.carMapPosition, "50;80"},
      {s.carMapPosition3D, "50;80"},
      {s.carMapPositionFullScreen, ""},
      {s.commonCheck, "commonCheck"},
      {s.commonScrollTransparentVerticalBorder, "commonScrollTransparentVerticalBorder"},
      {s.commonContextMenuAnimation, "commonContextMenuAnimation"},
  };
  for (const auto& t : texts) EXPECT_STREQ(t.field.c_str(), t.value);
  EXPECT_EQ(s.styleSheet.rules.count, 0);
}

TEST(SkinSettings, CurrentFollowsTheEngine) {
  {
    // The inner block ends the engine's life before the second check, which wants a null pointer
    // instead of one to destroyed settings.
    skin_test::SkinEngine engine;
    EXPECT_EQ(TPDAUIEngineSkinSettings::Current, &engine.skin);
  }
  EXPECT_EQ(TPDAUIEngineSkinSettings::Current, nullptr);
}

}  // namespace
