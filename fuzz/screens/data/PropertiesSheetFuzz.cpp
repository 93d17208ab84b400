// Builds the property sheet on the real skin page for an element whose fields come from
// the input: each field is a kind byte, an editable/readable/options byte and a value text
// up to the next newline. The sheet is built, every row's own event raised once and the
// sheet built again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/FuzzApp.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/data/PageProperties.h"
#include "uiengine/elements/Box.h"

namespace {

const int32_t kKinds[] = {0,  2,  5,  12, 18, 19, 22,  25,  26,  27,  28,  29, 30,
                          32, 33, 34, 36, 40, 42, 100, 101, 104, 105, 106, 7};

using Host = fuzz_support::FuzzApp;

std::vector<TElementoMuestra::Campo> Fields(const uint8_t* data, size_t size) {
  std::vector<TElementoMuestra::Campo> fields;
  size_t at = 0;
  while (at + 2 <= size && fields.size() < 40) {
    TElementoMuestra::Campo f;
    f.id = 4000 + static_cast<int>(fields.size());
    f.name = "F" + std::to_string(fields.size());
    f.kind = kKinds[data[at] % (sizeof kKinds / sizeof kKinds[0])];
    uint8_t flags = data[at + 1];
    f.editable = (flags & 1) != 0;
    f.readable = (flags & 2) == 0;
    f.removable = (flags & 4) != 0;
    if (flags & 8) f.options = {{0, "A", ""}, {1, "B", "\\x\\b.bmp"}};
    at += 2;
    while (at < size && data[at] != '\n') f.text += static_cast<char>(data[at++]);
    ++at;
    f.number = static_cast<double>(f.text.size());
    fields.push_back(f);
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host* host = new Host();
  if (!host->loaded) return 0;
  TLumtraApp& app = *host->app;
  auto* element = new TElementoMuestra("Fuzz", Fields(data, size));
  app.engine.viewer->datos.raiz->AddChild(element);
  auto* sheet = dynamic_cast<TPageProperties*>(
      app.CreateScreen("TPageProperties", {static_cast<TElementoGPS*>(element), 1}));
  app.uiEngine->ShowPage(sheet, nullptr);
  // Each row's own event, on a copy of the list: events rebuild the rows.
  std::vector<std::pair<int, DString>> events;
  for (int i = 0; i < sheet->boxFields->children.count; ++i) {
    auto* row = static_cast<TPDAUIEngineElementBox*>(sheet->boxFields->children[i]);
    for (int j = 0; j < row->children.count; ++j)
      if (auto* box = dynamic_cast<TPDAUIEngineElementBox*>(row->children[j]))
        for (int k = 0; k < box->children.count; ++k)
          events.emplace_back(static_cast<int>(box->children[k]->userValue), box->children[k]->onCommand);
  }
  for (auto& [field, name] : events) {
    if (name.Strcmp("showElement") == 0 || name.Length() == 0) continue;
    TPDAUIEngineCommand command(nullptr, name);
    sheet->OnEvent(command);
  }
  sheet->BuildFields(4000);
  app.uiEngine->Invalidate(1);
  while (app.uiEngine->pages.count > 0 && app.uiEngine->GetTopPage() != sheet) {
    app.uiEngine->GetTopPage()->Close(0);
    app.uiEngine->CloseFinishedPages();
  }
  app.uiEngine->ClosePage(sheet, true);
  app.engine.viewer->datos.raiz->RemoveChild(element);
  return 0;
}
