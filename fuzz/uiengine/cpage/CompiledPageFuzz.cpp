// The compiled-page reader on arbitrary bytes: a page and every element record below it
// read from a memory stream, user controls included. Cut records, unknown tags and
// lying counts must end in a page that is kept or refused, never outside the block.
#include <cstddef>
#include <cstdint>

#include "platform/win32/Clock.h"
#include "uiengine/TestEngine.h"
#include "uiengine/elements/CompiledPage.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/UserControl.h"

namespace {

TPDAUIEngineElement* NewUserControl(void*, DString& tag) {
  auto* control = new TPDAUIEngineElementUserControl();
  control->tag = tag;
  return control;
}

uiengine_test::TestEngine& Engine() {
  static platform::ManualClock clock;
  static uiengine_test::TestEngine engine(clock);
  static bool ready = false;
  if (!ready) {
    // No skin: every image, template and compiled file looked up is missing.
    engine.skinsPath = "\\no skins here";
    engine.CallbackCreateUserControl = &NewUserControl;
    ready = true;
  }
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uiengine_test::TestEngine& engine = Engine();
  engine.messages.clear();
  engine.shutingDown = false;
  CompiledPageBuffer buffer(data, size);
  TPDAUIEngineElementPage page(&engine);
  page.Load(&engine, &page, nullptr, nullptr, &buffer.Stream());
  return 0;
}
