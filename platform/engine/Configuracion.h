// The engine's configuration: every setting the navigator uses, in one table below, kept
// in a settings file of ours that the configuration reads at start and writes whole.
//
// Settings file ("settings.txt" in the data folder "\Storage Card\Lumtra" below the device
// root; its place is fixed because it is read before the program names its data folder):
// UTF-8 text, one "name=value" per line, routing variants as "name[slot]=value" with slot
// 0 to 3. Lines starting with "#" are comments. Booleans are 0 or 1, numbers decimal
// (floats with a "." point). In values, "%", control characters and the line ends are
// written as "%" and two hex digits. Only lines that end with a line feed are read, so a
// file cut short loses at most its last, partial line; a line that cannot be read (no
// "=", an unknown slot, a value out of its kind) is skipped and that setting keeps its
// default. Names the program does not know are kept and written back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/ConfigRecent.h"
#include "platform/engine/ConfigValues.h"
#include "platform/engine/CryptStringConfig.h"

// The configuration's folders and the registry of its settings.
class TConfig {
 public:
  TConfig();
  virtual ~TConfig();
  TConfig(const TConfig&) = delete;
  TConfig& operator=(const TConfig&) = delete;

  // Makes the data folder, its downloads folder and the user-data folder when missing.
  bool Crea_Carpetas();

  // Called by each setting's constructor; the table keeps declaration order.
  void Register(TvarConfig* setting);
  TvarConfig* Find(const char* name) const;
  const std::vector<TvarConfig*>& Settings() const { return settings_; }

 private:
  std::vector<TvarConfig*> settings_;
};

// The default data-field layouts: the map's strip, then three pages.
constexpr const char kDataFieldLayoutRoad[] =
    "Map_1:21,300,86;Drive_1:21,99,300,308,86,366,41,98;Route_2:300,308,313,351,21,99,86;Sky_4:379,363,41,47";
constexpr const char kDataFieldLayoutOutdoor[] =
    "Map_1:21,300,86;Trail_1:21,41,47,313,317,86,363,98;Route_3:300,21,308,313,86;Sky_4:379,363,41,47";
constexpr const char kDataFieldLayoutSmall[] =
    "Map_1:21,86;Drive_4:21,300,86,98;Trip_3:21,41,86,98,300;Sky_0:379,363,41,47,330";

class TConfiguracion : public TConfig {
 public:
  TConfiguracion();
  ~TConfiguracion() override;

  // Reads the settings file (a missing file is a fresh device); every setting is
  // unloaded again and takes its value from the new texts on first use. False when the
  // file exists but cannot be read (the defaults then stand).
  bool Load();
  // Reads settings from a text in the settings file's form (tests and the reader).
  void LoadText(const std::string& text);
  // Writes every setting, the recent lists and the unknown names kept from the file,
  // whole, to the settings file. False (the previous file untouched) when that fails, with
  // the reason in `why` when given.
  bool Flush(std::string* why = nullptr);
  // The whole configuration as the settings file's text.
  std::string Text();
  // Every setting back to its default and the recent lists emptied.
  void ResetToDefaults();

  // The stored text of a name ("volume", "themeName[1]"); null when there is none. Texts
  // kept for names that are no setting (the recent files, names of other versions) are
  // written back as they are; an empty text removes the name.
  const std::string* StoredText(const std::string& key) const;
  void SetStoredText(const std::string& key, const std::string& text);
  static const char* RecentFilesKey();
  bool modified = false;
  // Load has run. A configuration that was never read is never written back, so a
  // program that ends before reading it (a second instance) leaves the file alone.
  bool read = false;
  // Set once the engine is initialised: screen orientations the program reports before
  // that are not stored.
  bool orientationReady = false;

  // The routing mode in force (the routing mode of the routing profile in force).
  int CurrentRoutingMode() const;
  int CurrentRoutingProfile() const;

  TConfigRecent recent{this};
  // The cities last chosen in the address search, one entry per line.
  TConfigRecent recentAddresses{this, "recentAddresses", '\n'};

