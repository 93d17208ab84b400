// Menus built from the engine's command vectors: items, separators and submenus that look
// like the menu they go into, with their states asked from the engine, and refreshed in
// place later (the recent-files submenu refilled).
//
// Elements take the theme's colour rules when they are added to a box; a built element
// therefore takes its colours from the (already themed) menu only after it was added, so
// that they are not themed a second time. Its sizes and texts are set before, as the
// element's loading expects them.
#include "app/ElementLook.h"
#include "app/LumtraApp.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

// Items of a menu laid out in a row are squares.
constexpr int kSquareItemsLayout = LayoutHorizontal;
const char kDebugLabel[] = "Debug";
const char kCommandIconPrefix[] = "commonCommand";
const char kCommandIconStrip[] = "toolbar_orva_lm";
constexpr int kCommandIconCell = 16;
const char kCheckBoxIcon[] = "commonCheckBoxSmall";
const char kRecentFileCommand[] = "openRecentFile";
// A submenu's border of this width (a menu's frame) is drawn one pixel wide.
constexpr int kFrameBorderWidth = 6;
constexpr int kSubmenuPaddingLimit = 10;

TColorIG Grey(uint32_t level) {
  return TColorIG(level | level << 8 | level << 16);
}

void AddToMenu(TPDAUIEngineElementMenu* menu, TPDAUIEngineElement* element, bool insertFirst) {
  if (insertFirst)
    menu->InsertChild(element, 0, nullptr, nullptr);
  else
    menu->AddChild(element, nullptr, nullptr);
}

TPDAUIEngineResourceCache& ImagesOf(TPDAUIEngineElementMenu* menu) {
  TPDAUIEngineElementPage* page = menu->GetPage();
  return page != nullptr ? page->resources : menu->engine->imageCache;
}

void CopyPaddings(TPDAUIEngineElement& to, const TPDAUIEngineElement& from) {
  to.padding.left = from.padding.left;
  to.padding.top = from.padding.top;
  to.padding.right = from.padding.right;
  to.padding.bottom = from.padding.bottom;
}

// A new item of the menu, not yet added: the menu's font size and, in a row, square.
TPDAUIEngineElementMenuItem* NewItem(const TPDAUIEngineElementMenu& menu, const DString& label,
                                     const DString& command) {
  auto* item = new TPDAUIEngineElementMenuItem();
  item->label = label;
  item->onCommand = command;
  item->imageScale = 1.0f;
  item->font.size = menu.font.size;
  if (menu.layout == kSquareItemsLayout) {
    item->minimumWidth = item->minimumHeight = menu.minimumHeight;
    item->maximumWidth = item->maximumHeight = menu.maximumHeight;
  }
  return item;
}

// An item shows the menu's own background when it is neither pressed, focused nor hovered.
void StyleItem(TPDAUIEngineElementMenuItem& item, const TPDAUIEngineElementMenu& menu) {
  for (int state = 0; state < kVisualStateCount; state++) {
    item.foreground[state] = menu.foreground[state];
    item.background[state] = menu.background[state];
    if (state != StateDisabled) item.border[state] = menu.border[state];
  }
  item.background[StateNormal].kind = BackgroundNone;
  item.background[StateDisabled].kind = BackgroundNone;
}

void StyleSubmenu(TPDAUIEngineElementMenu& submenu, const TPDAUIEngineElementMenu& menu) {
  CopyLook(submenu, menu);
  for (TPDAUIEngineBorder& border : submenu.border)
    if (border.width == kFrameBorderWidth) border.width = 1;
  if (submenu.padding.left < kSubmenuPaddingLimit) CopyPaddings(submenu, menu);
}

void StyleDebugSubmenu(TPDAUIEngineElementMenu& submenu) {
  const uint32_t levels[kVisualStateCount] = {125, 255, 100, 50, 150};  // by visual state
  for (int state = 0; state < kVisualStateCount; state++) {
    submenu.background[state].kind = BackgroundColor;
    submenu.background[state].color = Grey(levels[state]);
    submenu.border[state].style = BorderSolid;
    submenu.border[state].width = 1;
    submenu.border[state].color = Grey(0);
  }
  submenu.foreground[StateHover] = Grey(255);
  submenu.foreground[StateDisabled] = Grey(200);
}

