// The common half of the start-up: callbacks, folders, keys, skin, the root page and its
// native messages, the UI engine's settings and the splash page, which initialises the
// engine library while it is shown.
#include <filesystem>
#include <system_error>

#include "app/EngineStart.h"
#include "app/LumtraApp.h"
#include "app/PageMain.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/dialogs/PageSplash.h"
#include "uiengine/EngineWinCE.h"

namespace {

const char kSkinFile[] = "dunelle.cskin";
const char kDefaultSkin[] = "default";
const char kKeyFile[] = "LmKeys.cxml";
const char kDesktopKeyFile[] = "LmKeys_D.cxml";
const char kSoundExtension[] = "wav";

// The root page's native window messages, each delivered as an event of its name.
struct NativeMessage {
  int number;
  const char* event;
};
const NativeMessage kNativeMessages[] = {
    {5202, "WM_POSTIEMPOREAL"},
    {6103, "WM_ACTU_FRAME_GRAFICAS"},
    {6114, "WM_ACTU_PINTA_POLIVALENTE"},
    {6113, "WM_CANCEL_MOVINGMAP_DEMO"},
    {17698, "WM_ORVANE_API"},
    {6050, "WM_KDX_RELOADMENU"},
    {16, "WM_CLOSE"},
};

// A folder below the program's own, as a path without its trailing separator.
DString ProgramSubfolder(const char* first, const char* second) {
  TStringNomFitx path("x");
  path.Set_Path_Exe();
  path.cd(first);
  path.cd(second);
  return path.npath();
}

// The device's key file, else the desktop's; without either there are no key definitions.
void LoadKeyFile(TPDAUIEngine& ui) {
  TStringNomFitx keys(kKeyFile);
  keys.Set_Path_Exe();
  if (ui.keysManager.Load(keys)) return;
  keys.Set_nom_fitx_ext(kDesktopKeyFile);
  ui.keysManager.Load(keys);
}

void ApplyInputSettings(TPDAUIEngine& ui, TConfiguracion& config) {
  ui.showStylusTrail = config.stylusTrace;
  ui.rightButtonReleaseEnabled = config.rightButtonContextMenu;
  ui.skin.soundExtension = kSoundExtension;
  ui.skin.keyboardLayout = config.keyboardLayout;
  ui.longPressTime = config.longPressTime;
}

// The splash page's result does not matter here: a failed engine start ends the program in
// Run.
void ShowSplash(TLumtraApp& application) {
  auto* splash = new TPageSplash(&application);
  application.splashPage = splash;
  TPDAUIEngine& ui = *application.uiEngine;
  if (ui.modalLoops) {
    ui.ShowModal(splash);
    return;
  }
  splash->modal = true;
  ui.ShowPage(splash, nullptr);
}

}  // namespace

bool TLumtraApp::Init() {
  RegisterSlowProcessCallbacks(*this);
  InstallUIEngineCallbacks();
  TConfiguracion& config = engine.config;
  uiEngine->paintBufferParameter = config.drawingMode;
  uiEngine->interfaceSoundsEnabled = config.interfaceSounds;
  TStringNomFitx::Set_Path_AppData(engine_folders::kDataFolder);
  config.Crea_Carpetas();
  uiEngine->skinsPath = ProgramSubfolder("symbols", "skins");
  uiEngine->soundsPath = ProgramSubfolder("symbols", "sounds");
  std::error_code ec;
  uiEngine->tempPath = std::filesystem::temp_directory_path(ec).c_str();
  LoadKeyFile(*uiEngine);
  skinFile = kSkinFile;
  DString skinName = skinFile.Length() > 0 ? skinFile : config.skinName.GetValor();
  uiEngine->skin.name = skinName.Length() > 0 ? skinName : DString(kDefaultSkin);
  if (!LoadSkinTheme()) return false;
  uiEngine->skin.engineColourSet = &engine.config;
  auto* root = new TPageMain(this);
  mainPage = root;
  for (const NativeMessage& message : kNativeMessages)
    uiEngine->RegisterNativeMessage(message.number, message.event, root);
  ApplyLanguage(*this);
  ApplyInputSettings(*uiEngine, config);
  uiEngine->InstallTextCallbacks(true);
  uiEngine->RegisterClockCallback();
  ShowSplash(*this);
  return true;
}

DString TLumtraApp::GetSplashImagePath() {
  DString name("pageSplashDunelle");
  if (uiEngine != nullptr && uiEngine->skin.width == uiEngine->skin.height)
    name << "Square";
  else if (uiEngine != nullptr && uiEngine->skin.landscape)
    name << "Landscape";
  name << ".cbmp";
  TStringNomFitx path(name);
  path.Set_Path_Exe();
  path.cd("symbols");
  path.cd("internal");
  return TFitxUtils::Verifica_Existencia_Archivo(path) ? DString(path) : DString();
}
