// The engine library's dialog requests: each opens its screen through the factory and
// returns at once, except the waiting message box, the waiting file request and the
// modal slow process, which return the answer.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/FileChooserAnswer.h"
#include "app/LumtraApp.h"
#include "app/PageMain.h"
#include "app/PageMap.h"
#include "app/Screen.h"
#include "platform/engine/DibIGformat.h"
#include "platform/win32/Kernel.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PoiNameSearch.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/TextBox.h"

namespace {

const int kSplashRepaintMs = 100;
// How often the splash's wait looks whether the process has ended between two repaints.
const int kSplashPollMs = 1;
// Photos up to this size in both directions go to the map page's photo box.
const int kLargestMapPhoto = 64;
const int kLongOptionText = 50;
const int kLongOptionCount = 4;
const char kPlaceNameDatabase[] = "Noms de lieux IGN.vmap";

// Sleeps until the next repaint is due or the process has ended, whichever comes first.
void WaitForRepaintOrEnd(TMonitorProc* monitor) {
  const DWORD start = GetTickCount();
  while (!monitor->Finished() && GetTickCount() - start < static_cast<DWORD>(kSplashRepaintMs))
    Sleep(kSplashPollMs);
}

int MessageBoxKindOfFlags(int flags) {
  switch (flags & MessageBoxButtonsMask) {
    case MessageBoxButtonsOk:
      return MessageBoxInformation;
    case MessageBoxButtonsOkCancel:
    case MessageBoxButtonsAbortRetryIgnore:
    case MessageBoxButtonsYesNo:
    case MessageBoxButtonsRetryCancel:
      return MessageBoxQuestionYesNo;
    case MessageBoxButtonsYesNoCancel:
      return MessageBoxQuestionYesNoCancel;
    default:
      return MessageBoxInformation;
  }
}

// Pages keep their skin page name in lower case.
bool IsSplashPage(TPDAUIEngineElementPage* page) {
  DString splash = ScreenPageName("TPageSplash");
  splash.A_Minusculas(false);
  return page->name.Strcmp(splash.c_str()) == 0;
}

}  // namespace

TLumtraScreen* TLumtraApp::ShowScreen(const char* className, const TScreenArguments& arguments,
                                      TPDAUIEngineElementBox* parentBox) {
  TLumtraScreen* screen = CreateScreen(className, arguments);
  if (screen != nullptr) uiEngine->ShowPage(screen, parentBox);
  return screen;
}

// A screen's own message: its answer goes to the screen, never to the engine.
int TLumtraApp::ShowMessageBox(const char* text, const char* caption, int flags, int seconds,
                               const TMessageBoxCallbackRecord* callback, const char* replyName,
                               const char* yesCommand, const char* yesParameter, const char* cancelCommand,
                               const char* cancelParameter) {
  TPageMessageBox* box = MakeMessageBox(text, caption, flags, seconds);
  if (box == nullptr) return MessageBoxAnswerCancel;
  if (callback != nullptr) box->callbackRecord = *callback;
  box->closeCommand.name = replyName;
  box->yesCommand = yesCommand;
  box->yesParameter = yesParameter;
  box->cancelCommand = cancelCommand;
  box->cancelParameter = cancelParameter;
  return RunMessageBox(box, flags);
}

// The engine's message request: a box it does not wait for answers it with EndMessageBox,
// so that only the engine's own open request takes that answer.
int TLumtraApp::ShowEngineMessageBox(const char* text, const char* caption, int flags, int seconds,
                                     const TMessageBoxCallbackRecord* callback) {
  TPageMessageBox* box = MakeMessageBox(text, caption, flags, seconds);
  if (box == nullptr) return MessageBoxAnswerCancel;
  box->reportToEngine = (flags & MessageBoxDoNotWait) != 0;
  if (callback != nullptr) box->callbackRecord = *callback;
  return RunMessageBox(box, flags);
}

TPageMessageBox* TLumtraApp::MakeMessageBox(const char* text, const char* caption, int flags, int seconds) {
  TLumtraScreen* screen = CreateScreen("TPageMessageBox", {seconds});
  auto* box = dynamic_cast<TPageMessageBox*>(screen);
  if (box == nullptr) {
    delete screen;
    return nullptr;
  }
  box->caption = caption;
  box->text = text;
  box->kind = MessageBoxKindOfFlags(flags);
  return box;
}

// Shown modeless without waiting (answer 0), else modal and the answer returned.
int TLumtraApp::RunMessageBox(TPageMessageBox* box, int flags) {
  if (flags & MessageBoxDoNotWait) {
    uiEngine->ShowPage(box, nullptr);
    return 0;
  }
  uiEngine->ShowModal(box);
  int answer = box->answer;
  delete box;
  return answer;
}

