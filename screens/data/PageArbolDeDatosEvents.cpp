// The data tree's events: loading, selection, expanding and collapsing with a tap, the
// check boxes, the engine's data refreshes, and the answers OK and cancel give.
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DataCommands.h"
#include "screens/data/ElementIcon.h"
#include "screens/data/PageArbolDeDatos.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {

const char kEmptyRootName[] = "***";

}  // namespace

void TPageArbolDeDatos::OnLoad() {
  if (showRootRow && root != nullptr) {
    Row row(root->GetName(), ElementRowIcon(resources, root, true), 0);
    if (row.label.Length() == 0) row.label = kEmptyRootName;
    row.data = reinterpret_cast<intptr_t>(root);
    lstItems->items.Inserta(&row);
  }
  int visible = 0;
  FillChildren(root, visible);
  if (focusToFirstVisibleElementOnLoad) {
    if (lstItems->items.count > 0) {
      SetFocus(lstItems, false);
      lstItems->selectedIndex = 0;
    } else {
      SetFocus(btnCancel, false);
    }
  }
  RaiseCommand("listboxSelectedIndexChanged", 0, 0, false);
}

void TPageArbolDeDatos::OnSelectedIndexChanged() {
  RaiseCommand("refreshPathElementoGPSSeleccionado", 0, 0, false);
  const int selected = lstItems->selectedIndex;
  if (mode == 1) btnOk->enabled = selected != -1;
  if (mode == 2) btnOk->enabled = Accepts(SelectedElement());
  if (mode == 1 || mode == 2) btnOk->Invalidate();
  if (commandButtons) RaiseCommand("showContextMenuAsButtons", 0, 0, false);
}

// A tap on a row opens or closes its node (an unchecked row with a check box is checked
// first, and stays open after that).
void TPageArbolDeDatos::OnElementSelected() {
  const int selected = lstItems->selectedIndex;
  bool checkedByTap = false;
  if (selected >= 0 && selected < lstItems->items.count) {
    const Row& row = lstItems->items[selected];
    if (row.showCheckBox && !row.checked) {
      RaiseCommand("listBoxElementCheckedUnchecked", 0, 0, false);
      checkedByTap = true;
    }
  }
  const int at = lstItems->selectedIndex;
  TElementoGPS* element = SelectedElement();
  if (element == nullptr) return;
  if (lstItems->items[at].spareFlag) {
    // Checking lists the children itself: closing them now would undo what the tap showed.
    if (!checkedByTap) CollapseNode(element);
    lstItems->ScrollToItem(at);
    return;
  }
  int visible = 0;
  FillChildren(element, visible);
  ScrollToChildren(at);
}

void TPageArbolDeDatos::OnCheckedUnchecked() {
  if (checkInProgress) return;
  const int selected = lstItems->selectedIndex;
  if (selected < 0 || selected >= lstItems->items.count) return;
  checkInProgress = true;
  Row& row = lstItems->items[selected];
  row.checked = !row.checked;
  const bool nowChecked = row.checked;
  TElementoGPS* element = SelectedElement();
  bool gone = false;
  if (element != nullptr) {
    if (nowChecked)
      element->Activate();
    else
      gone = element->Deactivate();
  }
  if (gone) {
    // The element and its rows are no more: the refresh below lists what is left.
    if (lstItems->items.count > 0) {
      lstItems->selectedIndex = 0;
      lstItems->ScrollToItem(0);
    }
  } else {
    CollapseNode(element);
    RefreshChecks();
    if (nowChecked) {
      RaiseCommand("listBoxElementSelected", 0, 0, false);
      if (filterText.Length() > 0) {
        filterText = "";
        ShowNotice("{H313}");
      }
    }
  }
  lstItems->Invalidate();
  checkInProgress = false;
  RaiseCommand("orvaEngine_datosModificados", 0, 0, false);
}

void TPageArbolDeDatos::OnDataModified() {
  if (checkInProgress) return;
  Refill();
  RaiseCommand("orvaEngine_cambiadoObjetoSeleccionado", 0, 0, false);
  if (commandButtons) RaiseCommand("listboxSelectedIndexChanged", 0, 0, false);
  Relayout();
}

// The whole tree again from the root, the rows of expanded nodes included.
void TPageArbolDeDatos::Refill() {
  ClearRows();
  lstItems->scrollBar.position = 0;
  int visible = 0;
  FillChildren(root, visible);
}

// No rows but the root's own, when the opener asked for it.
void TPageArbolDeDatos::ClearRows() {
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  if (showRootRow && root != nullptr) {
    Row row(root->GetName(), nullptr, 0);
    row.data = reinterpret_cast<intptr_t>(root);
    lstItems->items.Inserta(&row);
  }
}

void TPageArbolDeDatos::OnSelectedObjectChanged() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  TElementoGPS* selected = viewer != nullptr ? viewer->datos.selectedElement : nullptr;
  int found = -1;
  for (int i = 0; selected != nullptr && i < lstItems->items.count; ++i)
    if (RowElement(i) == selected) found = i;
  if (found >= 0) {
    lstItems->selectedIndex = found;
    lstItems->ScrollToItem(found);
  } else if (lstItems->items.count > 0) {
    lstItems->selectedIndex = 0;
    lstItems->ScrollToItem(0);
  }
  lstItems->Invalidate();
}

void TPageArbolDeDatos::OnOk() {
  TElementoGPS* element = SelectedElement();
  if (element == nullptr || !Accepts(element)) return;
  if (contextMenuFlags & kMenuOkZoom) {
    application->engine.viewer->datos.selectedElement = element;
    application->ExecuteCommand(cmdZoomToIt, nullptr, -1);
    return;
  }
  chosenElement = element;
  application->engine.EndLists(nullptr, 0, element);
  Close(1);
}

void TPageArbolDeDatos::OnCancel() {
  application->engine.EndLists(nullptr, 0, nullptr);
  Close(0);
}
