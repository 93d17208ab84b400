// The UI engine object: owns the skin settings, fonts, keys, drawing context, image
// cache, page stack, stylus state and posted-command queue, and reaches the application
// only through its nineteen callbacks. The platform half is TPDAUIEngineWinCE.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DString.h"
#include "base/Lock.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/IDC.h"
#include "uiengine/Command.h"
#include "uiengine/DownloadManager.h"
#include "uiengine/KeysManager.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Decorations.h"
#include "uiengine/fonts/FontManager.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementBox;
class TPDAUIEngineElementComboBox;
class TPDAUIEngineElementMenu;
class TPDAUIEngineElementPage;
class TPDAUIEngineElementTextBox;
class TStringNomFitx;

// Window modes (windowStatus).
enum TPDAUIEngineWindowMode {
  WindowModeNone = 0,  // before the first mode is applied
  WindowModeWindowed = 1,
  WindowModeWindowedTaskBar = 2,
  WindowModeFullScreen = 3,
  WindowModeHidden = 4,
  WindowModeFullScreenTopmost = 5,
};

// Stylus buttons as the engine numbers them.
enum TPDAUIEngineStylusButton {
  StylusNone = -1,  // a move with no button held
  StylusLeft = 0,
  StylusRight = 1,
  StylusMiddle = 15,
};

// Hardware-keyboard setting.
enum TPDAUIEngineHardwareKeyboard {
  HardwareKeyboardAutomatic = 0,
  HardwareKeyboardNone = 1,
  HardwareKeyboardPresent = 2,
};

class TPDAUIEngine {
 public:
  // Application callbacks; every one receives the callback user data first.
  using TTranslateTextCallback = void (*)(void* user, DString& text, int flag);
  using TPlaySoundCallback = void (*)(void* user, TStringNomFitx& soundFile, int parameter);
  using TSetVolumeCallback = void (*)(void* user, int volume);
  using TGetVolumeCallback = int (*)(void* user);
  using TGetMuteCallback = bool (*)(void* user);
  using TSetMuteCallback = void (*)(void* user, bool mute);
  using TLoadSkinThemeCallback = void (*)(void* user, int, int);
  using TWakeUpClickCallback = bool (*)(void* user);
  using TModalLoopQuitCallback = void (*)(void* user);
  using TShowTextInputPageCallback = int (*)(void* user, TPDAUIEngineElementTextBox* textBox, int);
  using TShowComboBoxPageCallback = int (*)(void* user, TPDAUIEngineElementComboBox* comboBox, int);
  using TShowMenuPageCallback = int (*)(void* user, TPDAUIEngineElementMenu* menu, int x, int y);
  using TSetBrightnessCallback = void (*)(void* user, int level);
  using TGetBrightnessCallback = int (*)(void* user);
  using TCreateUserControlCallback = TPDAUIEngineElement* (*)(void* user, DString& tag);
  using TExecuteCommandCallback = void (*)(void* user, const DString& command, DString& argument,
                                           int parameter, bool* taken);
  using TLockedTapCallback = void (*)(void* user, int x, int y);
  using TSaveWindowGeometryCallback = void (*)(void* user, int windowMode, int left, int top, int width,
                                               int height);
  using TSaveScreenOrientationCallback = void (*)(void* user, int degrees, int);

  // One point of the stylus trail.
  struct TTrailPoint {
    int32_t x;
    int32_t y;
  };

  TPDAUIEngine();
  TPDAUIEngine(const TPDAUIEngine&) = delete;
  TPDAUIEngine& operator=(const TPDAUIEngine&) = delete;

