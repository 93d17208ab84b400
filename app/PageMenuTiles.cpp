// The main menu's levels as tiles (paged, with the next-page tile) or as a plain list,
// with the breadcrumb title and the mode header.
#include <algorithm>
#include <vector>

#include "app/LumtraApp.h"
#include "app/MenuEntries.h"
#include "app/PageMenu.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"

namespace {

// An index bound, not a count of what is shown: the whole menu starts at title 1 and so shows five
// at most, while a menu opened on one command starts at 0 and can show six.
constexpr int kShownTitles = 6;
const char kNextPageIcon[] = "pageMenuIcon-2";
const char kNextPageIconPressed[] = "pageMenuIcon-2Pressed";

}  // namespace

// A separator has no place among tiles.
bool TPageMenu::IsVisible(TItemComanda& item) {
  // Separators are refused before the viewer is asked. Without a viewer any other command counts
  // as visible; with one, the defaults set here are passed by reference for it to overwrite.
  if (item.id == cmdSeparator) return false;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return true;
  int32_t showCheck = 0, checked = 0;
  bool visible = true, enabled = true;
  viewer->GetCommandState(item.id, showCheck, checked, visible, enabled, item.parameter.c_str());
  return visible;
}

// The first level is tiles even with the setting on; a menu opened on one command also starts with
// one level, so its own first level is tiles too.
bool TPageMenu::ShowsList() const {
  return listSubmenus && levels.count > 1;
}

// Rebuilds the whole level. The title and header come after the tiles because both read
// currentPage, and the title also pageCount, which ShowTiles settles.
void TPageMenu::ShowCommands(TVectorComandas* list, TItemComanda* selected) {
  if (boxMenuItems == nullptr || list == nullptr) return;
  // Focus is dropped first because the element holding it may be among the children about to be
  // removed.
  SetFocus(nullptr, false);
  commandRan = false;
  const bool wholeMenu = rootCommand == -1;
  const bool firstLevel = levels.count == 1 && wholeMenu;
  TPDAUIEngineElement* focusTarget = nullptr;
  if (ShowsList())
    ShowList(*list, selected, focusTarget);
  else
    ShowTiles(*list, selected, focusTarget);
  ShowTitle();
  ShowHeader(firstLevel, wholeMenu);
  Relayout();
  // This waits for Relayout, since the new tiles have no place to scroll to before it. Devices
  // with a mouse get no focused tile.
  if (focusTarget != nullptr) {
    if (engine->HasHardwareMouse() || engine->HasHardwareMouseTouchScreen()) {
      SetFocus(nullptr, false);
    } else {
      SetFocus(focusTarget, false);
      focusTarget->EnsureVisible();
    }
  }
  Invalidate();
}

// Copies the template into the container and fills the copy. The id is cleared so that a lookup of
// the template's id cannot find a copy instead. Null means the clone failed, and callers go on
// without that tile.
TPDAUIEngineElement* TPageMenu::AddTile(TPDAUIEngineElementBox* templateBox, TPDAUIEngineElementBox* into,
                                        TItemComanda& item, const DString& iconName) {
  TPDAUIEngineElement* tile = templateBox->Clone();
  if (tile == nullptr) return nullptr;
  tile->id = "";
  tile->visible = true;
  into->AddChild(tile, nullptr, nullptr);
  SetupTile(item.Nombre, iconName, MenuImageName(iconName, "Checked"), "menuItemClicked", &item, tile);
  return tile;
}

// Hide markers are for tiles: a list shows every row.
void TPageMenu::ShowList(TVectorComandas& list, TItemComanda* selected, TPDAUIEngineElement*& focusTarget) {
  boxMenuItemMainTemplate->visible = false;
  boxMenuItems->visible = false;
  boxSubMenuItems->visible = true;
  boxSubMenuItems->RemoveAllChildren();
  TPDAUIEngineElement* first = nullptr;
  for (int i = 0; i < list.Count(); i++) {
    TItemComanda& item = list[i];
    TPDAUIEngineElement* row = AddTile(boxSubMenuItemTemplate, boxSubMenuItems, item, item.iconName);
    if (row == nullptr) continue;
    if (first == nullptr) first = row;
    // A disabled row never takes the focus, even when selected; the fallback below is the first
    // row if enabled, otherwise the map button.
    if (&item == selected && row->enabled) focusTarget = row;
  }
  if (focusTarget == nullptr) focusTarget = first != nullptr && first->enabled ? first : btnMap;
}

