// The navigator's application object: it owns the engine library's facade, the UI
// engine's window object, the root and splash pages, answers the engine library's dialog
// requests with screens, and turns command identifiers into actions or engine commands.
// Every screen holds a pointer to it. TLumtraAppWinCE is its device form.
#pragma once

#include <cstdint>
#include <variant>

#include "app/ScreenFactory.h"
#include "base/DString.h"
#include "base/Lock.h"
#include "base/Vector.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/OpenFileNameOrva.h"
#include "platform/win32/Win32Types.h"

class TLumtraScreen;
class TPDAUIEngineCommand;
class TPDAUIEngineElementBox;
class TPDAUIEngineElementComboBox;
class TPDAUIEngineElementMenu;
class TPDAUIEngineElementPage;
class TPDAUIEngineElementTextBox;
class TPDAUIEngineWinCE;
class TPageMessageBox;

// A further parameter of a command: nothing, a number (or a pointer or a window-message
// word) or a text, as each command wants.
using TCommandParameter = std::variant<std::monostate, intptr_t, DString>;

class TLumtraApp {
 public:
  TLumtraApp();
  TLumtraApp(const TLumtraApp&) = delete;
  TLumtraApp& operator=(const TLumtraApp&) = delete;

  // Virtual operations, in slot order.
  virtual ~TLumtraApp();
  virtual bool Init();
  virtual bool InitEngine();
  virtual bool Run();
  virtual int ShowSlowProcess(TMonitorProc* monitor, const char* text, const char* title, bool* cancel,
                              int mode, bool last);
  virtual int ShowMessageBox(const char* text, const char* caption, int flags, int seconds,
                             const TMessageBoxCallbackRecord* callback, const char* replyName,
                             const char* yesCommand, const char* yesParameter, const char* cancelCommand,
                             const char* cancelParameter);
  virtual int ShowProperties(TElementoGPS* element, int mode, TPDAUIEngineCommand* reply);
  // typeFilter: the accepted object types ended by -1 (the engine's), null for any.
  virtual int ShowLists(TElementoGPS* element, int flags, const int32_t* typeFilter, int contextMenuFlags,
                        const char* title);
  virtual int ShowFileOpen(TOpenFileNameOrva& request);
  virtual int ShowInputBox(const DString& title, const DString& prompt, const DString& value, int kind,
                           TPDAUIEngineCommand* reply, bool selectAll);
  virtual int ShowInputBoxForTextBox(const DString& title, const DString& prompt,
                                     TPDAUIEngineElementTextBox* textBox, int kind, bool closeAll);
  virtual int ShowInputText(const DString& title, const DString& prompt, const DString& value, int kind,
                            bool closeAll);
  virtual int AskRadio(const DString& title, const DString& text, const Vector<DString>& options,
                       int selected);
  virtual int ShowInputComboBox(const DString& title, TPDAUIEngineElementComboBox* comboBox);
  virtual int ShowContextMenu(TPDAUIEngineElementMenu* menu);
  virtual int ShowFotoView(const char* imageFile, const char* text, int mode);
  virtual int ShowTextView(const char* text, const char* title, int mode);
  virtual void BuildMenu(TPDAUIEngineElementMenu* menu, TVectorComandas* commands, int depth,
                         const DString& commandText, int value1, int value2, intptr_t data, bool insertFirst);
  virtual void RefreshMenu(TPDAUIEngineElementMenu* menu, bool* changed);
  virtual int AskGeoCode(const char* title, int flags, const char* mapFile);
  // Callers without a value pass -1; a null text is no text.
  virtual int32_t ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text = nullptr,
                                 const TCommandParameter& second = {}, const TCommandParameter& third = {},
                                 TPDAUIEngineElementBox* parentBox = nullptr,
                                 const TCommandParameter& fourth = {});
  virtual bool LoadSkinTheme();
  virtual int ChangeUITheme(const char* theme);
  virtual int UpdateScreenMode();
  virtual void OnModalLoopQuit();
  virtual DString GetSplashImagePath();

  // The engine's message request: as ShowMessageBox, and a box shown without waiting
  // answers the engine with EndMessageBox when it closes.
  int ShowEngineMessageBox(const char* text, const char* caption, int flags, int seconds,
                           const TMessageBoxCallbackRecord* callback);

  // Before the main loop: true when another program takes over and this one must end.
  bool RunUpdater(const DString& commandLineText);
  void InstallSystemFiles();
  bool CheckStartPower(const DString& commandLineText);
  // After the main loop: hands over to the USB-connection program or the system updater.
  void LaunchExitProgram();
  // uiTheme, read under its lock: the engine may set it from its own thread.
  DString CurrentUITheme();

  // Tells every page, bottom first, that the engine's data changed.
  void NotifyDataModified();
  // The map page's 2-second refresh: the engine's screen, day and night colours, alarms,
  // the battery and the engine's timer beat.
  void OnPeriodicTick();
  // Turns the battery level and external power into the low, critical and power commands.
  void CheckBattery();
  // Makes the UI engine call the application: user data and its nineteen callbacks.
  void InstallUIEngineCallbacks();
  // A new screen from the factory, owned by the caller; null (and logged) when no screen
  // of that class is registered.
  TLumtraScreen* CreateScreen(const char* className, const TScreenArguments& arguments);

  const char16_t* commandLine;  // not owned
  TOrvaneEngineInterface engine;
  TPDAUIEngineWinCE* uiEngine;
  TLumtraScreen* mainPage;
  TLumtraScreen* splashPage;
  DString version;
  DString skinFile;
  DString uiTheme;
  DString autoOpenText;
  bool closeNormally;
  bool notifyPowerBack;
  bool fastTick;
  bool onExternalPower;
  bool lowBatteryWarned;
  bool criticalBatteryIssued;
  uint32_t lastLowBatteryWarning;  // UI engine ms
  bool lowBatteryWarningShown;     // the spacing of low-battery warnings starts at the first
  uint32_t lastDayNightCheck;      // UI engine ms
  uint32_t lastBatteryCheck;       // UI engine ms
  HINSTANCE instance;
  HWND mainWindow;
  TScreenFactory screens;
  int savedOrientation = 0;  // the screen's orientation before the program set its own
  TCriticalSectionKDX uiThemeLock;

 private:
  // Shows a screen made by the factory at the top of the stack or inside a box; null
  // when none was made.
  TLumtraScreen* ShowScreen(const char* className, const TScreenArguments& arguments,
                            TPDAUIEngineElementBox* parentBox = nullptr);
  TPageMessageBox* MakeMessageBox(const char* text, const char* caption, int flags, int seconds);
  int RunMessageBox(TPageMessageBox* box, int flags);
  void CloseLoadingPage();
  int ShowModalLoading(TMonitorProc* monitor, const char* text, const char* title, bool* cancel, bool last);
  int32_t RunOnEngine(int id, TPDAUIEngineCommand* reply, int value, const DString* text);
  void AnswerReply(TPDAUIEngineCommand& reply, bool result);
  int ShowSplashProgress(TMonitorProc* monitor, const char* text);
  void CloseScreens(const char* className);
  void ShowPhotoOnMap(const char* imageFile, const char* text, int mode);
};

// The engine library's command callback: posts the command as a command string, so that it
// runs on the UI thread. Safe on any thread.
void EjecutaComandaCallback(void* application, int id, const char* parameter);