DString MenuLabel(TOrvaneEngineInterface& engine, const DString& name) {
  DString label = name;
  engine.Sustituye_Id_Idioma(label);
  label.Elimina_Umpersand();
  label.Primera_Letra_Mayusculas();
  return label;
}

void SetIcon(TPDAUIEngineElementMenuItem& item, TPDAUIEngineResourceCache& images,
             const TItemComanda& entry) {
  DString name(kCommandIconPrefix);
  name << entry.id;
  if (entry.iconName.Length() > 0) name = entry.iconName;
  if (TDibIG* icon = images.GetImage(name, false, false)) {
    item.image = icon;
    item.imagePressedName = name;
    item.imagePressedName << "Pressed";
    item.imagePressed = images.GetImage(item.imagePressedName, false, false);
    item.imageDisabledName = name;
    item.imageDisabledName << "Disabled";
    item.imageDisabled = images.GetImage(item.imageDisabledName, false, false);
    return;
  }
  int cell = IDiconComanda(entry.id, false, false);
  if (cell != -1)
    item.image = images.GetImageCell(kCommandIconStrip, cell, kCommandIconCell, kCommandIconCell, false);
  if (item.image == nullptr && entry.id == cmdCheck)
    item.image = images.GetImage(kCheckBoxIcon, false, false);
}

TPDAUIEngineElementMenu* AddSubmenu(TPDAUIEngineElementMenuItem& item, const TPDAUIEngineElementMenu& menu) {
  auto* submenu = new TPDAUIEngineElementMenu();
  submenu->font.size = menu.font.size;
  item.AddChild(submenu, nullptr, nullptr);
  return submenu;
}

// Runs over the visible children: a separator right after another one goes, and so does
// one that ends the menu.
void HideSurplusSeparators(TPDAUIEngineElementMenu& menu) {
  TPDAUIEngineElement* lastVisible = nullptr;
  for (int i = 0; i < menu.children.count; i++) {
    TPDAUIEngineElement* child = menu.children[i];
    if (!child->visible) continue;
    bool separator = dynamic_cast<TPDAUIEngineElementSeparator*>(child) != nullptr;
    if (separator && lastVisible != nullptr &&
        dynamic_cast<TPDAUIEngineElementSeparator*>(lastVisible) != nullptr) {
      child->visible = false;
      continue;
    }
    lastVisible = child;
  }
  if (lastVisible != nullptr && dynamic_cast<TPDAUIEngineElementSeparator*>(lastVisible) != nullptr)
    lastVisible->visible = false;
}

void SetUpItem(TOrvaneEngineInterface& engine, TPDAUIEngineElementMenuItem& item,
               TPDAUIEngineElementMenu& menu, TItemComanda& entry) {
  StyleItem(item, menu);
  // The tool bar's overflow button draws an arrow, not an icon.
  if (item.label.Strcmp(TPDAUIEngineElementMenuItem::kOverflowLabel) != 0)
    SetIcon(item, ImagesOf(&menu), entry);
  item.raiseMultipleCommandsWhenPressed = ComandaRepetitiva(entry.id);
  item.showcheck = menu.showChecks;
  if (entry.id == cmdRecentFiles) {
    TPDAUIEngineElementMenu* recent = AddSubmenu(item, menu);
    CopyLook(*recent, menu);
    CopyPaddings(*recent, menu);
  }
  int32_t scratch = 0;
  if (engine.viewer != nullptr)
    engine.viewer->GetCommandState(entry.id, scratch, item.checked, item.visible, item.enabled, nullptr);
}

