/*
 * Runs the stack of pages that makes up the screen and gives the UI access to fonts, sounds,
 * images and the application's callbacks. ShowPage either hosts a page inside a box or pushes it
 * on the stack, loads it and lays it out; CloseFinishedPages later takes closed pages off from the
 * top, and ClosePage hands the reply to the page beneath. TPageLoadScope counts running loads, and
 * deferred reloads wait until that count is zero. Once shutingDown is set, replies stop and the
 * stack is swept down to the root.
 */
#include "uiengine/Engine.h"

#include <cstring>

#include "platform/engine/DibIGformat.h"
#include "platform/engine/FontIG.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/TickCount.h"
#include "uiengine/elements/Page.h"

namespace {

// The on-screen keyboard's views: alphabetical, QWERTY, AZERTY, numbers, symbols.
const char kDefaultKeyboardLayouts[] =
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ|@QWERTYUIOP ASDFGHJKL ZXCVBNM|@AZERTYUIOP QSDFGHJKLM WXCVBN|"
    "#7894561230-+|!0123456789-.,;=?\xC2\xBF!\"()\\/%$#@_+";

// Rich text asks for inline images by name: the top page's own image first, then the
// engine's shared images.
TDibIG* LookUpRichTextImage(void* user, const CDString& name) {
  auto* engine = static_cast<TPDAUIEngine*>(user);
  DString imageName(name.c_str());
  if (TPDAUIEngineElementPage* top = engine->GetTopPage()) {
    if (TDibIG* image = top->resources.GetImage(imageName, false, false)) return image;
  }
  return engine->imageCache.GetImage(imageName, false, false);
}

// A copy of the top page's font with the size and style the engine library asks for.
bool TopPageFont(TPDAUIEngine* engine, int size, int style, TPDAUIEngineFontDescriptor& font) {
  TPDAUIEngineElementPage* top = engine->GetTopPage();
  if (top == nullptr) return false;
  font = top->font;
  // A size of 0 or less keeps the page's own, but the style replaces it in full: style 0 gives
  // plain text even when the page's font is bold.
  if (size > 0) font.size = size;
  font.bold = (style & FONT_STYLE_BOLD) != 0;
  font.italic = (style & FONT_STYLE_ITALIC) != 0;
  font.underline = (style & FONT_STYLE_UNDERLINE) != 0;
  return true;
}

bool DrawLibraryText(void* user, IDC& dc, const char* text, TRectIG& rect, uint32_t flags, TColorIG color,
                     const TColorIG* background, int size, int style) {
  auto* engine = static_cast<TPDAUIEngine*>(user);
  TPDAUIEngineFontDescriptor font;
  if (!TopPageFont(engine, size, style, font)) return false;
  engine->DrawText(dc, font, color, background, DString(text), rect, static_cast<int>(flags), -1);
  return true;
}

TSizeIG MeasureLibraryText(void* user, const char* text, int size, int style) {
  auto* engine = static_cast<TPDAUIEngine*>(user);
  TPDAUIEngineFontDescriptor font;
  // A width of -1 says that no page was there to lend a font; 0 would look like the width of an
  // empty text.
  if (!TopPageFont(engine, size, style, font)) return TSizeIG(-1, 0);
  return engine->MeasureText(font, DString(text), 0, 0);
}

int PrepareLibraryFont(void*, int, int) {
  return 0;
}

bool BeginsWith(const CDString& text, const char* prefix) {
  return text.strncmp(prefix, static_cast<int>(std::strlen(prefix))) == 0;
}

// The sound file of a sound name: the sounds folder, the name, the skin's extension.
DString SoundFilePath(const DString& folder, const DString& name, const DString& extension) {
  DString file = folder;
  file << "\\" << name;
  int dot = file.strchr_inv('.');
  int slash = file.strchr_inv('\\');
  // Only a dot after the last backslash starts an extension to cut. In C:\skin.v2\click the dot is
  // at 7 and the backslash at 10, so the name stays whole; click.wav loses .wav before the skin's
  // extension is added.
  if (dot > slash) file = file.SubString(0, dot);
  file << "." << extension;
  return file;
}

}  // namespace

