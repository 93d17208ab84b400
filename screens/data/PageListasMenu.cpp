// The lists page's own context-menu builder.
#include "app/ElementLook.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/data/PageListas.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

constexpr float kSeparatorLeft = 22.0f;
constexpr float kSeparatorRight = 8.0f;
const char kIconStrip[] = "toolbar_orva_lm";
constexpr int kIconCell = 16;

bool IsSeparator(const TPDAUIEngineElement* element) {
  return dynamic_cast<const TPDAUIEngineElementSeparator*>(element) != nullptr;
}

TPDAUIEngineResourceCache& ImagesOf(TPDAUIEngineElementMenu& menu) {
  // A menu that is not on a page yet falls back on the engine's cache.
  TPDAUIEngineElementPage* page = menu.GetPage();
  return page != nullptr ? page->resources : menu.engine->imageCache;
}

void AddSeparator(TPDAUIEngineElementMenu& menu) {
  auto* separator = new TPDAUIEngineElementSeparator();
  const float scale = CurrentLayoutScale();
  // Margins are given for scale 1 and cut to whole pixels: at scale 1.5 the left one is 33 and the
  // right one 12.
  separator->margin.left = static_cast<int>(kSeparatorLeft * scale);
  separator->margin.right = static_cast<int>(kSeparatorRight * scale);
  menu.AddChild(separator, nullptr, nullptr);
  separator->foreground[StateNormal] = menu.foreground[StateNormal];
}

DString ItemLabel(TLumtraApp& application, const TItemComanda& entry) {
  DString label = entry.Nombre;
  // The order matters: language ids become text first, so that the ampersand removal and the
  // capital letter work on the translated words.
  application.engine.Sustituye_Id_Idioma(label);
  label.Elimina_Umpersand();
  label.Primera_Letra_Mayusculas();
  return label;
}

TPDAUIEngineElementMenuItem* AddItem(TLumtraApp& application, TPDAUIEngineElementMenu& menu,
                                     TItemComanda& entry, const char* event) {
  auto* item = new TPDAUIEngineElementMenuItem();
  item->label = ItemLabel(application, entry);
  item->onCommand = event;
  // The item keeps the address of the list entry, not a copy, so the list has to outlive the menu.
  // The page's RunCommand gets its command from this pointer.
  item->commandItem = &entry;
  item->userValue = reinterpret_cast<intptr_t>(&entry);
  item->font = menu.font;
  item->showLabel = menu.showImages;
  menu.AddChild(item, nullptr, nullptr);
  CopyLook(*item, menu);
  int32_t cell = IDiconComanda(entry.id, false, false);
  // A cell of -1 means the command has no icon, and the item is left without an image.
  if (cell != -1) item->image = ImagesOf(menu).GetImageCell(kIconStrip, cell, kIconCell, kIconCell, false);
  if (TVisor_OrvanePocket* viewer = application.engine.viewer) {
    int32_t scratch = 0;
    // The engine writes straight into the item's fields. The visible state must be set by now,
    // because HideSurplusSeparators decides by it; without a viewer the item keeps its default
    // states.
    viewer->GetCommandState(entry.id, scratch, item->checked, item->visible, item->enabled, nullptr);
  }
  return item;
}

void AddSubmenu(TLumtraApp& application, TPDAUIEngineElementMenuItem& item, TPDAUIEngineElementMenu& menu,
                TItemComanda& entry, int depth, const char* event) {
  auto* submenu = new TPDAUIEngineElementMenu();
  // A submenu starts hidden, and takes its font and look from the menu above, so deeper levels
  // inherit them in turn.
  submenu->visible = false;
  submenu->font = menu.font;
  item.AddChild(submenu, nullptr, nullptr);
  CopyLook(*submenu, menu);
  // The recursion ends at entries without sub-commands. The depth is only handed down; no branch
  // here depends on it.
  BuildListMenu(application, *submenu, entry.subItems, depth + 1, event);
}

// Among the visible children a separator right after another one goes, and so does one
// that ends the menu; one at the start stays.
void HideSurplusSeparators(TPDAUIEngineElementMenu& menu) {
  TPDAUIEngineElement* lastVisible = nullptr;
  for (int i = 0; i < menu.children.count; i++) {
    TPDAUIEngineElement* child = menu.children[i];
    // Hidden items are passed over, so two separators with only hidden items between them count as
    // neighbours: A, separator, hidden item, separator, B, separator shows as A, separator, B.
    if (!child->visible) continue;
    if (IsSeparator(child) && lastVisible != nullptr && IsSeparator(lastVisible)) {
      child->visible = false;
      continue;
    }
    lastVisible = child;
  }
  // One check is enough, since the loop has already hidden any separator that directly followed
  // this one.
  if (lastVisible != nullptr && IsSeparator(lastVisible)) lastVisible->visible = false;
}

}  // namespace

// Items are appended to what the menu already holds, so the caller empties it first when it reuses
// one.
void BuildListMenu(TLumtraApp& application, TPDAUIEngineElementMenu& menu, TVectorComandas& list, int depth,
                   const char* event) {
  for (int i = 0; i < list.Count(); ++i) {
    TItemComanda& entry = list[i];
    if (entry.id == cmdSeparator) {
      AddSeparator(menu);
      continue;
    }
    TPDAUIEngineElementMenuItem* item = AddItem(application, menu, entry, event);
    if (entry.HasSubItems()) AddSubmenu(application, *item, menu, entry, depth, event);
  }
  // This has to come last, when the engine has settled which items are visible; each submenu got
  // the same pass in its own call.
  HideSurplusSeparators(menu);
}
