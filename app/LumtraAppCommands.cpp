// The command handler: every command identifier ends here. Some open their screen, some
// act themselves; every other identifier runs in the engine's viewer, and the result
// answers whoever asked.
#include "app/CommandCall.h"
#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Page.h"

namespace {

// With this profile, or routing mode 0, the cycling profile needs no on-road switch first.
constexpr int kStraightLineProfile = 3;
constexpr int kNoHomeText = 202;

bool IsRoutingProfileCommand(int id) {
  return id == cmdRoadProfile || id == cmdCyclingProfile || id == cmdHikingProfile ||
         id == cmdStraightLineProfile;
}

}  // namespace

int32_t TLumtraApp::ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text,
                                   const TCommandParameter& second, const TCommandParameter& third,
                                   TPDAUIEngineElementBox* parentBox, const TCommandParameter& fourth) {
  const TCommandCall call{*this, id, reply, value, text, second, third, parentBox, fourth};
  int32_t result = 0;
  if (RunScreenCommand(call, result) || RunDirectCommand(call, result)) return result;
  return RunOnEngine(id, reply, value, text);
}

// The routing profiles may change the theme that belongs to the routing mode in force:
// the skin is then loaded again with it.
int32_t TLumtraApp::RunOnEngine(int id, TPDAUIEngineCommand* reply, int value, const DString* text) {
  TConfiguracion& config = engine.config;
  const bool profile = IsRoutingProfileCommand(id);
  const DString themeBefore = profile ? config.themeName.GetValor() : DString();
  if (id == cmdCyclingProfile && config.routingProfile != kStraightLineProfile &&
      config.CurrentRoutingMode() != 0)
    ExecuteCommand(cmdSetModeOnRoad, nullptr, -1);
  TVisor_OrvanePocket* viewer = engine.viewer;
  const char* parameter = text != nullptr ? text->c_str() : nullptr;
  bool result =
      viewer != nullptr && viewer->ExecuteCommand(id, viewer->datos.selectedElement, 0, parameter, value);
  if (profile && config.themeName.GetValor().Strcmp(themeBefore.c_str()) != 0)
    ExecuteCommand(cmdReloadSkinTheme, nullptr, -1);
  if (reply != nullptr) AnswerReply(*reply, result);
  return result ? 1 : 0;
}

// The reply reaches the asker: the top page directly; a page lower down through the page
// above it, at once when that page answers to a name of its own, else when it closes.
void TLumtraApp::AnswerReply(TPDAUIEngineCommand& reply, bool result) {
  reply.result = result ? 1 : 0;
  VectorP<TPDAUIEngineElementPage>& stack = uiEngine->pages;
  TPDAUIEngineElementPage* top = uiEngine->GetTopPage();
  if (top == nullptr) return;
  for (int i = 0; i + 1 < stack.count; i++) {
    if (stack[i] != reply.sender) continue;
    TPDAUIEngineElementPage* above = stack[i + 1];
    if (above->closeCommand.name.Length() > 0) {
      above->OnEvent(reply);
    } else {
      above->closeCommand = reply;
      above->closeCommand.sender = above;
    }
    return;
  }
  top->OnEvent(reply);
}

DString TCommandCall::Text() const {
  return text != nullptr ? *text : DString();
}

void TCommandCall::Answer(bool result) const {
  if (reply == nullptr) return;
  reply->result = result ? 1 : 0;
  if (reply->sender != nullptr) reply->sender->OnEvent(*reply);
}

DString ParameterText(const TCommandParameter& parameter) {
  const DString* text = std::get_if<DString>(&parameter);
  return text != nullptr ? *text : DString();
}

int ParameterNumber(const TCommandParameter& parameter) {
  if (const intptr_t* number = std::get_if<intptr_t>(&parameter)) return static_cast<int>(*number);
  if (const DString* text = std::get_if<DString>(&parameter)) return text->atoi();
  return 0;
}

TPageMessageBox* NewMessageBox(TLumtraApp& app, int kind, const DString& text) {
  TLumtraScreen* screen = app.CreateScreen("TPageMessageBox", {0});
  auto* box = dynamic_cast<TPageMessageBox*>(screen);
  if (box == nullptr) {
    delete screen;
    return nullptr;
  }
  box->kind = kind;
  box->text = text;
  return box;
}

TLumtraScreen* MakeCommandScreen(const TCommandCall& call, const char* className,
                                 const TScreenArguments& arguments, bool copyReply) {
  TLumtraScreen* screen = call.app.CreateScreen(className, arguments);
  if (screen != nullptr && copyReply && call.reply != nullptr) screen->closeCommand = *call.reply;
  return screen;
}

TLumtraScreen* ShowCommandScreen(const TCommandCall& call, TLumtraScreen* screen, TScreenPlace place) {
  if (screen != nullptr)
    call.app.uiEngine->ShowPage(screen, place == TScreenPlace::kParentBox ? call.parentBox : nullptr);
  return screen;
}

TLumtraScreen* OpenCommandScreen(const TCommandCall& call, const char* className,
                                 const TScreenArguments& arguments, TScreenPlace place, bool copyReply) {
  return ShowCommandScreen(call, MakeCommandScreen(call, className, arguments, copyReply), place);
}

void ShowCommandMessage(const TCommandCall& call, TPageMessageBox* box, bool copyReply) {
  if (box == nullptr) return;
  if (copyReply && call.reply != nullptr) box->closeCommand = *call.reply;
  call.app.uiEngine->ShowPage(box, nullptr);
}

bool AskForHomeWhenNone(const TCommandCall& call) {
  if (call.app.engine.GetHomeGeocode() != nullptr) return false;
  TPageMessageBox* box =
      NewMessageBox(call.app, MessageBoxQuestionYesNo, call.app.engine.Get_Idioma_Movingmap(kNoHomeText));
  if (box != nullptr) box->yesCommandId = cmdManageDestinations;
  ShowCommandMessage(call, box, true);
  return true;
}
