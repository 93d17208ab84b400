// Skin and theme reloads: the pair of themes follows the engine's theme, else the routing
// mode, with the dark variants at night.
#include "app/CommandString.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Page.h"

namespace {

const int kOutdoorRoutingMode = 1;
const char kNightSuffix[] = "dark";

// Images that the first theme's image rules leave as they are: the "off" looks while the
// off-road themes are first, the "on" looks otherwise.
constexpr int kKeptImages = 4;
const char* const kOffImages[kKeptImages] = {"pagemenuheaderoff", "commonoff", "commonoffpressed",
                                             "commonofffocused"};
const char* const kOnImages[kKeptImages] = {"pagemenuheaderon", "commonon", "commononfocused",
                                            "commononpressed"};

struct ThemeChoice {
  DString first;
  DString second;
  const char* colourWord;
  const char* const* keptImages;
};

// A non-empty engine theme fills both places and the configured names are not read. Otherwise the
// configured pair is used: routing mode 1 puts entry 1 first and entry 0 second and keeps "gray"
// and the "off" images, while other modes put entry 0 first and switch to "green" and the "on"
// images.
ThemeChoice ChooseThemes(TConfiguracion& config, const DString& engineTheme) {
  ThemeChoice choice{engineTheme, engineTheme, "gray", kOffImages};
  if (engineTheme.Length() > 0) return choice;
  if (config.routingMode.GetValor() == kOutdoorRoutingMode) {
    config.themeName.GetValor(choice.first, 1);
    config.themeName.GetValor(choice.second, 0);
    return choice;
  }
  config.themeName.GetValor(choice.first, 0);
  config.themeName.GetValor(choice.second, 1);
  choice.colourWord = "green";
  choice.keptImages = kOnImages;
  return choice;
}

}  // namespace

bool TLumtraApp::LoadSkinTheme() {
  TPDAUIEngineSkinSettings& skin = uiEngine->skin;
  const bool night = engine.config.nightColours;
  DString skinName = skin.name;
  Vector<DString>& keptImages = skin.firstTheme.declinedImages;
  // The list belongs to the skin and lasts between reloads, so it is emptied before the four names
  // go in; otherwise they would pile up.
  keptImages.Vacia(true);
  ThemeChoice choice = ChooseThemes(engine.config, CurrentUITheme());
  if (night) {
    choice.first << kNightSuffix;
    choice.second << kNightSuffix;
  }
  for (int i = 0; i < kKeptImages; i++) {
    DString name(choice.keptImages[i]);
    keptImages.Inserta(&name);
  }
  DString error;
  bool loaded = uiEngine->LoadSkin(skinName, choice.first, choice.second, choice.colourWord, error);
  // Init loads the skin before it creates the root page, so there may be no page yet. The reload
  // is requested after a failed load too.
  if (uiEngine->pages.count > 0) uiEngine->GetTopPage()->RequestReload();
  if (!loaded) {
    engine.RegistraGPS2(error, true);
    uiEngine->ShowMessageBox(error, skin.applicationName);
  }
  return loaded;
}

int TLumtraApp::ChangeUITheme(const char* theme) {
  {
    TCriticalSectionKDXEntra lock(&uiThemeLock, true);
    uiTheme = theme;
  }
  // The theme is stored before the command is posted, so the reload finds the new value; the inner
  // block has released the lock by then.
  uiEngine->PostCommand(TPDAUIEngineCommand(nullptr, MakeCommandString(cmdReloadSkinTheme, nullptr)));
  return 1;
}

// Returns a copy made while the lock is still held, so the caller can use it without locking.
DString TLumtraApp::CurrentUITheme() {
  TCriticalSectionKDXEntra lock(&uiThemeLock, true);
  return uiTheme;
}
