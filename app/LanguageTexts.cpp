/*
 * Loads the shared language table, then points the engine's translation callback at it; the order
 * keeps a failed load from installing anything.
 */
#include "app/LanguageTexts.h"

#include "platform/engine/Language.h"
#include "uiengine/Engine.h"

bool InstallLanguageTexts(TPDAUIEngine& engine, const std::string& textsFile) {
  DString error;
  if (!TLanguageTexts::Current().Load(textsFile.c_str(), error)) return false;
  engine.CallbackTranslateText = [](void*, DString& text, int) {
    TLanguageTexts::Current().Substitute(text);
  };
  return true;
}
