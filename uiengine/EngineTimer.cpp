// The engine's tick: finished pages, element timers, long presses, timed key definitions
// and the commands posted from other threads.
#include <algorithm>
#include <cstring>
#include <vector>

#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

const char kDownloadEndCommand[] = "PDAUIEngineDownloadManager.GetBitmapAsyncEndInUIThread";
// Ticks closer than this to the previous one are skipped, so painting may tick freely.
const uint32_t kTickGateMs = 10;
const uint32_t kPressAnimationDelayMs = 250;

int IndexOfTimer(TPDAUIEngineElementPage* page, int32_t id) {
  for (int i = 0; i < page->timers.count; i++)
    if (page->timers[i] == id) return i;
  return -1;
}

// A scrolling box or list whose bar is dragging its content does not open a context menu.
bool IsScrollingContent(TPDAUIEngineElement* element) {
  if (auto* list = dynamic_cast<TPDAUIEngineElementListBox*>(element))
    return list->scrollBar.dragging || list->scrollBar.pressStoppedMotion;
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
  if (box == nullptr || box->layout != LayoutVerticalScroll || box->scrollBar == nullptr) return false;
  TPDAUIEngineElementVScrollBar* bar = box->scrollBar;
  return bar->visible && (bar->dragging || bar->pressStoppedMotion);
}

}  // namespace

void TPDAUIEngine::StartTimer(TPDAUIEngineElement* element, int) {
  TPDAUIEngineElementPage* page = element->GetPage();
  if (page == nullptr || IndexOfTimer(page, element->numericId) >= 0) return;
  element->timerRunning = true;
  element->timerStartTick = GetTickCount();
  element->timerLastFire = element->timerStartTick;
  page->timers.Inserta(&element->numericId);
}

void TPDAUIEngine::StopTimer(TPDAUIEngineElement* element, int) {
  TPDAUIEngineElementPage* page = element->GetPage();
  if (page == nullptr) return;
  int index = IndexOfTimer(page, element->numericId);
  if (index < 0) return;
  page->timers.Elimina(index);
  element->timerRunning = false;
  element->timerStartTick = 0;
  element->timerLastFire = 0;
}

void TPDAUIEngine::OnTimer() {
  uint32_t now = GetTickCount();
  if (now - timerGateTick < kTickGateMs) return;
  RunTick(now);
}

void TPDAUIEngine::RequestTick() {}

void TPDAUIEngine::RunTick(uint32_t now) {
  timerGateTick = now;
  CloseFinishedPages();
  lastTimerTick = GetTickCount();
  FireElementTimers();
  DetectLongPress();
  // Timed key definitions only concern keys that are held.
  if (keysManager.pressed.count > 0) keysManager.CheckDefinitions();
  DrainPostedCommands();
}

// Timer handlers may start and stop timers and open or close pages, so the walk goes over
// copies and checks every page and id again before using it.
void TPDAUIEngine::FireElementTimers() {
  std::vector<TPDAUIEngineElementPage*> stack(pages.slots, pages.slots + pages.count);
  for (auto page = stack.rbegin(); page != stack.rend(); ++page) {
    if (!IsOnStack(*page)) continue;
    std::vector<int32_t> ids;
    for (int i = 0; i < (*page)->timers.count; i++) ids.push_back((*page)->timers[i]);
    for (int32_t id : ids) {
      if (!IsOnStack(*page) || (*page)->closed) break;
      if (IndexOfTimer(*page, id) < 0) continue;
      TPDAUIEngineElement* element = (*page)->FindByNumericId(id);
      if (element == nullptr || element->timerInterval == 0) continue;
      if (lastTimerTick - element->timerLastFire <= static_cast<uint32_t>(element->timerInterval)) continue;
      // A handler that runs a modal page keeps ticking underneath; it is not entered again.
      if (std::find(firingTimers.begin(), firingTimers.end(), id) != firingTimers.end()) continue;
      firingTimers.push_back(id);
      element->OnTimer();
      firingTimers.erase(std::find(firingTimers.begin(), firingTimers.end(), id));
      if (IsOnStack(*page) && IndexOfTimer(*page, id) >= 0 && (*page)->FindByNumericId(id) == element)
        element->timerLastFire = lastTimerTick;
    }
  }
}

void TPDAUIEngine::DetectLongPress() {
  uint32_t elapsed = lastTimerTick - pressTick;
  TPDAUIEngineElementPage* top = GetTopPage();
  bool stillPressed =
      stylusDown && !stylusMoved && pressButton == StylusLeft && top != nullptr && !longPressFired;
  if (stillPressed && elapsed > static_cast<uint32_t>(longPressTime)) {
    // One long press per press: the context command must not repeat while the pen rests.
    longPressFired = true;
    pressAnimationShown = false;
    if (TPDAUIEngineElement* capture = top->captureElement) {
      TRectIG rect = capture->GetScreenRect();
      bool handled = false;
      capture->OnLongPress(pressX - rect.left, pressY - rect.top, &handled);
    }
    Invalidate(0);
  } else if (stillPressed && elapsed > kPressAnimationDelayMs) {
    if (!pressAnimationShown) pressAnimationStartTick = GetTickCount();
    if (top->captureElement != nullptr && OffersContextMenu(top->captureElement)) {
      pressAnimationShown = true;
      Invalidate(0);
    }
  } else if (pressAnimationShown) {
    pressAnimationShown = false;
    Invalidate(0);
  }
}

// Whether the pressed element or one of its ancestors opens a context menu on a long press.
bool TPDAUIEngine::OffersContextMenu(TPDAUIEngineElement* element) {
  if (!contextMenusEnabled) return false;
  VectorP<TPDAUIEngineElement> chain(10, 10, false);
  element->CollectAncestors(chain);
  for (int i = 0; i < chain.count; i++) {
    TPDAUIEngineElement* candidate = chain[i];
    if (IsScrollingContent(candidate)) continue;
    const DString& command = candidate->onContextMenuCommand;
    if (command.Length() > 0 && command.Strcmp("empty") != 0) return true;
  }
  return false;
}

int TPDAUIEngine::PostCommand(const TPDAUIEngineCommand& command) {
  TCriticalSectionKDXEntra lock(&queueLock, true);
  postedCommands.Inserta(&command);
  return 1;
}

// Each command is taken out under the lock and handled without it, so that a thread that
// posts while a long handler (a modal page, say) runs is never blocked by the UI thread.
void TPDAUIEngine::DrainPostedCommands() {
  for (;;) {
    TPDAUIEngineCommand command;
    {
      TCriticalSectionKDXEntra lock(&queueLock, true);
      if (postedCommands.count == 0) return;
      command = postedCommands[0];
      postedCommands.Elimina(0);
    }
    HandlePostedCommand(command);
  }
}

void TPDAUIEngine::HandlePostedCommand(TPDAUIEngineCommand& command) {
  if (command.name.strncmp(kDownloadEndCommand, static_cast<int>(std::strlen(kDownloadEndCommand))) != 0) {
    ExecuteUnhandled(command);
    return;
  }
  // "...(numeric id,ok flag,file name,MIME type)"
  int open = command.name.strchr('(');
  DString arguments = open < 0 ? command.name : command.name.SubString(open + 1);
  int close = arguments.strchr(')');
  if (close >= 0) arguments = arguments.SubString(0, close);
  Vector<DString> parts(4, 4);
  arguments.Separa_En_Palabras(",", parts, -1, true, arguments.GetCodepage());
  if (parts.count <= 3) return;
  downloadManager.OnBitmapDownloaded(parts[0].atoi(), parts[1].Strcmp("1") == 0, parts[2], parts[3]);
}