TPDAUIEngine::TPDAUIEngine()
    : keysManager(this),
      shutingDown(false),
      startTick(GetTickCountAdv()),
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
      keyboardLayouts(kDefaultKeyboardLayouts),
      skinCompilingMode(false),
      popupClosedByTap(false),
      pages(5, 5, false),
      elementCounter(0),
      inputLocked(false),
      scrollDragOrigin(0),
      painting(false),
      pagesLoading(0),
      reloadsDeferred(false),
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
      longPressFired(false),
      modalLoops(false),
      displayOff(false),
      contextMenusEnabled(true),
      quickRepaint(false),
      inchVersion(false),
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
  // The pointer is shared by the whole program, which assumes one engine at a time; the destructor
  // sets it back to null.
  TPDAUIEngineSkinSettings::Current = &skin;
  // This is the engine's own GetTickCount, which counts from startTick, so it is called only once
  // the members are set.
  lastPaintTick = GetTickCount();
  lastTimerTick = lastPaintTick;
  dc.scaleX = 100.0f;
  dc.scaleY = 100.0f;
  fontManager.imageCallback.userData = this;
  fontManager.imageCallback.function = &LookUpRichTextImage;
}

TPDAUIEngine::~TPDAUIEngine() {
  // The device holds this engine as the callbacks' user pointer, so they are taken off before the
  // engine goes.
  InstallTextCallbacks(false);
  TPDAUIEngineSkinSettings::Current = nullptr;
}

TPDAUIEngineElementPage* TPDAUIEngine::GetTopPage() {
  return pages.count > 0 ? pages[pages.count - 1] : nullptr;
}

int TPDAUIEngine::GetMemoryUsed() {
  return GetDebugMemoryUsed();
}

// Compares addresses and reads nothing from the page, so the pointer need not lead to a live page.
bool TPDAUIEngine::IsOnStack(TPDAUIEngineElementPage* page) {
  for (int i = 0; i < pages.count; i++)
    if (pages.slots[i] == page) return true;
  return false;
}

// The page is still counted when this is asked, on opening and on closing, so a page alone on the
// stack appears and goes without a transition.
bool TPDAUIEngine::TransitionsApply(TPDAUIEngineElementPage* page) {
  return skin.screenPageTransitionsEnabled && pages.count > 1 && page->transition != TransitionNone;
}

uint8_t TPDAUIEngine::ShowPage(TPDAUIEngineElementPage* page, TPDAUIEngineElementBox* parentBox) {
  // Counts as a running load until the return, which holds back deferred reloads and makes
  // ClosePage refuse this page.
  TPageLoadScope loading(this, page);
  if (parentBox != nullptr) {
    // A hosted page belongs to its box and is not put on the stack here, so GetTopPage does not
    // return it.
    parentBox->AddChild(page, nullptr, nullptr);
    TPDAUIEngineCommand load(nullptr, "load");
    page->OnEvent(load);
    page->colspan = 1;
    page->shown = true;
    page->parent = parentBox;
    // A holder whose own show is under way is laid out when that show ends.
    TPDAUIEngineElementPage* holder = parentBox->GetPage();
    if (holder != nullptr && (holder->shown || holder->loading == 0)) holder->Relayout();
    Invalidate(ShownPaintMode());
    return page->result;
  }
  // Pushed before it loads, so whatever asks for the top page during the load, such as text
  // measured for the engine library, gets this one.
  pages.Inserta(page);
  page->Load(this, nullptr, nullptr, nullptr, nullptr);
  if (page->focusToFirstVisibleElementOnLoad) page->FocusNext();
  TPDAUIEngineCommand load(nullptr, "load");
  page->OnEvent(load);
  page->shown = true;
  // The limits are cut before Relayout so that the layout works with them, and the transition
  // starts from the finished layout.
  FitToScreen(page);
  page->Relayout();
  if (TransitionsApply(page)) RunOpenTransition(page);
  Invalidate(ShownPaintMode());
  return page->result;
}