  // Virtual operations, in slot order.
  virtual ~TPDAUIEngine();
  virtual uint8_t ShowModal(TPDAUIEngineElementPage* page);
  virtual uint8_t ShowPage(TPDAUIEngineElementPage* page, TPDAUIEngineElementBox* parentBox);
  virtual bool ClosePage(TPDAUIEngineElementPage* page, bool destroy);
  virtual int CloseFinishedPages();
  virtual void CloseAllPagesToRoot();
  virtual void Paint();
  virtual void OnPageLoaded(TPDAUIEngineElementPage* page);
  virtual int RunModalLoop(int depth) = 0;
  virtual bool ShowMessageBox(const DString& text, const DString& caption) = 0;
  // 0 paints later; 1 and 2 paint before returning.
  virtual void Invalidate(int mode) = 0;
  virtual void InvalidateElement(TPDAUIEngineElement* element) = 0;
  virtual void Quit();
  virtual void Abort();
  virtual int HideSplash();
  // Milliseconds since the engine was created.
  virtual uint32_t GetTickCount();
  virtual void StartTimer(TPDAUIEngineElement* element, int);
  virtual void OnTimer();
  // Asks for a tick as soon as the screen is up to date instead of at the timer's next beat,
  // for a page whose work is due now (here: at the next beat).
  virtual void RequestTick();
  // One tick, not gated by the previous one's time.
  void RunTick(uint32_t now);
  virtual void StopTimer(TPDAUIEngineElement* element, int);
  virtual int GetSoundVolume();
  virtual void SetSoundVolume(int volume);
  virtual bool GetSoundMute();
  virtual void SetSoundMute(bool mute);
  virtual void PlaySound(const DString& name, bool, int parameter);
  virtual void RegisterNativeMessage(int message, DString commandName, TPDAUIEngineElementPage* page);
  virtual void UnregisterNativeMessage(int message, TPDAUIEngineElementPage* page);
  virtual void ShowTextInputPage(TPDAUIEngineElementTextBox* textBox, int);
  virtual void HideTextInputPage(TPDAUIEngineElementTextBox* textBox);
  virtual void ShowComboBoxPage(TPDAUIEngineElementComboBox* comboBox, int);
  virtual void ShowMenuPage(TPDAUIEngineElementMenu* menu, int x, int y);
  virtual bool HasHardwareKeyboard() = 0;
  virtual bool HasHardwareKeyboardMultiplexed() = 0;
  virtual bool HasHardwareMouse() = 0;
  virtual bool HasHardwareMouseTouchScreen() = 0;
  virtual bool HasHardwareMouseTouchScreenDouble() = 0;
  virtual int InputMethodProcessChar(int key, int textBoxFlags, bool* handled);
  virtual bool CalibrateTouchScreen();
  virtual bool CanCalibrateTouchScreen();
  // Codes: 0 = 0 degrees, 1 = 90, 2 = 180, 4 = 270; a negative request means "next".
  virtual bool SetScreenOrientation(int& orientation, int& previous);
  virtual bool SaveScreenOrientation(int& degrees, int);
  virtual bool SaveScreenshot(const DString& fileName);
  virtual int GetBrightness();
  virtual void SetBrightness(int level);
  virtual void SetWindowMode(int mode, bool force) = 0;
  virtual void SetScale(float scale);
  virtual void SaveWindowGeometry();
  virtual void RegisterClockCallback();
  virtual bool AddFont(const DString& path);
  virtual int PrepareFont(TPDAUIEngineFontDescriptor& font, TPDAUIEngineElement* element);
  virtual TSizeIG MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text, int maxWidth, int flags);
  virtual int FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text, const TRectIG& rect,
                          int flags, int maxLines);
  virtual int DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                       const TColorIG* backgroundColor, const DString& text, TRectIG& rect, int flags,
                       int maxLines);
  virtual int GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text, int maxLines,
                            int maxWidth);
  virtual void UnloadFonts();
  virtual void InstallTextCallbacks(bool install);
  virtual void CopyToClipboard(const DString& text);
  virtual DString GetClipboardText();
  virtual DString TranslateText(DString text);
  virtual void TranslateTextInPlace(DString& text, int flag);
  virtual void OnMouseDown(int x, int y, int button, int a, int b);
  virtual void OnMouseMove(int x, int y, int button, int a, int b);
  virtual void OnMouseUp(int x, int y, int button);
  virtual void OnDoubleClick(int x, int y, double elapsedMs);
  virtual void OnMouseWheel(int x, int y, int delta);
  virtual void OnResize(int x, int y, int width, int height);
  virtual bool OnKeyDown(int key);
  virtual bool OnKeyChar(int character);
  virtual bool OnKeyUp(int key);
  virtual int GetDebugMemoryUsed();
  virtual bool IsOpenGlRequired();
  virtual bool SetCpu100Mode(bool on);
  // Callable from any thread.
  virtual int PostCommand(const TPDAUIEngineCommand& command);

  // An unloaded element for a skin tag, owned by the caller; null for an unknown tag.
  TPDAUIEngineElement* CreateElement(const DString& tag);
  // Loads skin.xml (with its fallbacks), themes, style sheets and fonts. skinName comes
  // back as the name actually loaded; errorText holds the message on failure.
  bool LoadSkin(DString& skinName, const DString& theme, const DString& theme2, const DString& variant,
                DString& errorText);
  // The page on top of the stack, or null.
  TPDAUIEngineElementPage* GetTopPage();
  // Bytes held by the engine, its pages, fonts and images (GetDebugMemoryUsed).
  int GetMemoryUsed();
  bool IsOnStack(TPDAUIEngineElementPage* page);
  // Runs the reloads that waited for the page stack to settle, each once; a no-op while a
  // page is loading.
  void RunDeferredReloads();
  // The page transitions, run to their end by ShowPage and ClosePage.
  void RunOpenTransition(TPDAUIEngineElementPage* page);
  void RunCloseTransition(TPDAUIEngineElementPage* page);

  TPDAUIEngineSkinSettings skin;
  TPDAUIEngineFontManager fontManager;
  TPDAUIEngineKeysManager keysManager;
  DString skinsPath;
  DString soundsPath;
  DString tempPath;
  bool shutingDown;
  uint32_t startTick;  // GetTickCountAdv at construction
  int32_t paintBufferParameter;
  int32_t windowStatus;  // TPDAUIEngineWindowMode
  bool interfaceSoundsEnabled;
  uint32_t lastPaintTick;
  uint32_t lastTimerTick;
  int32_t forcedWindowWidth;   // 0 = the real size
  int32_t forcedWindowHeight;  // 0 = the real size
  int32_t forcedWindowLeft;    // -1 = where the system places it
  int32_t forcedWindowTop;     // -1 = where the system places it
  int32_t hardwareKeyboard;    // TPDAUIEngineHardwareKeyboard
  DString keyboardLayouts;     // the on-screen keyboard's views, separated by "|"
  bool skinCompilingMode;
  bool popupClosedByTap;
  VectorP<TPDAUIEngineElementPage> pages;  // not owning; index 0 is the root page
  int32_t elementCounter;
  bool inputLocked;
  int32_t scrollDragOrigin;
  bool painting;
  // Page loads, shows and reloads under way. While any is, a page reload waits (the page
  // keeps its request and reloadsDeferred is set) and a loading page refuses to close, so
  // that a timer, callback or paint in the middle never frees a page a caller still reads.
  int32_t pagesLoading;
  bool reloadsDeferred;
  // How ShowPage invalidates the page it showed (see Invalidate).
  int ShownPaintMode() const;
  IDCdir dc;
  int32_t paintCounter;
  // The page or pop-up of the stack being painted into dc now; null between paints.
  TPDAUIEngineElement* paintLayer = nullptr;
  TPDAUIEngineResourceCache imageCache;  // images whose names hold "common"
  TPDAUIEngineDownloadManager downloadManager;
  bool showStylusTrail;
  Vector<TTrailPoint> stylusTrail;
  TCriticalSectionKDX queueLock;
  Vector<TPDAUIEngineCommand> postedCommands;  // guarded by queueLock
  int32_t longPressTime;
  bool stylusDown;
  bool stylusMoved;  // beyond the tap tolerance
  int32_t pressX;
  int32_t pressY;
  int32_t pressButton;  // TPDAUIEngineStylusButton
  uint32_t pressTick;
  uint32_t timerGateTick;
  bool rightButtonReleaseEnabled;
  bool pressAnimationShown;
  uint32_t pressAnimationStartTick;
  bool longPressFired;                // the current press has had its long press
  std::vector<int32_t> firingTimers;  // numeric ids of elements whose OnTimer is running
  // Set by the application and read back by its screens; the engine itself only honours
  // contextMenusEnabled.
  bool modalLoops;           // ShowModal runs a nested message loop (the window layer does)
  bool displayOff;           // the screen lock has switched the display off
  DString lockText;          // kept from lock to unlock
  bool contextMenusEnabled;  // long presses raise context commands only while set
  bool quickRepaint;         // handed to the map viewer's next repaint
  bool inchVersion;          // started with "/inchversion"
  void* callbackUserData;    // the application object
  TTranslateTextCallback CallbackTranslateText;
  TPlaySoundCallback CallbackPlaySound;
  TSetVolumeCallback CallbackSetVolume;
  TGetVolumeCallback CallbackGetVolume;
  TGetMuteCallback CallbackGetMute;
  TSetMuteCallback CallbackSetMute;
  TLoadSkinThemeCallback CallbackLoadSkinTheme;
  TWakeUpClickCallback CallbackWakeUpClick;
  TModalLoopQuitCallback CallbackModalLoopQuit;
  TShowTextInputPageCallback CallbackShowTextInputPage;
  TShowComboBoxPageCallback CallbackShowComboBoxPage;
  TShowMenuPageCallback CallbackShowMenuPage;
  TSetBrightnessCallback CallbackSetBrightness;
  TGetBrightnessCallback CallbackGetBrightness;
  TCreateUserControlCallback CallbackCreateUserControl;
  TExecuteCommandCallback CallbackExecuteCommand;
  TLockedTapCallback CallbackLockedTap;
  TSaveWindowGeometryCallback CallbackSaveWindowGeometry;
  TSaveScreenOrientationCallback CallbackSaveScreenOrientation;

 private:
  bool TransitionsApply(TPDAUIEngineElementPage* page);
  void FitToScreen(TPDAUIEngineElementPage* page);
  void RemoveFromStack(TPDAUIEngineElementPage* page);
  void DeliverCloseCommand(TPDAUIEngineElementPage* page);
  bool SweepAbove(TPDAUIEngineElementPage* page);
  void FireElementTimers();
  void DetectLongPress();
  bool OffersContextMenu(TPDAUIEngineElement* element);
  void DrainPostedCommands();
  void HandlePostedCommand(TPDAUIEngineCommand& command);
  void ExecuteUnhandled(const TPDAUIEngineCommand& command);
  void AddTrailPoint(int x, int y);
  bool PressLeft(TPDAUIEngineElementPage* page, int x, int y, int a, int b);
  TPDAUIEngineElement* FocusPressed(TPDAUIEngineElementPage* page, TPDAUIEngineElement* hit, int x, int y);
  TPDAUIEngineElement* PressElement(TPDAUIEngineElementPage* page, TPDAUIEngineElement* element, int x, int y,
                                    int a, int b);
  void PressKineticBar(TPDAUIEngineElement* capture, bool fromParent, int x, int y, int a, int b);
  void PressOther(TPDAUIEngineElementPage* page, int x, int y, int button, int a, int b);
  void ReleaseLeft(TPDAUIEngineElementPage* page, int x, int y);
  void ReleaseOther(TPDAUIEngineElementPage* page, int x, int y, int button);
  void ApplyAutomaticScale(int width, int height);
};

// Marks a page load, show or reload under way for its lifetime (see pagesLoading).
class TPageLoadScope {
 public:
  TPageLoadScope(TPDAUIEngine* engine, TPDAUIEngineElementPage* page);
  ~TPageLoadScope();
  TPageLoadScope(const TPageLoadScope&) = delete;
  TPageLoadScope& operator=(const TPageLoadScope&) = delete;

 private:
  TPDAUIEngine* engine_;
  TPDAUIEngineElementPage* page_;
};

// True when left <= x < right and top <= y < bottom.
bool RectContainsPoint(const TRectIG& rect, const TPointIG& point);
