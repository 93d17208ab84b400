// The command handler's road to the engine library: every identifier the application does
// not act on itself runs in the engine's viewer, and the result answers whoever asked.
#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Page.h"

int32_t TLumtraApp::ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text,
                                   const TCommandParameter&, const TCommandParameter&,
                                   TPDAUIEngineElementBox*, const TCommandParameter&) {
  return RunOnEngine(id, reply, value, text);
}

int32_t TLumtraApp::RunOnEngine(int id, TPDAUIEngineCommand* reply, int value, const DString* text) {
  TVisor_OrvanePocket* viewer = engine.viewer;
  const char* parameter = text != nullptr ? text->c_str() : nullptr;
  bool result =
      viewer != nullptr && viewer->ExecuteCommand(id, viewer->datos.selectedElement, 0, parameter, value);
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