// A shown page is painted at once, unless it was shown while another page loads: a page
// half loaded is not worth a frame, and that load's end paints.
int TPDAUIEngine::ShownPaintMode() const {
  // ShowPage holds a load scope of its own, so a count of 1 is just this page and 2 or more means
  // an outer load.
  return pagesLoading > 1 ? 0 : 1;
}

// A dialog larger than the screen keeps a margin of ten scaled pixels on each side.
void TPDAUIEngine::FitToScreen(TPDAUIEngineElementPage* page) {
  if (page->fullScreen) return;
  int margin = static_cast<int>(skin.scale * 10.0);
  // With scale 1.5 the margin is 15. On a screen width of 800, a page up to 785 wide is left as it
  // is, and one of 790 is put at 15 with a width of 770.
  if (page->maximumWidth + margin > skin.width) {
    page->left = margin;
    page->width = page->minimumWidth = page->maximumWidth = skin.width - 2 * margin;
  }
  if (page->maximumHeight + margin > skin.height) {
    page->top = margin;
    page->height = page->minimumHeight = page->maximumHeight = skin.height - 2 * margin;
  }
}

uint8_t TPDAUIEngine::ShowModal(TPDAUIEngineElementPage* page) {
  TPDAUIEngineElementPage* top = GetTopPage();
  if (top != nullptr && !top->shown) top->Relayout();
  page->modal = true;
  // Taken before the push, so it is the depth of the stack without the modal page.
  int depth = pages.count;
  ShowPage(page, nullptr);
  RunModalLoop(depth);
  if (shutingDown) {
    // The page's creator deletes it after this returns, so it must not stay stacked.
    if (SweepAbove(page) && GetTopPage() == page) RemoveFromStack(page);
    if (CallbackModalLoopQuit != nullptr) CallbackModalLoopQuit(callbackUserData);
  }
  // The page can still be read because a modal page is closed with destroy false.
  return page->result;
}

// Closes the pages above the given one (all but the root when it is null). A modal page
// is only unstacked: the code that opened it deletes it. False when a page refused.
bool TPDAUIEngine::SweepAbove(TPDAUIEngineElementPage* page) {
  // The root is left in place. If the given page is not on the stack, the others are closed all
  // the same and the answer is false.
  while (pages.count > 1) {
    TPDAUIEngineElementPage* top = GetTopPage();
    if (top == page) return true;
    if (!ClosePage(top, !top->modal)) return false;
  }
  return page == nullptr || GetTopPage() == page;
}

bool TPDAUIEngine::ClosePage(TPDAUIEngineElementPage* page, bool destroy) {
  TPDAUIEngineElementPage* top = GetTopPage();
  // Refuses a page in the middle of an event or a load, since deleting it would pull it from under
  // the running code. Only the top page can close, recognised by its id rather than its address.
  if (top == nullptr || page->dispatching || page->loading > 0 || page->id.Strcmp(top->id.c_str()) != 0)
    return false;
  if (TransitionsApply(page)) RunCloseTransition(page);
  // The order matters: off the stack first, so the reply reaches the page beneath; then the reply,
  // whose command is stored in the closing page; and only then the deletion.
  RemoveFromStack(page);
  if (!shutingDown) DeliverCloseCommand(page);
  if (destroy) delete page;
  if (shutingDown) return true;
  if (TPDAUIEngineElementPage* below = GetTopPage()) {
    if (below->NeedsRebuild())
      below->Reload();
    else
      below->Invalidate();
  }
  return true;
}

void TPDAUIEngine::RemoveFromStack(TPDAUIEngineElementPage* page) {
  page->DetachFromPage();
  // Runs downwards so that a removal does not shift the slots still to be checked.
  for (int i = pages.count - 1; i >= 0; i--)
    if (pages.slots[i] == page) pages.Elimina(i);
}

// The closing page's reply goes to the page now on top, and to the application when that
// page leaves it unhandled.
void TPDAUIEngine::DeliverCloseCommand(TPDAUIEngineElementPage* page) {
  TPDAUIEngineCommand& command = page->closeCommand;
  TPDAUIEngineElementPage* top = GetTopPage();
  if (top == nullptr || command.name.Length() == 0) return;
  // Preset to true, so a handler passes the command on to the application only by clearing it.
  command.handled = true;
  if (command.sender == nullptr) command.sender = page;
  command.result = page->result;
  top->OnEvent(command);
  if (!command.handled) ExecuteUnhandled(command);
}