int TLumtraApp::ShowProperties(TElementoGPS* element, int mode, TPDAUIEngineCommand* reply) {
  TLumtraScreen* page = CreateScreen("TPageProperties", {element, mode});
  if (page == nullptr) return 0;
  if (reply != nullptr) page->closeCommand.name = reply->name;
  uiEngine->ShowPage(page, nullptr);
  return 0;
}

int TLumtraApp::ShowLists(TElementoGPS* element, int flags, const int32_t* typeFilter, int contextMenuFlags,
                          const char* title) {
  if (element == nullptr) return 0;
  // 0x80 asks for the data tree: 0x10 its mode 1, 0x01 an OK button, 0x04 its third flag.
  if (flags & 0x80) {
    ShowScreen("TPageArbolDeDatos", {element, (flags & 0x10) ? 1 : 2, typeFilter, (flags & 1) != 0,
                                     DString(title), false, contextMenuFlags | 2, (flags & 4) != 0});
  } else {
    ShowScreen("TPageListas", {element, 0, flags});
  }
  return 0;
}

int TLumtraApp::ShowFileOpen(TOpenFileNameOrva& request) {
  TLumtraScreen* page = CreateScreen("TPageFileOpen", {&request});
  if (page == nullptr) return 0;
  if (!request.wait) {
    uiEngine->ShowPage(page, nullptr);
    return 0;
  }
  uiEngine->ShowModal(page);
  if (auto* chooser = dynamic_cast<TFileChooserAnswer*>(page)) {
    int result = 0, filterIndex = 0;
    DString path;
    chooser->GetFileChooserAnswer(result, path, filterIndex);
    request.result = static_cast<uint8_t>(result);
    request.path = path;
    request.typeIndex = filterIndex;
  }
  delete page;
  return 0;
}

int TLumtraApp::ShowInputBox(const DString& title, const DString& prompt, const DString& value, int kind,
                             TPDAUIEngineCommand* reply, bool selectAll) {
  TLumtraScreen* page = CreateScreen(
      "TPageInputBox",
      {title, prompt, value, static_cast<TPDAUIEngineElementTextBox*>(nullptr), kind, selectAll, false});
  if (page == nullptr) return 0;
  if (reply != nullptr) page->closeCommand = *reply;
  uiEngine->ShowPage(page, nullptr);
  return 0;
}

int TLumtraApp::ShowInputBoxForTextBox(const DString& title, const DString& prompt,
                                       TPDAUIEngineElementTextBox* textBox, int kind, bool closeAll) {
  ShowScreen("TPageInputBox", {title, prompt, textBox->value, textBox, kind, true, closeAll});
  return 0;
}

int TLumtraApp::ShowInputText(const DString& title, const DString& prompt, const DString& value, int kind,
                              bool closeAll) {
  ShowScreen("TPageInputBox",
             {title, prompt, value, static_cast<TPDAUIEngineElementTextBox*>(nullptr), kind, true, closeAll});
  return 0;
}

int TLumtraApp::AskRadio(const DString& title, const DString& text, const Vector<DString>& options,
                         int selected) {
  const bool longLayout = text.Length() > kLongOptionText || options.count > kLongOptionCount;
  ShowScreen("TPageInputOptionsBox", {title, text, &options, selected, longLayout});
  return 0;
}

int TLumtraApp::ShowInputComboBox(const DString& title, TPDAUIEngineElementComboBox* comboBox) {
  TLumtraScreen* page = CreateScreen("TPageInputComboBox", {title, comboBox});
  if (page == nullptr) return 0;
  page->closeCommand.name = comboBox->onCommand;
  page->closeCommand.sender = comboBox;
  uiEngine->ShowPage(page, nullptr);
  return 0;
}

int TLumtraApp::ShowContextMenu(TPDAUIEngineElementMenu* menu) {
  TLumtraScreen* page = CreateScreen("TPageContextMenu", {menu});
  if (page == nullptr) return 0;
  page->closeCommand.name = menu->onHideCommand;
  uiEngine->ShowPage(page, nullptr);
  return 0;
}

int TLumtraApp::ShowFotoView(const char* imageFile, const char* text, int mode) {
  if (mode == 1) {
    int width = 100, height = 100;
    TDibIGformat::Lee_Cabecera_File(imageFile, width, height);
    if (width > kLargestMapPhoto || std::abs(height) > kLargestMapPhoto) {
      ShowScreen("TPageImageViewer", {DString(imageFile), DString(text)});
    } else {
      ShowPhotoOnMap(imageFile, text, mode);
    }
    return 0;
  }
  CloseScreens("TPageImageViewer");
  ShowPhotoOnMap(imageFile, text, mode);
  return 0;
}

