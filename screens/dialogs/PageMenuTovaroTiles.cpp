// The icon menu's grid: the page of tiles of the shown level, the next-page tile, the
// title with the page number and the bar below.
#include "app/LumtraApp.h"
#include "app/MenuEntries.h"
#include "platform/engine/Comandas.h"
#include "screens/dialogs/PageMenuTovaro.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"

namespace {

// Limits how deep the title follows the levels: with 8 titles the sixth is shown.
constexpr int kShownTitles = 6;

}  // namespace

void TPageMenuTovaro::ShowCommands(TVectorComandas* list, TItemComanda* selected) {
  if (boxMenuItems == nullptr || list == nullptr) return;
  // The focus may be on a tile that RemoveAllChildren is about to take away, so it is dropped
  // first.
  SetFocus(nullptr, false);
  commandRan = false;
  const int c = tilesPerPage;
  const int n = list->Count();
  pageCount = MenuPageCount(n, c, TPageMenuTovaro::kMaxPages);
  // Also makes the next-page tile go round: with 3 pages, index 3 becomes 0.
  if (currentPage == -1 || currentPage >= pageCount) currentPage = 0;
  int from = 0, to = n;
  if (pageCount > 1) {
    // Each page gives up one cell to the next-page tile. With 12 cells, 30 commands and 3 pages,
    // the pages start at items 0, 11 and 22, and the last ends at item 29.
    from = currentPage * (c - 1);
    to = from + (currentPage == pageCount - 1 ? c : c - 1);
  }
  if (to > n) to = n;
  boxMenuItems->RemoveAllChildren();
  TPDAUIEngineElement* focusTarget = nullptr;
  for (int i = from; i < to; i++) {
    TItemComanda& item = (*list)[i];
    // A hidden command still uses up its place in the range, so a page can show fewer tiles than
    // it has cells.
    if (item.IsHidden()) continue;
    TPDAUIEngineElement* tile = boxMenuItemTemplate->Clone();
    if (tile == nullptr) continue;
    tile->id = "";
    tile->visible = true;
    const DString icon = MenuIconName(item);
    SetupTile(item.Nombre, icon, MenuImageName(icon, "Checked"), "menuItemClicked", &item, tile);
    boxMenuItems->AddChild(tile, nullptr, nullptr);
    // Compared by address, so the selected item must come from this very list. SetupTile has to
    // run first, as it finds out whether the tile is enabled.
    if (&item == selected && tile->enabled) focusTarget = tile;
  }
  if (pageCount > 1) {
    TPDAUIEngineElement* next = btnMenuItemNextTemplate->Clone();
    if (next != nullptr) {
      next->id = "";
      next->visible = true;
      next->label = engine->TranslateText("{B9}");
      next->onCommand = "showNextPage";
      // Empty boxes push the next-page tile into the last cell: with 12 cells and 8 tiles, 3 boxes
      // are added and the tile comes twelfth.
      while (boxMenuItems->children.count < c - 1)
        boxMenuItems->AddChild(new TPDAUIEngineElementBox(), nullptr, nullptr);
      boxMenuItems->AddChild(next, nullptr, nullptr);
    }
  }
  ShowTitle();
  // One title means a group is open and the bar shows; from the second on, the way back takes its
  // place.
  const bool groupLevel = titles.count < 2;
  boxButtons->visible = groupLevel;
  boxBack->visible = !groupLevel;
  Relayout();
  // Done after Relayout, so that the new tile has its position before it is brought into view.
  // With a mouse no tile gets the focus.
  if (focusTarget != nullptr) {
    if (engine->HasHardwareMouse()) {
      SetFocus(nullptr, false);
    } else {
      SetFocus(focusTarget, false);
      focusTarget->EnsureVisible();
    }
  }
  Invalidate();
}

void TPageMenuTovaro::ShowTitle() {
  DString text;
  const int shown = titles.count < kShownTitles ? titles.count : kShownTitles;
  // The level's name as its tile showed it: translated, without the keyboard menus' marks.
  if (shown > 0) text = MenuEntryLabel(application->engine, titles[shown - 1]);
  // Pages count from 0 inside and from 1 on screen: the first of three reads "1/3".
  if (pageCount > 1) text << " " << (currentPage + 1) << "/" << pageCount << " ";
  lblTitle->label = text;
}

void TPageMenuTovaro::SetupTile(const DString& label, const DString& iconName, const DString& checkedIconName,
                                const char* eventName, TItemComanda* item, TPDAUIEngineElement* tile) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(tile);
  // A tile of another kind is left untouched. The parts looked up below may be missing, so each is
  // tested before use.
  if (box == nullptr) return;
  TPDAUIEngineElement* imageCheck = box->FindElementById("imgImageCheck", false);
  TPDAUIEngineElement* imageUncheck = box->FindElementById("imgImageUncheck", false);
  TPDAUIEngineElement* image = box->FindElementById("imgImage", false);
  TPDAUIEngineElement* text = box->FindElementById("lblLabel", false);
  TOrvaneEngineInterface& facade = application->engine;
  const bool offRoad = facade.config.onRoadMode == 0;
  if (text != nullptr) text->label = MenuEntryLabel(facade, label);
  tile->userValue = reinterpret_cast<intptr_t>(item);
  tile->onCommand = eventName;
  // On road a picture the skin gave the template stays; the icon only fills an empty one.
  if (image != nullptr) {
    if (offRoad) {
      image->imageName = MenuImageName(iconName, "OffRoad");
      image->image = resources.GetImage(image->imageName, false, false);
    }
    // Off road this also serves as the fallback when there is no "OffRoad" picture.
    if (image->image == nullptr) {
      image->imageName = iconName;
      image->image = resources.GetImage(iconName, false, false);
    }
  }
  // Set before the viewer is asked, since its answer may hide or disable the tile.
  tile->visible = true;
  tile->isFocusable = true;
  int32_t checkStyle = 0, checked = 0;
  if (item != nullptr && facade.viewer != nullptr) {
    facade.viewer->GetCommandState(item->id, checkStyle, checked, tile->visible, tile->enabled,
                                   item->parameter.c_str());
    // Inverted only after the viewer has answered; without a viewer the tile shows no tick.
    if (item->invert) checked = checked != 0 ? 0 : 1;
  }
  if (imageCheck == nullptr || imageUncheck == nullptr) return;
  // Commands that are no check box show a mark when on and nothing when off.
  if (checkStyle != 1) {
    imageCheck->visible = checked != 0;
    imageUncheck->visible = false;
    return;
  }
  // One of the two marks is set here for the case that no ticked picture turns up below.
  imageCheck->visible = checked != 0;
  imageUncheck->visible = checked == 0;
  DString checkedName = offRoad ? MenuImageName(checkedIconName, "OffRoad") : checkedIconName;
  TDibIG* checkedIcon = resources.GetImage(checkedName, false, false);
  // Off road the plain ticked picture stands in when the "OffRoad" one is missing.
  if (checkedIcon == nullptr && offRoad) {
    checkedName = checkedIconName;
    checkedIcon = resources.GetImage(checkedName, false, false);
  }
  if (checkedIcon == nullptr || image == nullptr || !image->visible) return;
  // With a ticked picture at hand, the picture itself tells the state: it is swapped when on and
  // kept when off, and both marks go.
  if (checked != 0) {
    image->image = checkedIcon;
    image->imageName = checkedName;
  }
  imageCheck->visible = false;
  imageUncheck->visible = false;
}
