#include "uiengine/Engine.h"

#include "uiengine/Pending.h"
#include "uiengine/elements/Page.h"

TPDAUIEngine::TPDAUIEngine()
    : fontManager(),
      keysManager(this),
      shutingDown(false),
      startTick(0),
      paintBufferParameter(-1),
      windowStatus(WindowModeWindowed),
      interfaceSoundsEnabled(true),
      lastPaintTick(0),
      lastTimerTick(0),
      forcedWindowWidth(0),
      forcedWindowHeight(0),
      forcedWindowLeft(-1),
      forcedWindowTop(-1),
      hardwareKeyboard(HardwareKeyboardAutomatic),
      skinCompilingMode(false),
      popupClosedByTap(false),
      pages(5, 5, false),
      elementCounter(0),
      inputLocked(false),
      scrollDragOrigin(0),
      painting(false),
      paintCounter(0),
      imageCache(this),
      downloadManager(this),
      showStylusTrail(false),
      stylusTrail(10, 10),
      postedCommands(10, 10),
      longPressTime(600),
      stylusDown(false),
      stylusMoved(false),
      pressX(0),
      pressY(0),
      pressButton(StylusLeft),
      pressTick(0),
      timerGateTick(0),
      rightButtonReleaseEnabled(true),
      pressAnimationShown(false),
      pressAnimationStartTick(0),
      callbackUserData(nullptr),
      CallbackTranslateText(nullptr),
      CallbackPlaySound(nullptr),
      CallbackSetVolume(nullptr),
      CallbackGetVolume(nullptr),
      CallbackGetMute(nullptr),
      CallbackSetMute(nullptr),
      CallbackLoadSkinTheme(nullptr),
      CallbackWakeUpClick(nullptr),
      CallbackModalLoopQuit(nullptr),
      CallbackShowTextInputPage(nullptr),
      CallbackShowComboBoxPage(nullptr),
      CallbackShowMenuPage(nullptr),
      CallbackSetBrightness(nullptr),
      CallbackGetBrightness(nullptr),
      CallbackCreateUserControl(nullptr),
      CallbackExecuteCommand(nullptr),
      CallbackLockedTap(nullptr),
      CallbackSaveWindowGeometry(nullptr),
      CallbackSaveScreenOrientation(nullptr) {
  TPDAUIEngineSkinSettings::Current = &skin;
}

TPDAUIEngine::~TPDAUIEngine() {
  TPDAUIEngineSkinSettings::Current = nullptr;
}

uint8_t TPDAUIEngine::ShowModal(TPDAUIEngineElementPage*) {
  UIENGINE_PENDING();
}

uint8_t TPDAUIEngine::ShowPage(TPDAUIEngineElementPage*, TPDAUIEngineElementBox*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::ClosePage(TPDAUIEngineElementPage*, bool) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::CloseFinishedPages() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::CloseAllPagesToRoot() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnPageLoaded(TPDAUIEngineElementPage*) {}

void TPDAUIEngine::Quit() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::Abort() {
  UIENGINE_PENDING();
}

int TPDAUIEngine::HideSplash() {
  return 0;
}

uint32_t TPDAUIEngine::GetTickCount() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::StartTimer(TPDAUIEngineElement*, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnTimer() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::StopTimer(TPDAUIEngineElement*, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::GetSoundVolume() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::SetSoundVolume(int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::GetSoundMute() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::SetSoundMute(bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::PlaySound(const DString&, bool, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::RegisterNativeMessage(int, DString, TPDAUIEngineElementPage*) {}

void TPDAUIEngine::UnregisterNativeMessage(int, TPDAUIEngineElementPage*) {}

void TPDAUIEngine::ShowTextInputPage(TPDAUIEngineElementTextBox*, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::HideTextInputPage(TPDAUIEngineElementTextBox*) {}

void TPDAUIEngine::ShowComboBoxPage(TPDAUIEngineElementComboBox*, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::ShowMenuPage(TPDAUIEngineElementMenu*, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::InputMethodProcessChar(int, int, bool*) {
  return 0;
}

bool TPDAUIEngine::CalibrateTouchScreen() {
  return false;
}

bool TPDAUIEngine::CanCalibrateTouchScreen() {
  return false;
}

bool TPDAUIEngine::SetScreenOrientation(int&, int&) {
  return false;
}

bool TPDAUIEngine::SaveScreenOrientation(int&, int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::SaveScreenshot(const DString&) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::GetBrightness() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::SetBrightness(int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::SetScale(float) {}

void TPDAUIEngine::SaveWindowGeometry() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::RegisterClockCallback() {}

bool TPDAUIEngine::AddFont(const DString&) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::PrepareFont(TPDAUIEngineFontDescriptor&, TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

TSizeIG TPDAUIEngine::MeasureText(TPDAUIEngineFontDescriptor&, const DString&, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::FitFontSize(TPDAUIEngineFontDescriptor&, const DString&, const TRectIG&, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::DrawText(IDC&, TPDAUIEngineFontDescriptor&, TColorIG, const TColorIG*, const DString&,
                           TRectIG&, int, int) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::GetTextHeight(TPDAUIEngineFontDescriptor&, const DString&, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::UnloadFonts() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::InstallTextCallbacks(bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::CopyToClipboard(const DString&) {}

DString TPDAUIEngine::GetClipboardText() {
  return DString();
}

DString TPDAUIEngine::TranslateText(DString) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::TranslateTextInPlace(DString&, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnMouseDown(int, int, int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnMouseMove(int, int, int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnMouseUp(int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnDoubleClick(int, int, double) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnMouseWheel(int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngine::OnResize(int, int, int, int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::OnKeyDown(int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::OnKeyChar(int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::OnKeyUp(int) {
  UIENGINE_PENDING();
}

int TPDAUIEngine::GetDebugMemoryUsed() {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::IsOpenGlRequired() {
  UIENGINE_PENDING();
}

bool TPDAUIEngine::SetCpu100Mode(bool) {
  return false;
}

int TPDAUIEngine::PostCommand(const TPDAUIEngineCommand&) {
  UIENGINE_PENDING();
}

TPDAUIEngineElementPage* TPDAUIEngine::GetTopPage() {
  UIENGINE_PENDING();
}

bool RectContainsPoint(const TRectIG& rect, const TPointIG& point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}