void RefreshMenuItem(TOrvaneEngineInterface& engine, TPDAUIEngineElementMenuItem& item, TItemComanda& entry,
                     bool* changed) {
  if (engine.viewer == nullptr) return;
  const bool wasVisible = item.visible;
  int32_t scratch = 0;
  engine.viewer->GetCommandState(entry.id, scratch, item.checked, item.visible, item.enabled,
                                 entry.parameter.c_str());
  if (item.visible != wasVisible && changed != nullptr) *changed = true;
  if (entry.invert) item.checked = item.checked != 0 ? 0 : 1;
}

// Recent files are no commands: they show unticked.
void FillRecentFiles(TOrvaneEngineInterface& engine, TPDAUIEngineElementMenu& submenu) {
  submenu.RemoveAllChildren();
  TConfigRecent& recent = engine.config.recent;
  recent.ReadRecents();
  for (int i = 0; i < recent.Count(); i++) {
    TStringNomFitx file(recent.GetRecent(i));
    if (!platform::IsDevicePath(file.c_str())) continue;  // not opened: the settings are data
    DString name("&");
    name << (i + 1) << " " << file.nom_fitx_ext();
    DString command(kRecentFileCommand);
    command << i;
    TPDAUIEngineElementMenuItem* item = NewItem(submenu, MenuLabel(engine, name), command);
    item->checked = 0;
    submenu.AddChild(item, nullptr, nullptr);
    StyleItem(*item, submenu);
  }
}

void ShowViewModePressedIcon(TOrvaneEngineInterface& engine, TPDAUIEngineElementMenuItem& item,
                             TPDAUIEngineResourceCache& images) {
  const int mode = engine.Get3DMode();
  if (mode != 1 && mode != 2) return;
  item.imagePressedName = kCommandIconPrefix;
  item.imagePressedName << cmd3DView << (mode == 1 ? "Pressed" : "Pressed2");
  item.imagePressed = images.GetImage(item.imagePressedName, false, false);
}

}  // namespace

void TLumtraApp::BuildMenu(TPDAUIEngineElementMenu* menu, TVectorComandas* commands, int depth,
                           const DString& commandText, int value1, int value2, intptr_t data,
                           bool insertFirst) {
  for (int i = 0; i < commands->Count(); i++) {
    TItemComanda& entry = (*commands)[i];
    if (entry.id == cmdSeparator) {
      auto* separator = new TPDAUIEngineElementSeparator();
      AddToMenu(menu, separator, insertFirst);
      separator->foreground[StateNormal] = menu->foreground[StateNormal];
      continue;
    }
    TPDAUIEngineElementMenuItem* item = NewItem(*menu, MenuLabel(engine, entry.Nombre), commandText);
    item->commandItem = &entry;
    item->userValue1 = value1;
    item->userValue2 = value2;
    item->userValue3 = data;
    AddToMenu(menu, item, insertFirst);
    SetUpItem(engine, *item, *menu, entry);
    if (entry.HasSubItems()) {
      TPDAUIEngineElementMenu* submenu = AddSubmenu(*item, *menu);
      StyleSubmenu(*submenu, *menu);
      if (item->label.Strcmp(kDebugLabel) == 0) StyleDebugSubmenu(*submenu);
      BuildMenu(submenu, &entry.subItems, depth + 1, commandText, 0, 0, 0, insertFirst);
    }
  }
  HideSurplusSeparators(*menu);
}

void TLumtraApp::RefreshMenu(TPDAUIEngineElementMenu* menu, bool* changed) {
  for (int i = 0; i < menu->children.count; i++) {
    auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(menu->children[i]);
    if (item == nullptr) continue;
    TPDAUIEngineElementMenu* submenu = item->GetSubmenu();
    TItemComanda* entry = item->commandItem;
    if (entry == nullptr) {
      if (submenu != nullptr) RefreshMenu(submenu, changed);
      continue;
    }
    RefreshMenuItem(engine, *item, *entry, changed);
    if (entry->id == cmdRecentFiles) {
      if (submenu != nullptr) FillRecentFiles(engine, *submenu);
    } else if (entry->id == cmd3DView) {
      ShowViewModePressedIcon(engine, *item, ImagesOf(menu));
    } else if (submenu != nullptr) {
      RefreshMenu(submenu, changed);
    }
  }
}