void TPDAUIEngine::ExecuteUnhandled(const TPDAUIEngineCommand& command) {
  if (CallbackExecuteCommand == nullptr) return;
  DString argument;
  bool taken = false;
  CallbackExecuteCommand(callbackUserData, command.name, argument, command.elapsedMs, &taken);
}

int TPDAUIEngine::CloseFinishedPages() {
  // Works from the top, so a closed page under an open one waits. The break matters: a page that
  // refuses stays on top and closed, and the loop would otherwise spin.
  for (TPDAUIEngineElementPage* top = GetTopPage(); top != nullptr && top->closed; top = GetTopPage()) {
    if (!ClosePage(top, !top->modal)) break;
    Invalidate(1);
  }
  if (shutingDown) {
    // A page that is handling an input refuses; the next tick tries again.
    SweepAbove(nullptr);
    Invalidate(0);
  }
  return 0;
}

namespace {

void CollectRequestedReloads(TPDAUIEngineElementPage* page, VectorP<TPDAUIEngineElementPage>& found) {
  if (page->reloadRequested) {
    found.Inserta(page);
    return;  // its reload rebuilds the pages it hosts
  }
  VectorP<TPDAUIEngineElement> descendants(5, 5, false);
  page->CollectDescendants(descendants, false);
  for (int i = 0; i < descendants.count; i++) {
    auto* hosted = dynamic_cast<TPDAUIEngineElementPage*>(descendants[i]);
    if (hosted != nullptr && hosted->reloadRequested) found.Inserta(hosted);
  }
}

}  // namespace

// One at a time, looked up afresh: a reload rebuilds the pages its page hosts. A few rounds
// at most; what is left (a reload that asked for another) waits for the next paint.
void TPDAUIEngine::RunDeferredReloads() {
  // Does nothing while a page loads; the last TPageLoadScope to end asks for a paint if reloads
  // are waiting.
  if (pagesLoading > 0 || !reloadsDeferred) return;
  reloadsDeferred = false;
  constexpr int kMostRounds = 8;
  for (int round = 0; round < kMostRounds; round++) {
    VectorP<TPDAUIEngineElementPage> requested(5, 5, false);
    for (int i = 0; i < pages.count; i++) CollectRequestedReloads(pages[i], requested);
    if (requested.count == 0) return;
    // Cleared before the reload, so a new request made during it is kept for a later round.
    requested[0]->reloadRequested = false;
    requested[0]->Reload();
  }
  // Reached after eight reloads, when requests may be left, so the flag is set again and another
  // paint is asked for.
  reloadsDeferred = true;
  Invalidate(0);
}

// Either pointer may be null. The page must outlive the scope, as the destructor lowers its count.
TPageLoadScope::TPageLoadScope(TPDAUIEngine* engine, TPDAUIEngineElementPage* page)
    : engine_(engine), page_(page) {
  if (engine_ != nullptr) engine_->pagesLoading++;
  if (page_ != nullptr) page_->loading++;
}

TPageLoadScope::~TPageLoadScope() {
  if (page_ != nullptr) page_->loading--;
  // The count drops inside this condition, after the null test and before the comparison. With two
  // nested scopes the inner one takes it from 2 to 1 and returns; the outer one reaches 0 and asks
  // for a paint if reloads wait.
  if (engine_ == nullptr || --engine_->pagesLoading > 0 || !engine_->reloadsDeferred) return;
  engine_->Invalidate(0);
}

void TPDAUIEngine::CloseAllPagesToRoot() {
  // Starts at 1 to spare the root, and skips pages already closed so that Close is not called on
  // them again.
  for (int i = 1; i < pages.count; i++)
    if (!pages[i]->closed) pages[i]->Close(0);
}

void TPDAUIEngine::OnPageLoaded(TPDAUIEngineElementPage*) {}

void TPDAUIEngine::Quit() {
  // A second call does nothing, and neither does a call after Abort, which only sets the flag and
  // leaves the fonts loaded.
  if (shutingDown) return;
  UnloadFonts();
  shutingDown = true;
  Invalidate(0);
}