// Works in three steps: count the visible items to get the pages, find the list index at which
// each page starts, then build tiles for the current page's range only. currentPage is kept
// between calls, so showing the same level again stays on its page unless the selected item lies
// on another.
void TPageMenu::ShowTiles(TVectorComandas& list, TItemComanda* selected, TPDAUIEngineElement*& focusTarget) {
  const bool firstLevel = levels.count == 1 && rootCommand == -1;
  // Asked once per item, so that the page count, the selected item's page and the page starts all
  // rest on the same answers.
  std::vector<bool> visible(static_cast<size_t>(list.Count()));
  int n = 0;
  for (int i = 0; i < list.Count(); i++) {
    visible[i] = IsVisible(list[i]);
    if (visible[i]) n++;
  }
  pageCount = MenuPageCount(n, tilesPerPage, TPageMenu::kMaxPages);
  // -1 stands for no page chosen yet; a page number left from a longer level falls back to the
  // first page as well.
  if (currentPage == -1 || currentPage >= pageCount) currentPage = 0;
  // The tile to focus is on the page shown: coming back up to a level, or after a command,
  // shows the page one left it from.
  if (pageCount > 1 && selected != nullptr) {
    // counted is the number of visible items before this one. With 9 tiles per page, 8 are
    // commands, so an item with 8 visible ones before it gives 8 / 8 = 1, the second page.
    for (int i = 0, counted = 0; i < list.Count(); i++) {
      if (&list[i] == selected && visible[i])
        currentPage = std::min(counted / (tilesPerPage - 1), pageCount - 1);
      if (visible[i]) counted++;
    }
  }
  // One tile of every page but the last is the next-page tile.
  std::vector<int> starts;
  // A single page gives up no tile to the next-page tile and takes the list from start to end.
  if (pageCount == 1) {
    starts.push_back(0);
  } else {
    // The starts are list indices, not visible counts. With 4 tiles per page and six items of
    // which only index 1 is not visible, the pages start at 0 and 4, since indices 0, 2 and 3 fill
    // the first.
    for (int i = 0, counted = 0; i < list.Count(); i++) {
      if (!visible[i]) continue;
      if (counted % (tilesPerPage - 1) == 0) starts.push_back(i);
      counted++;
    }
  }
  // A page without a recorded start gets an empty range, and the last recorded one runs to the end
  // of the list.
  const int from = currentPage < static_cast<int>(starts.size()) ? starts[currentPage] : list.Count();
  const int to = currentPage + 1 < static_cast<int>(starts.size()) ? starts[currentPage + 1] : list.Count();
  boxMenuItems->visible = true;
  boxSubMenuItems->visible = false;
  boxMenuItems->RemoveAllChildren();
  for (int i = from; i < to; i++) {
    TItemComanda& item = list[i];
    if (item.IsHidden() || item.id == cmdSeparator) continue;
    // The first item of the whole menu always has the main tile's look.
    TPDAUIEngineElementBox* templateBox =
        i == 0 && firstLevel ? boxMenuItemMainTemplate : boxMenuItemTemplate;
    TPDAUIEngineElement* tile = AddTile(templateBox, boxMenuItems, item, MenuIconName(item));
    if (tile != nullptr && &item == selected && tile->enabled) focusTarget = tile;
  }
  TPDAUIEngineElement* nextPage = nullptr;
  if (currentPage < pageCount - 1) {
    // Empty boxes fill a short page so that the next-page tile keeps the last cell of the grid.
    while (boxMenuItems->children.count < tilesPerPage - 1)
      boxMenuItems->AddChild(new TPDAUIEngineElementBox(), nullptr, nullptr);
    nextPage = boxMenuItemTemplate->Clone();
    if (nextPage != nullptr) {
      nextPage->id = "";
      nextPage->visible = true;
      boxMenuItems->AddChild(nextPage, nullptr, nullptr);
      SetupTile(engine->TranslateText("{B9}"), kNextPageIcon, kNextPageIconPressed, "showNextPage", nullptr,
                nextPage);
    }
  }
  if (focusTarget != nullptr) return;
  // Nothing selected could take the focus: try the first tile, then the next-page tile, then the
  // map button, so the keys have somewhere to start.
  TPDAUIEngineElement* first = boxMenuItems->children.count > 0 ? boxMenuItems->children[0] : nullptr;
  if (first != nullptr && first->enabled)
    focusTarget = first;
  else
    focusTarget = nextPage != nullptr ? nextPage : btnMap;
}

// Joins the titles of the entered levels. For the whole menu title 0 is left out, so "Menu",
// "Tools", "GPS" give "Tools > GPS"; on the second of three tile pages " 2/3 " follows.
void TPageMenu::ShowTitle() {
  DString text;
  const int firstShown = rootCommand != -1 ? 0 : 1;
  for (int i = firstShown; i < kShownTitles && i < titles.count; i++) {
    if (i > firstShown) text << " > ";
    // A copy, because the two calls below change the text in place and titles must stay as stored
    // for the next time.
    DString title = titles[i];
    application->engine.Sustituye_Id_Idioma(title);
    title.Elimina_Umpersand();  // a shortcut mark, as on the tile the title came from
    text << title;
  }
  // A level shown as a list scrolls and has no pages; the page count left from the tiles
  // of a level above would only count that level's pages.
  if (pageCount > 1 && !ShowsList()) text << " " << (currentPage + 1) << "/" << pageCount << " ";
  lblTitle->label = text;
}

