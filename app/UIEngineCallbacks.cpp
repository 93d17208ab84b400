// The nineteen callbacks through which the UI engine reaches the application, and the
// engine library's command callback, which turns its commands into command strings.
#include "app/CommandString.h"
#include "app/LumtraApp.h"
#include "app/QuitRequest.h"
#include "app/UserControlFactory.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/TextBox.h"

namespace {

// Reset in app/SettingsCommands.cpp sends the root page an event with this same name.
const char kDataModifiedEvent[] = "orvaEngine_datosModificados";

// The cast holds only for a pointer that was a TLumtraApp* when it became void*, as the one stored
// by InstallUIEngineCallbacks is.
TLumtraApp* App(void* user) {
  return static_cast<TLumtraApp*>(user);
}

// What ExecuteCommandCallback lets through while input is locked; without the lock toggle in this
// list, a command string arriving there could not lift the lock.
bool AllowedWhileLocked(int id) {
  return id == cmdLockedTap || id == cmdToggleDisplayOff || id == cmdToggleScreenLock ||
         id == cmdShowUIEngineStatus;
}

// Nothing is returned, so the translation has to replace the contents of text itself.
void TranslateTextCallback(void* user, DString& text, int) {
  App(user)->engine.Sustituye_Id_Idioma(text);
}

void PlaySoundCallback(void* user, TStringNomFitx& soundFile, int waveType) {
  App(user)->engine.PlaySoundW(soundFile, waveType);
}

void SetSoundVolumeCallback(void* user, int volume) {
  App(user)->engine.SetSoundVolume(volume);
}

int GetSoundVolumeCallback(void* user) {
  return App(user)->engine.GetSoundVolume();
}

bool GetSoundMuteCallback(void* user) {
  return App(user)->engine.GetSoundMute();
}

void SetSoundMuteCallback(void* user, bool mute) {
  App(user)->engine.SetSoundMute(mute);
}

void SkinChangedCallback(void* user, int, int) {
  App(user)->LoadSkinTheme();
}

bool WakeUpCallback(void* user) {
  return App(user)->engine.WakeUpClick();
}

void ModalLoopQuitCallback(void* user) {
  App(user)->OnModalLoopQuit();
}

// The number passed on is 1 for a box that takes number keys only and 0 for any other. The result
// is 1 whatever the input box does.
int ShowTextInputPageCallback(void* user, TPDAUIEngineElementTextBox* textBox, int) {
  App(user)->ShowInputBoxForTextBox(DString(), DString(), textBox, textBox->onlyAcceptKeyCharNumbers ? 1 : 0,
                                    false);
  return 1;
}

int ShowComboBoxPageCallback(void* user, TPDAUIEngineElementComboBox* comboBox, int) {
  App(user)->ShowInputComboBox(DString(), comboBox);
  return 1;
}

int ShowMenuPageCallback(void* user, TPDAUIEngineElementMenu* menu, int, int) {
  App(user)->ShowContextMenu(menu);
  return 1;
}

void SetBrightnessCallback(void* user, int level) {
  App(user)->engine.SetBrightness(level);
}

int GetBrightnessCallback(void* user) {
  return App(user)->engine.GetBrightness();
}

TPDAUIEngineElement* CreateUserControlCallback(void* user, DString& tag) {
  return CreateUserControl(App(user), tag);
}

// Plain texts are matched against the two known events first; a command string is parsed into its
// id and run. replyText goes to the parser and then to the command, which can leave its reply
// there.
void ExecuteCommandCallback(void* user, const DString& command, DString& replyText, int value,
                            bool* handled) {
  TLumtraApp* app = App(user);
  if (!IsCommandString(command)) {
    // The two known events leave *handled as the caller set it; only an unknown text writes false.
    if (command.Strcmp(kDataModifiedEvent) == 0)
      app->NotifyDataModified();
    else if (IsQuitRequest(command))
      app->uiEngine->Quit();
    else
      *handled = false;
    return;
  }
  int id = ParseCommandString(command, replyText);
  // A command stopped by the lock also returns before *handled is written, so the caller's own
  // starting value stands.
  if (app->uiEngine->inputLocked && !AllowedWhileLocked(id)) return;
  app->ExecuteCommand(id, nullptr, value, &replyText);
  *handled = true;
}

// Goes straight to the application, past the lock test above.
void LockedTapCallback(void* user, int, int) {
  App(user)->ExecuteCommand(cmdLockedTap, nullptr, -1);
}

// Mode 1 at 10, 20 with a size of 240 by 320 is stored as "1,10,20,240,320"; whatever reads the
// setting depends on this order.
void SaveWindowGeometryCallback(void* user, int windowMode, int left, int top, int width, int height) {
  DString geometry;
  geometry << windowMode << "," << left << "," << top << "," << width << "," << height;
  App(user)->engine.config.windowGeometry = geometry;
}

// The codes run 1, 2, 4 and skip 3. An angle outside the three cases gives 0, so -90 is not taken
// as 270.
int OrientationCode(int degrees) {
  switch (degrees) {
    case 90:
      return 1;
    case 180:
      return 2;
    case 270:
      return 4;
    default:
      return 0;
  }
}

void SaveScreenOrientationCallback(void* user, int degrees, int) {
  TConfiguracion& config = App(user)->engine.config;
  // Both flags must be set, otherwise the stored orientation stays as it was.
  if (!config.orientationReady || !config.keepOrientation) return;
  config.orientation = OrientationCode(degrees);
}

}  // namespace

// uiEngine must exist by now, since it is dereferenced at once. The engine gets a bare pointer to
// this object, so the application must outlive the last callback.
void TLumtraApp::InstallUIEngineCallbacks() {
  TPDAUIEngine& ui = *uiEngine;
  ui.callbackUserData = this;
  ui.CallbackTranslateText = &TranslateTextCallback;
  ui.CallbackPlaySound = &PlaySoundCallback;
  ui.CallbackSetVolume = &SetSoundVolumeCallback;
  ui.CallbackGetVolume = &GetSoundVolumeCallback;
  ui.CallbackGetMute = &GetSoundMuteCallback;
  ui.CallbackSetMute = &SetSoundMuteCallback;
  ui.CallbackLoadSkinTheme = &SkinChangedCallback;
  ui.CallbackWakeUpClick = &WakeUpCallback;
  ui.CallbackModalLoopQuit = &ModalLoopQuitCallback;
  ui.CallbackShowTextInputPage = &ShowTextInputPageCallback;
  ui.CallbackShowComboBoxPage = &ShowComboBoxPageCallback;
  ui.CallbackShowMenuPage = &ShowMenuPageCallback;
  ui.CallbackSetBrightness = &SetBrightnessCallback;
  ui.CallbackGetBrightness = &GetBrightnessCallback;
  ui.CallbackCreateUserControl = &CreateUserControlCallback;
  ui.CallbackExecuteCommand = &ExecuteCommandCallback;
  ui.CallbackLockedTap = &LockedTapCallback;
  ui.CallbackSaveWindowGeometry = &SaveWindowGeometryCallback;
  ui.CallbackSaveScreenOrientation = &SaveScreenOrientationCallback;
}

// Does not run the command here: it packs id and parameter into one string and posts that to the
// UI engine.
void EjecutaComandaCallback(void* user, int id, const char* parameter) {
  TPDAUIEngineCommand command(nullptr, MakeCommandString(id, parameter));
  App(user)->uiEngine->PostCommand(command);
}