void TPDAUIEngine::Abort() {
  shutingDown = true;
}

int TPDAUIEngine::HideSplash() {
  return 0;
}

uint32_t TPDAUIEngine::GetTickCount() {
  uint32_t now = GetTickCountAdv();
  // With a start of 5000, a reading of 5600 gives 600. A reading of 4990 gives 0, where the
  // unsigned difference would be 4294967286.
  return now < startTick ? 0 : now - startTick;
}

int TPDAUIEngine::GetSoundVolume() {
  return CallbackGetVolume != nullptr ? CallbackGetVolume(callbackUserData) : 0;
}

void TPDAUIEngine::SetSoundVolume(int volume) {
  if (CallbackSetVolume != nullptr) CallbackSetVolume(callbackUserData, volume);
}

bool TPDAUIEngine::GetSoundMute() {
  return CallbackGetMute != nullptr && CallbackGetMute(callbackUserData);
}

void TPDAUIEngine::SetSoundMute(bool mute) {
  if (CallbackSetMute != nullptr) CallbackSetMute(callbackUserData, mute);
}

void TPDAUIEngine::PlaySound(const DString& name, bool, int parameter) {
  if (name.Length() == 0) return;
  // Names beginning "sound" are the interface's own sounds, which the user can switch off.
  if (BeginsWith(name, "sound") && !interfaceSoundsEnabled) return;
  if (GetSoundMute() || CallbackPlaySound == nullptr) return;
  TStringNomFitx file(SoundFilePath(soundsPath, name, skin.soundExtension));
  CallbackPlaySound(callbackUserData, file, parameter);
}

void TPDAUIEngine::RegisterNativeMessage(int, DString, TPDAUIEngineElementPage*) {}

void TPDAUIEngine::UnregisterNativeMessage(int, TPDAUIEngineElementPage*) {}

void TPDAUIEngine::ShowTextInputPage(TPDAUIEngineElementTextBox* textBox, int value) {
  if (CallbackShowTextInputPage != nullptr) CallbackShowTextInputPage(callbackUserData, textBox, value);
}

void TPDAUIEngine::HideTextInputPage(TPDAUIEngineElementTextBox*) {}

void TPDAUIEngine::ShowComboBoxPage(TPDAUIEngineElementComboBox* comboBox, int value) {
  if (CallbackShowComboBoxPage != nullptr) CallbackShowComboBoxPage(callbackUserData, comboBox, value);
}

void TPDAUIEngine::ShowMenuPage(TPDAUIEngineElementMenu* menu, int x, int y) {
  if (CallbackShowMenuPage != nullptr) CallbackShowMenuPage(callbackUserData, menu, x, y);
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

bool TPDAUIEngine::SaveScreenOrientation(int& degrees, int value) {
  if (CallbackSaveScreenOrientation != nullptr)
    CallbackSaveScreenOrientation(callbackUserData, degrees, value);
  return false;
}

bool TPDAUIEngine::SaveScreenshot(const DString& fileName) {
  // Painted first so that the buffer saved below shows the present state.
  Invalidate(1);
  TDibIGformat picture;
  if (!dc.SavePaintDBuffer(&picture, !IsOpenGlRequired())) return false;
  DString error;
  return picture.Guarda(fileName.c_str(), error);
}

int TPDAUIEngine::GetBrightness() {
  return CallbackGetBrightness != nullptr ? CallbackGetBrightness(callbackUserData) : 0;
}

void TPDAUIEngine::SetBrightness(int level) {
  if (CallbackSetBrightness != nullptr) CallbackSetBrightness(callbackUserData, level);
}

void TPDAUIEngine::SetScale(float) {}

void TPDAUIEngine::SaveWindowGeometry() {
  if (CallbackSaveWindowGeometry == nullptr) return;
  CallbackSaveWindowGeometry(callbackUserData, windowStatus, skin.windowLeft, skin.windowTop, skin.width,
                             skin.height);
}

void TPDAUIEngine::RegisterClockCallback() {}

bool TPDAUIEngine::AddFont(const DString& path) {
  return fontManager.AddFont(path, tempPath);
}

int TPDAUIEngine::PrepareFont(TPDAUIEngineFontDescriptor& font, TPDAUIEngineElement*) {
  return fontManager.PrepareFont(font);
}

TSizeIG TPDAUIEngine::MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text, int maxWidth,
                                  int flags) {
  return fontManager.MeasureText(font, text, maxWidth, flags);
}