// The map page's photo box shows small photos; without a map page nobody shows them.
void TLumtraApp::ShowPhotoOnMap(const char* imageFile, const char* text, int mode) {
  auto* root = dynamic_cast<TPageMain*>(mainPage);
  auto* map = root != nullptr ? dynamic_cast<TPageMap*>(root->mapPage) : nullptr;
  if (map != nullptr) map->ShowPhotoView(imageFile, text, mode);
}

int TLumtraApp::ShowTextView(const char* text, const char* title, int mode) {
  if (mode == 1)
    ShowScreen("TPageTextViewer", {DString(title), DString(text), false});
  else
    CloseScreens("TPageTextViewer");
  return 0;
}

void TLumtraApp::CloseScreens(const char* className) {
  for (int i = 0; i < uiEngine->pages.count; i++)
    if (TLumtraScreen* screen = AsScreen(uiEngine->pages[i], className)) screen->Close(0);
}

// The flags ask for an address (0x01), a POI (0x02), a location (0x04) or a POI by name
// (0x08), the first found winning; 0x10 shows the place on the map instead of answering the
// engine. The purpose numbers are each search page's own.
int TLumtraApp::AskGeoCode(const char* title, int flags, const char* mapFile) {
  const DString caption(title);
  const DString file(mapFile);
  const bool onMap = (flags & 0x10) != 0;
  if (flags & 0x01) {
    ShowScreen("TPageMenuAddress", {caption, AddressAnswerEngine});
  } else if (flags & 0x02) {
    ShowScreen("TPageMenuPOIS", {caption, onMap ? PoiShowOnMap : PoiAnswerEngine, file, DString()});
  } else if (flags & 0x04) {
    ShowScreen("TPageChooseLocation", {caption, 1, 0});
  } else if (!(flags & 0x08)) {
    if (onMap) ShowScreen("TPageMenuAddress", {caption, AddressShowOnMap});
  } else if (!onMap) {
    ShowScreen("TPageMenuPOISByName", {caption, PoiAnswerEngine, file});
  } else if (file.Strcmp(kPlaceNameDatabase) == 0) {
    ShowScreen("TPageMenuPOISBdNyme", {caption, PoiShowOnMap, file});
  } else {
    ShowScreen("TPageMenuPOISByName", {caption, PoiShowOnMap, file});
  }
  return 0;
}

int TLumtraApp::ShowSlowProcess(TMonitorProc* monitor, const char* text, const char* title, bool* cancel,
                                int mode, bool last) {
  VectorP<TPDAUIEngineElementPage>& stack = uiEngine->pages;
  if (stack.count == 1 && IsSplashPage(stack[0])) return ShowSplashProgress(monitor, text);
  TPDAUIEngineElementPage* top = uiEngine->GetTopPage();
  switch (mode) {
    case 1:
      ShowScreen("TPageLoading", {false, last, monitor, DString(text), DString(title), cancel});
      uiEngine->Invalidate(1);
      return 0;
    case 2:
      if (IsScreen(top, "TPageLoading")) top->OnTimer();
      uiEngine->Invalidate(1);
      return 0;
    case 3:
      CloseLoadingPage();
      uiEngine->Invalidate(1);
      return 0;
    case 0:
      return ShowModalLoading(monitor, text, title, cancel, last);
    default:
      return 0;
  }
}

// A page opened over the loading page meanwhile leaves it below: it closes wherever it is.
void TLumtraApp::CloseLoadingPage() {
  VectorP<TPDAUIEngineElementPage>& stack = uiEngine->pages;
  for (int i = stack.count - 1; i >= 0; i--) {
    if (!IsScreen(stack[i], "TPageLoading") || stack[i]->closed) continue;
    stack[i]->Close(1);
    return;
  }
}

int TLumtraApp::ShowModalLoading(TMonitorProc* monitor, const char* text, const char* title, bool* cancel,
                                 bool last) {
  if (!uiEngine->modalLoops) return 0;
  TLumtraScreen* page =
      CreateScreen("TPageLoading", {true, last, monitor, DString(text), DString(title), cancel});
  if (page == nullptr) return 0;
  int result = uiEngine->ShowModal(page);
  delete page;
  return result;
}

// At start-up the splash page stands alone: it shows the status while the engine works,
// without taking messages.
int TLumtraApp::ShowSplashProgress(TMonitorProc* monitor, const char* text) {
  if (TPDAUIEngineElement* status = uiEngine->pages[0]->FindElementById("lblStatus", false))
    status->label = DString(text);
  while (monitor != nullptr && !monitor->Finished()) {
    WaitForRepaintOrEnd(monitor);
    uiEngine->Invalidate(1);
  }
  return 0;
}
