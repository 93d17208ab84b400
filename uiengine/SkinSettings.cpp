/*
 * Gives the settings their values for the time before a skin is loaded, and works out the skin
 * version the program demands from a constant text. LoadSkin later overwrites many of them from
 * skin.xml. Values it does not touch, such as the screen geometry, the key colour and the shared
 * image names, stay as set here until other code changes them.
 */
#include "uiengine/SkinSettings.h"

#include <cstdlib>
#include <cstring>

const char kSkinRequiredVersionText[] = "SKINREQUIREDVERSION000440";

namespace {
const char kRequiredVersionMarker[] = "SKINREQUIREDVERSION";

// The number is whatever digits follow the marker: "SKINREQUIREDVERSION000440" gives 440, as atoi
// reads decimal despite the leading zeros. The marker must stay in the text, because the result of
// strstr is used directly.
int RequiredVersion() {
  return std::atoi(std::strstr(kSkinRequiredVersionText, kRequiredVersionMarker) +
                   std::strlen(kRequiredVersionMarker));
}
}  // namespace

// The constructor does not set this, so it is null until other code points it at an object.
TPDAUIEngineSkinSettings* TPDAUIEngineSkinSettings::Current = nullptr;

TPDAUIEngineSkinSettings::TPDAUIEngineSkinSettings()
    : debug(false),
      applicationName("Lumtra"),
      width(240),
      height(320),
      windowLeft(0),
      windowTop(0),
      scale(1.0f),
      autoScalePPI(false),
      autoScaleRes(false),
      bpp(16),
      ppi(96.0f),
      ppiDefault(96.0f),
      landscape(false),
      rtl(false),
      idLang(0),
      rotation(0),
      keyboardLayout(1),
      screenPageTransitionsEnabled(true),
      openGlSwitch(nullptr),
      engineColourSet(nullptr),
      name("default"),
      version(0),
      requiredVersion(RequiredVersion()),
      defaultSkinName("default"),
      package(false),
      checkVersion(true),
      fontSizeIncrement(0),
      fontSizeIncrementRTL(0),
      fontName("Arial"),
      bitmapExtension("png"),
      carMapPosition("50;80"),
      carMapPosition3D("50;80"),
      keyColor(TColoresIG::F_Magenta),
      soundExtension("wav"),
      commonCheck("commonCheck"),
      commonCheckBox("commonCheckBox"),
      commonMoreItems("commonMoreItems"),
      commonMoreItemsExpanded("commonMoreItemsExpanded"),
      commonRadioButton("commonRadioButton"),
      commonRadioButtonChecked("commonRadioButtonChecked"),
      commonRadioButtonFocus("commonRadioButtonFocus"),
      commonComboBoxDown("commonComboBoxDown"),
      commonComboBoxDownPressed("commonComboBoxDownPressed"),
      commonScrollBackground("commonScrollBackground"),
      commonScrollInner("commonScrollInner"),
      commonScrollUp("commonScrollUp"),
      commonScrollUpPressed("commonScrollUpPressed"),
      commonScrollUpLarge("commonScrollUpLarge"),
      commonScrollUpLargePressed("commonScrollUpLargePressed"),
      commonScrollDown("commonScrollDown"),
      commonScrollDownPressed("commonScrollDownPressed"),
      commonScrollDownLarge("commonScrollDownLarge"),
      commonScrollDownLargePressed("commonScrollDownLargePressed"),
      commonScrollTrackHeader("commonScrollTrackHeader"),
      commonScrollTrack("commonScrollTrack"),
      commonScrollTrackFooter("commonScrollTrackFooter"),
      commonScrollTrackBack("commonScrollTrackBack"),
      commonScrollTrackSimple("commonScrollTrackSimple"),
      commonScrollTransparentVerticalBorder("commonScrollTransparentVerticalBorder"),
      commonContextMenuAnimation("commonContextMenuAnimation") {}

TPDAUIEngineSkinSettings::~TPDAUIEngineSkinSettings() = default;