int TPDAUIEngine::FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text, const TRectIG& rect,
                              int flags, int maxLines) {
  return fontManager.FitFontSize(font, text, rect, flags, maxLines);
}

int TPDAUIEngine::DrawText(IDC& target, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                           const TColorIG* backgroundColor, const DString& text, TRectIG& rect, int flags,
                           int maxLines) {
  return fontManager.DrawText(target, font, textColor, backgroundColor, text, rect, flags, maxLines);
}

int TPDAUIEngine::GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text, int maxLines,
                                int maxWidth) {
  return fontManager.GetTextHeight(font, text, maxLines, maxWidth);
}

void TPDAUIEngine::UnloadFonts() {
  fontManager.RemoveAllFonts();
}

void TPDAUIEngine::InstallTextCallbacks(bool install) {
  if (!install) {
    dc.ClearFontFunctionCallbacks();
    return;
  }
  // Plain functions cannot reach the engine by themselves, so it goes along as the user pointer,
  // and the drawing and measuring functions cast it back.
  TFontFunctionCallbacks callbacks;
  callbacks.draw = &DrawLibraryText;
  callbacks.measure = &MeasureLibraryText;
  callbacks.prepare = &PrepareLibraryFont;
  callbacks.user = this;
  dc.SetFontFunctionCallbacks(callbacks);
}

void TPDAUIEngine::CopyToClipboard(const DString&) {}

DString TPDAUIEngine::GetClipboardText() {
  return DString();
}

// The text is taken by value, so the caller's string stays unchanged; TranslateTextInPlace lets
// the callback work on the caller's own.
DString TPDAUIEngine::TranslateText(DString text) {
  if (CallbackTranslateText != nullptr) CallbackTranslateText(callbackUserData, text, 1);
  return text;
}

void TPDAUIEngine::TranslateTextInPlace(DString& text, int flag) {
  if (CallbackTranslateText != nullptr) CallbackTranslateText(callbackUserData, text, flag);
}

int TPDAUIEngine::GetDebugMemoryUsed() {
  int total = static_cast<int>(sizeof(*this)) + fontManager.GetMemoryUsed() + imageCache.GetMemoryUsed();
  for (int i = 0; i < pages.count; i++) total += pages[i]->GetMemorySize();
  return total;
}

// Asks the shown pages from the top down, and the first vote other than 0 decides. A full-screen
// page that votes 0 ends the search, since it covers those beneath, and the skin's switch decides.
// A dialog voting 0 over a page voting 1 gives true.
bool TPDAUIEngine::IsOpenGlRequired() {
  for (int i = pages.count - 1; i >= 0; i--) {
    TPDAUIEngineElementPage* page = pages[i];
    if (!page->shown || !page->visible || page->closed) continue;
    int vote = page->RequiresOpenGL();
    if (vote > 0) return true;
    if (vote < 0) return false;
    if (page->fullScreen) break;
  }
  return skin.openGlSwitch != nullptr && *skin.openGlSwitch;
}

bool TPDAUIEngine::SetCpu100Mode(bool) {
  return false;
}

bool TPDAUIEngine::OnKeyDown(int key) {
  return keysManager.OnKeyDown(key);
}

bool TPDAUIEngine::OnKeyChar(int character) {
  return keysManager.OnKeyChar(character);
}

bool TPDAUIEngine::OnKeyUp(int key) {
  return keysManager.OnKeyUp(key);
}

// The left and top edges belong to the rectangle, the right and bottom do not: from 0 to 10, x = 9
// is inside and 10 is outside. Rectangles side by side therefore share no point, and an empty one
// holds none.
bool RectContainsPoint(const TRectIG& rect, const TPointIG& point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}
