// The on-screen keyboard's layouts text on arbitrary bytes. The first byte picks the skin's
// letter setting (low two bits), landscape (bit 2), the language with letters of its own
// (bit 3) and the initial view (bits 4-5); the rest is the layouts text, and what follows
// its first line feed is the allowed-characters text. Every view is built, filtered, laid
// out and stepped through; nothing may be read or written outside its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32/Clock.h"
#include "uiengine/Command.h"
#include "uiengine/TestEngine.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/KeyboardBox.h"

namespace {

// Views beyond this build more keys than a screen ever shows, and only slow the search.
constexpr size_t kMaxInput = 4096;

uiengine_test::TestEngine& Engine() {
  static platform::ManualClock clock;
  static uiengine_test::TestEngine engine(clock);
  return engine;
}

void Step(TPDAUIEngineElementKeyboardBox* keyboard, const char* name) {
  TPDAUIEngineCommand command(keyboard->capitalKey, name);
  keyboard->OnEvent(command);
}

void Exercise(TPDAUIEngineElementKeyboardBox* keyboard, const std::string& layouts, const std::string& allowed) {
  keyboard->SetAllowedChars(allowed.c_str());
  for (int i = 0; i <= keyboard->views.count; i++) {
    keyboard->ShowView(i);
    keyboard->SetBounds(0, 0, 240, 160);
  }
  keyboard->ShowLettersView();
  keyboard->ShowDigitsView();
  keyboard->ShowSymbolsView();
  Step(keyboard, "changeview");
  Step(keyboard, "capital");
  keyboard->SetLayout(layouts.c_str());
  keyboard->RefreshKeys();
  keyboard->SetAllowedChars("*");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  uiengine_test::TestEngine& engine = Engine();
  uint8_t flags = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.c_str();  // the layouts are a zero-terminated text
  size_t lineEnd = text.find('\n');
  std::string layouts = text.substr(0, lineEnd);
  std::string allowed = lineEnd == std::string::npos ? "*" : text.substr(lineEnd + 1);
  engine.skin.keyboardLayout = flags & 3;
  engine.skin.landscape = (flags & 4) != 0;
  engine.skin.idLang = (flags & 8) != 0 ? 14 : 0;
  engine.keyboardLayouts = layouts.c_str();

  TPDAUIEngineElementPage page(&engine);
  page.Load(&engine, nullptr, nullptr, nullptr, nullptr);
  engine.pages.Inserta(&page);
  auto* keyboard = new TPDAUIEngineElementKeyboardBox();
  const char kViews[] = {'@', '#', '!', 'x'};
  keyboard->initialView = kViews[(flags >> 4) & 3];
  keyboard->width = 240;
  keyboard->height = 160;
  page.AddChild(keyboard, nullptr, nullptr);
  Exercise(keyboard, layouts, allowed);
  page.RemoveAllChildren();
  engine.pages.Vacia(false);
  return 0;
}