  // The settings. Names in the settings file are the member names.
  // Start-up and first run.
  TboolConfig showAdviceAtStart{this, "showAdviceAtStart", true};
  TstringConfig initialStepsList{this, "initialStepsList", "stepShowPageIdioma:first"};
  TboolConfig continueNavigationQuestion{this, "continueNavigationQuestion", false};
  TintConfig initialStepsLanguage{this, "initialStepsLanguage", 0};
  // Navigation targets: "#HISTORIC" (the last navigation's place) or a GPX file's text.
  TstringConfig lastNavigationTarget{this, "lastNavigationTarget", ""};
  TstringConfig initialNavigationTarget{this, "initialNavigationTarget", ""};
  // Window, scale and input (window values: 0 keeps the screen's size, -1 its place).
  TintConfig windowMode{this, "windowMode", 3};
  TintConfig windowWidth{this, "windowWidth", 0};
  TintConfig windowHeight{this, "windowHeight", 0};
  TintConfig windowLeft{this, "windowLeft", -1};
  TintConfig windowTop{this, "windowTop", -1};
  // The window's fifth value: 0 automatic, 1 none, 2 present. A desktop has a keyboard, so
  // text boxes take typing instead of asking for an input page.
  TintConfig hardwareKeyboard{this, "hardwareKeyboard", 2};
  TstringConfig windowGeometry{this, "windowGeometry", ""};  // "mode,x,y,width,height"
  TfloatConfig scale{this, "scale", 0.0f};                   // 0 = from the display's density
  TintConfig drawingMode{this, "drawingMode", 0};
  TboolConfig interfaceSounds{this, "interfaceSounds", true};
  TboolConfig stylusTrace{this, "stylusTrace", false};
  TboolConfig rightButtonContextMenu{this, "rightButtonContextMenu", true};
  TintConfig keyboardLayout{this, "keyboardLayout", 0};  // 0 alphabetical, 1 QWERTY, 2 AZERTY
  TintConfig longPressTime{this, "longPressTime", 600};  // ms
  TintConfig touchInput{this, "touchInput", 1};          // 0 while the touch screen is calibrated
  // Language, screen and power.
  TintConfig language{this, "language", 0};        // 0 English
  TintConfig orientation{this, "orientation", 0};  // 0, 1 (90), 2 (180), 4 (270 degrees)
  TboolConfig keepOrientation{this, "keepOrientation", false};
  TboolConfig nightColours{this, "nightColours", false};
  TboolConfig autoDayNight{this, "autoDayNight", true};
  TintConfig brightness{this, "brightness", 80};  // 0 to 100
  TintConfig volume{this, "volume", 70};          // 0 to 100
  TboolConfig soundMuted{this, "soundMuted", false};
  TboolConfig noBatteryMode{this, "noBatteryMode", false};
  TboolConfig powerLossQuestion{this, "powerLossQuestion", true};
  TboolConfig pendingSystemUpdate{this, "pendingSystemUpdate", false};
  // Routing: the profile chosen by commands 2506, 2507, 2510 and 2511, the routing mode
  // of each profile, and the theme of each routing mode.
  TintConfig onRoadMode{this, "onRoadMode", 1};
  TintConfig routingProfile{this, "routingProfile", 0};
  TintConfigRtngMode routingMode{this, "routingMode", {0, 1, 2, 3}};
  TstringConfigRtng themeName{this, "themeName", {"road", "outdoor", "outdoor", "outdoor"}};
  TboolConfig staticNavigation{this, "staticNavigation", false};
  // Units of distances shown to the user: 0 metric, 1 imperial.
  TintConfig distanceUnits{this, "distanceUnits", 0};
  // Skin, files and screenshots.
  TstringConfig skinName{this, "skinName", "dunelle.cskin"};
  TstringConfig openFiles{this, "openFiles", ""};  // files open at the last exit, "|"-separated
  TstringConfig folderList{this, "folderList", "\\My Documents\\"};  // folders ending in "\", ";"-separated
  TboolConfig screenshotToEngine{this, "screenshotToEngine", false};
  // Data-field layouts (the chooser's yes selects the second text).
  // Entry 0 is the map's strip, then the data-field pages (name "_" template).
  TstringConfigRtng dataFieldLayout{
      this,
      "dataFieldLayout",
      {kDataFieldLayoutRoad, kDataFieldLayoutOutdoor, kDataFieldLayoutOutdoor, kDataFieldLayoutOutdoor}};
  TstringConfigRtng dataFieldLayout2{
      this,
      "dataFieldLayout2",
      {kDataFieldLayoutSmall, kDataFieldLayoutSmall, kDataFieldLayoutSmall, kDataFieldLayoutSmall}};
  TboolConfig useSecondDataFieldLayout{this, "useSecondDataFieldLayout", false};
  // The data-field page shown last, where the data-field screen opens again.
  TintConfig dataFieldPage{this, "dataFieldPage", 0};
  // Map page.
  TboolConfig mapSoftFullScreen{this, "mapSoftFullScreen", false};
  TboolConfig zoomButtonsRepeat{this, "zoomButtonsRepeat", true};
  TboolConfig hideZoomButtons{this, "hideZoomButtons", false};
  TfloatConfig autoLockSpeed{this, "autoLockSpeed", 0.0f};
  TboolConfig alwaysShowNavigationPanel{this, "alwaysShowNavigationPanel", false};
  TintConfig mapSliderStart{this, "mapSliderStart", 0};
  TboolConfig hideNavigationMenuButton{this, "hideNavigationMenuButton", false};
  TboolConfig hideMainToolBar{this, "hideMainToolBar", false};
  TstringConfig mapSlideTemplate{this, "mapSlideTemplate", "0|0"};
  TboolConfig mapContextMenuEnabled{this, "mapContextMenuEnabled", true};
  TboolConfig dataFieldContextMenuEnabled{this, "dataFieldContextMenuEnabled", true};
  TintConfig nextManoeuvreAction{this, "nextManoeuvreAction", 0};
  TboolConfig disableStatusPage{this, "disableStatusPage", false};
  TboolConfig mapDoubleClickEnabled{this, "mapDoubleClickEnabled", true};
  // The last map view (zoom step, north up, 3-D mode), restored by command 167.
  TintConfig mapZoomStep{this, "mapZoomStep", 4};
  TboolConfig mapNorthUp{this, "mapNorthUp", true};
  TintConfig map3DMode{this, "map3DMode", 0};
  // Menus.
  TintConfigRtng menuSubmenusAsList{this, "menuSubmenusAsList", {0, 0, 0, 0}};
  TboolConfig hideMenuQuitButton{this, "hideMenuQuitButton", false};
  // Map-screen controls.
  TintConfig speedAlertMode{this, "speedAlertMode", 1};
  TboolConfig bigSpeedLimitSign{this, "bigSpeedLimitSign", false};
  TintConfigRtng showMapScale{this, "showMapScale", {1, 1, 1, 1}};
  TboolConfig showLaneGuidance{this, "showLaneGuidance", true};
  TintConfig infoPanelMaxLines{this, "infoPanelMaxLines", 3};
  TboolConfig hideAttachmentsButton{this, "hideAttachmentsButton", false};
  TboolConfig showCurrentFileName{this, "showCurrentFileName", false};
  TintConfig textGroupingFormat{this, "textGroupingFormat", 0};
  // Places: the home place in the places format of the demo world (world/PlacesFile.h);
  // empty until the world's favourites seed it.
  TstringConfig homePosition{this, "homePosition", ""};
  // Data tree: the last filter typed, the field a waypoint row shows as its description (0
  // none) and the button of the track categories' filter.
  TstringConfig dataTreeFilterText{this, "dataTreeFilterText", ""};
  TintConfig dataTreeDescriptionField{this, "dataTreeDescriptionField", 0};
  TboolConfig trackCategoryFilterEnabled{this, "trackCategoryFilterEnabled", true};
  // Satellites and status pages: parts hidden, signal bars in percent, and the track
  // buttons' mode (3 disables them).
  TboolConfig hideBattery{this, "hideBattery", false};
  TboolConfig hideGpsSettings{this, "hideGpsSettings", false};
  TboolConfig satelliteSignalPercent{this, "satelliteSignalPercent", false};
  TboolConfig hideBrightness{this, "hideBrightness", false};
  TboolConfig hideTrack{this, "hideTrack", false};
  TintConfig trackButtonsMode{this, "trackButtonsMode", 0};
  // Property sheets: above 0, closing a sheet whose change reloads the menus says so first.
  TintConfig propertiesChangedNotice{this, "propertiesChangedNotice", 1};
  // Text entry: the input page's copy and paste buttons.
  TboolConfig showCopyPasteButtons{this, "showCopyPasteButtons", true};
  // The online storage service's login; the password is kept sealed and belongs to no
  // settings group, so no property sheet ever shows it.
  TstringConfig serviceLogin{this, "serviceLogin", ""};
  TboolConfig serviceRemember{this, "serviceRemember", false};
  TCryptStringConfig servicePassword{this, "servicePassword"};

 private:
  std::map<std::string, std::string> stored_;
};
