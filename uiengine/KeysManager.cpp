#include "uiengine/KeysManager.h"

#include "uiengine/Pending.h"

TPDAUIEngineKeysManager::TPDAUIEngineKeysManager(TPDAUIEngine* owner)
    : engine(owner),
      replacements(10, 10),
      definitions(10, 10),
      pressed(10, 10),
      ctrl(false),
      alt(false),
      shift(false) {}

TPDAUIEngineKeysManager::~TPDAUIEngineKeysManager() {
  engine = nullptr;
}

bool TPDAUIEngineKeysManager::Load(const DString&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineKeysManager::Save(const DString&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineKeysManager::OnKeyDown(int&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineKeysManager::OnKeyChar(int&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineKeysManager::OnKeyUp(int&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineKeysManager::CheckDefinitions() {
  UIENGINE_PENDING();
}

void TPDAUIEngineKeysManager::TranslateKey(int&) {
  UIENGINE_PENDING();
}

TPDAUIEngineKeysManager::TKeyPressed* TPDAUIEngineKeysManager::FindPressed(int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineKeysManager::IsPressed(int) {
  UIENGINE_PENDING();
}
