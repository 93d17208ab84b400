// The screen geometry and layout scale together with everything read from the active
// skin's skin.xml. The engine embeds one; every element reads it through Current.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/StyleSheet.h"
#include "uiengine/Theme.h"

// The program's required skin version follows this marker in its constant text.
extern const char kSkinRequiredVersionText[];

class TPDAUIEngineSkinSettings {
 public:
  TPDAUIEngineSkinSettings();
  ~TPDAUIEngineSkinSettings();
  TPDAUIEngineSkinSettings(const TPDAUIEngineSkinSettings&) = delete;
  TPDAUIEngineSkinSettings& operator=(const TPDAUIEngineSkinSettings&) = delete;

  // The settings of the one engine, from its construction to its destruction.
  static TPDAUIEngineSkinSettings* Current;

  bool debug;
  DString applicationName;  // caption of system message boxes
  int32_t width;
  int32_t height;
  int32_t windowLeft;
  int32_t windowTop;
  float scale;  // layout scale: every pixel value of the skin is multiplied by it
  bool autoScalePPI;
  bool autoScaleRes;
  int32_t bpp;
  float ppi;
  float ppiDefault;
  bool landscape;
  bool rtl;
  int32_t idLang;
  int32_t rotation;        // degrees: 0, 90, 180, 270
  int32_t keyboardLayout;  // 0 alphabetical, 1 QWERTY, 2 AZERTY
  bool screenPageTransitionsEnabled;
  // The application's OpenGL setting (the value its configuration holds), not owned;
  // null when it gave none.
  const bool* openGlSwitch;
  // The colour set the application keeps in the engine's configuration, for its own
  // drawing; not owned, and not read by the UI engine.
  const void* engineColourSet;
  DString name;
  DString theme;
  DString theme2;
  DString themesList;  // "name=title;" for every theme of the skin
  int32_t version;
  int32_t requiredVersion;
  DString defaultSkinName;
  DString defaultSkinTheme;
  DString author;
  DString title;
  DString description;
  bool package;       // the skin is a ".cskin" package
  bool checkVersion;  // LoadSkin compares version with requiredVersion
  int32_t fontSizeIncrement;
  int32_t fontSizeIncrementRTL;
  DString embeddedFontNames;
  DString fontName;
  DString bitmapExtension;
  DString soundButton;
  DString soundClick;
  DString soundMessageBox;
  DString carMapPosition;
  DString carMapPosition3D;
  DString carMapPositionFullScreen;
  DString carMapPosition3DFullScreen;
  TColorIG keyColor;  // transparent colour of skin images
  DString soundExtension;
  // The font added when a skin leaves the font manager empty. Empty: the device's system
  // font when it exists below the device root, else a TrueType font of the host.
  DString fallbackFontFile;
  // Counts the skin loads (a skin or theme change): caches drop what they remember of a
  // skin when it moves.
  int loadCount = 0;
  TPDAUIEngineTheme firstTheme;
  TPDAUIEngineTheme secondTheme;
  TPDAUIEngineStyleSheet styleSheet;
  // Names of the engine-wide images that widgets use.
  DString commonCheck;
  DString commonCheckBox;
  DString commonMoreItems;
  DString commonMoreItemsExpanded;
  DString commonRadioButton;
  DString commonRadioButtonChecked;
  DString commonRadioButtonFocus;
  DString commonComboBoxDown;
  DString commonComboBoxDownPressed;
  DString commonScrollBackground;
  DString commonScrollInner;
  DString commonScrollUp;
  DString commonScrollUpPressed;
  DString commonScrollUpLarge;
  DString commonScrollUpLargePressed;
  DString commonScrollDown;
  DString commonScrollDownPressed;
  DString commonScrollDownLarge;
  DString commonScrollDownLargePressed;
  DString commonScrollTrackHeader;
  DString commonScrollTrack;
  DString commonScrollTrackFooter;
  DString commonScrollTrackBack;
  DString commonScrollTrackSimple;
  DString commonScrollTransparentVerticalBorder;
  DString commonContextMenuAnimation;
};