// The first level of the whole menu shows the mode header in place of the caption; other levels
// show the caption and always a cancel button.
void TPageMenu::ShowHeader(bool firstLevel, bool wholeMenu) {
  TOrvaneEngineInterface& facade = application->engine;
  if (firstLevel) {
    boxHeader->visible = true;
    // On-road can be chosen only when the engine reports maps for it; the buttons then copy the
    // state of their backgrounds.
    boxHeaderBackgroundOn->enabled = facade.HayMapasRutablesOnRoad();
    boxHeaderBackgroundOff->enabled = true;
    boxCaption->visible = false;
    btnOnRoad->enabled = boxHeaderBackgroundOn->enabled;
    btnOffRoad->enabled = boxHeaderBackgroundOff->enabled;
    btnMap->visible = wholeMenu;
    // A later page of the first level goes back a page, by pointer too.
    btnCancel->visible = currentPage > 0 && !ShowsList();
  } else {
    boxHeader->visible = false;
    btnCancel->visible = true;
    boxCaption->visible = true;
    btnMap->visible = wholeMenu;
    if (!btnMap->visible) boxButtons->pack = AlignEnd;
  }
  const bool onRoad = facade.config.onRoadMode != 0;
  btnOnRoad->pressed = onRoad;
  btnOffRoad->pressed = !onRoad;
  // The background of the mode in force goes last in the header.
  TPDAUIEngineElement* inForce = onRoad ? boxHeaderBackgroundOn : boxHeaderBackgroundOff;
  VectorP<TPDAUIEngineElement>& children = boxHeader->children;
  // Swapping the two pointers keeps both elements in the header. With on-road in force, a header
  // of on, other, off becomes off, other, on, and a repeated call finds nothing to swap.
  if (children.count >= 3 && children.slots[0] == inForce) std::swap(children.slots[0], children.slots[2]);
}

// Writes the tile's content and then lets the command's state override it. An element that is not
// a box is left untouched, and parts the template lacks are skipped.
void TPageMenu::SetupTile(const DString& label, const DString& iconName, const DString& checkedIconName,
                          const char* eventName, TItemComanda* item, TPDAUIEngineElement* tile) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(tile);
  if (box == nullptr) return;
  TPDAUIEngineElement* imageCheck = box->FindElementById("imgImageCheck", false);
  TPDAUIEngineElement* imageUncheck = box->FindElementById("imgImageUncheck", false);
  TPDAUIEngineElement* image = box->FindElementById("imgImage", false);
  TPDAUIEngineElement* text = box->FindElementById("lblLabel", false);
  TOrvaneEngineInterface& facade = application->engine;
  if (text != nullptr) text->label = MenuEntryLabel(facade, label);
  // A raw pointer, so the tile must not be used after its item is gone.
  tile->userValue = reinterpret_cast<intptr_t>(item);
  tile->onCommand = eventName;
  if (image != nullptr) {
    image->imageName = iconName;
    image->image = resources.GetImage(iconName, false, false);
  }
  tile->visible = true;
  tile->isFocusable = true;
  int32_t showCheck = 0, checked = 0;
  // The viewer writes straight into the tile's visible and enabled flags, so it can hide or
  // disable a tile that was just set visible. invert flips only the check state.
  if (item != nullptr && facade.viewer != nullptr) {
    facade.viewer->GetCommandState(item->id, showCheck, checked, tile->visible, tile->enabled,
                                   item->parameter.c_str());
    if (item->invert) checked = checked != 0 ? 0 : 1;
  }
  if (showCheck != 0) {
    if (imageCheck != nullptr) imageCheck->visible = checked != 0;
    if (imageUncheck != nullptr) imageUncheck->visible = checked == 0;
    // When a checked picture exists it shows the state by itself, so both marks are hidden;
    // otherwise the marks stay as set above.
    TDibIG* checkedIcon = resources.GetImage(checkedIconName, false, false);
    if (checkedIcon != nullptr && image != nullptr && image->visible && checked != 0) {
      image->image = checkedIcon;
      image->imageName = checkedIconName;
      if (imageCheck != nullptr) imageCheck->visible = false;
      if (imageUncheck != nullptr) imageUncheck->visible = false;
    }
  } else {
    // A command without a check display can still show the check mark, but never the uncheck one.
    if (imageCheck != nullptr) imageCheck->visible = checked != 0;
    if (imageUncheck != nullptr) imageUncheck->visible = false;
  }
  // Runs last so that the 3D mode decides the picture. The name is built from iconName, not from
  // the image's current name, which the checked case may already have replaced.
  if (item != nullptr && item->id == cmd3DView && image != nullptr) {
    const int mode = facade.Get3DMode();
    if (mode == 1 || mode == 2) {
      image->imageName = MenuImageName(iconName, mode == 1 ? "Checked" : "Checked2");
      image->image = resources.GetImage(image->imageName, false, false);
    }
  }
}
