// The data tree's rows: filling a node's children in below it, collapsing, the filter,
// the selected path and the count.
#include <climits>

#include "app/CountFormatter.h"
#include "app/LumtraApp.h"
#include "base/BMString.h"
#include "platform/engine/RelojTierra.h"
#include "platform/engine/ValCampo.h"
#include "screens/data/ElementIcon.h"
#include "screens/data/PageArbolDeDatos.h"
#include "uiengine/Engine.h"

namespace {

const char kEmptyName[] = "****";

bool ShownChecked(const TElementoGPS* e) {
  return (e->flags & (kElementoActivo | kElementoMarcado)) != 0;
}

// The listing the engine is asked for, field by field as the engine reads it.
TParamListado ListingParameters(bool include, int32_t contextMenuFlags) {
  TParamListado params;
  params.reservado[0] = 0;
  params.reservado[1] = 0;
  params.reservado[2] = 0;
  params.conCarpetas = 1;
  params.conAdjuntos = include ? 1 : 0;
  params.porNombre = (contextMenuFlags & 8) != 0 ? 1 : 0;
  params.maximo = -1;
  return params;
}

}  // namespace

TElementoGPS* TPageArbolDeDatos::RowElement(int index) {
  if (lstItems == nullptr || index < 0 || index >= lstItems->items.count) return nullptr;
  // The stored pointer is returned without touching the element, so a row may be asked even if its
  // element is gone; ValidRow checks with the viewer before use.
  return reinterpret_cast<TElementoGPS*>(lstItems->items[index].data);
}

bool TPageArbolDeDatos::ValidRow(int index) {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  TElementoGPS* e = RowElement(index);
  return e != nullptr && viewer != nullptr && viewer->IsKnownElement(e);
}

TElementoGPS* TPageArbolDeDatos::SelectedElement() {
  int selected = lstItems->selectedIndex;
  return ValidRow(selected) ? RowElement(selected) : nullptr;
}

int TPageArbolDeDatos::FindRow(const TElementoGPS* element) {
  for (int i = 0; i < lstItems->items.count; ++i)
    if (RowElement(i) == element) return i;
  return -1;
}

// The trimmed label is also what RefreshPath joins and ReselectPath compares, so the placeholder
// for an empty name becomes part of the path. Visibility is left to FillRows, which applies the
// filter.
TPageArbolDeDatos::Row TPageArbolDeDatos::MakeRow(TElementoGPS* child, int level) {
  Row row;
  row.label = child->GetName();
  row.label.Saca_EspaciosTabs_AntesDespues();
  if (row.label.Length() == 0) row.label = kEmptyName;
  row.image = ElementRowIcon(resources, child, true);
  row.data = reinterpret_cast<intptr_t>(child);
  row.indent = level;
  row.showCheckBox = (mode == 0 || mode == 2) && child->IsActivatable();
  row.checked = ShownChecked(child);
  int32_t field = application->engine.config.dataTreeDescriptionField;
  if (child->tipo == teBaliza && field != 0) {
    TValCampo value;
    child->Retorna_Val_Campo_Global1(field, value, false, true);
    row.description = value.text;
    row.showDescription = value.text.Length() > 0;
  }
  return row;
}

int TPageArbolDeDatos::FillChildren(TElementoGPS* element, int& visibleCount) {
  // A null root (no viewer yet) leaves the tree empty.
  if (element == nullptr) {
    ShowCount();
    return 0;
  }
  TRelojTierra busy(true);
  int added = FillRows(element, FindRow(element), visibleCount);
  // Comes after the fill, since it searches the rows, and before the count, since it may open more
  // nodes. Rows it adds aren't in the returned number.
  ReselectPath();
  ShowCount();
  Relayout();
  Invalidate();
  return added;
}

// Inserts the children depth first, so a node's subtree lies directly below its row with larger
// indents. Take a node at row 2 with children X (expanded, with two plain children) and Y: X goes
// to row 3, the inner call puts its two at 4 and 5 and returns 2, added becomes 3, and Y lands at
// 3 + 3 = 6; the result is 4.
int TPageArbolDeDatos::FillRows(TElementoGPS* element, int row, int& visibleCount) {
  Vector<Row>& items = lstItems->items;
  // The mark sits on the element, not on the row, so a refill from the root opens the node again.
  element->flags |= kElementoExpandido;
  int level = 0;
  int insertAt = items.count;
  if (row >= 0) {
    items[row].spareFlag = true;
    level = items[row].indent + 1;
    insertAt = row + 1;
  }
  VectorP<TElementoGPS> children(0, 32, false);
  TParamListado params = ListingParameters(includeFlag, contextMenuFlags);
  element->GetChildren(children, &params);
  const bool filtering = filterText.Length() > 0;
  DString upperFilter = filterText;
  upperFilter.A_Mayusculas(false);
  BMString pattern(upperFilter.c_str());
  // Everything under a waypoint belongs to it and shows with it.
  const bool keepAll = element->tipo == teBaliza;
  int added = 0;
  for (int i = 0; i < children.count; ++i) {
    TElementoGPS* child = children.slots[i];
    Row made = MakeRow(child, level);
    bool matches = true;
    if (filtering) {
      DString name = child->GetName();
      name.A_Mayusculas(false);
      matches = keepAll || name.search(pattern) >= 0;
      if (child->flags & kElementoActivo) child->flags |= kElementoExpandido;
    }
    // A child that fails the filter still gets a row, only hidden, because rows below it may
    // match.
    made.visible = matches && !child->IsHiddenInTree();
    const int at = insertAt + added;
    items.Inserta(&made, at);
    ++added;
    if (child->flags & kElementoExpandido) {
      int below = 0;
      added += FillRows(child, at, below);
      visibleCount += below;
      // With the filter LAKE, an expanded folder Trips fails but holds Blue Lake: below is 1, so
      // the folder's row is shown as the way to it. This precedes the count, which then rises by 2
      // in all.
      if (filtering && !matches && below > 0) items[at].visible = true;
    }
    if (items[at].visible) ++visibleCount;
  }
  return added;
}

// Only this element loses its expanded mark; nodes inside keep theirs and open again with it. The
// mark goes even when the element has no row.
int TPageArbolDeDatos::CollapseNode(TElementoGPS* element) {
  if (element == nullptr) return 0;
  element->flags &= ~kElementoExpandido;
  int at = FindRow(element);
  int removed = 0;
  if (at >= 0) {
    Vector<Row>& items = lstItems->items;
    items[at].spareFlag = false;
    const int level = items[at].indent;
    while (at + 1 < items.count && items[at + 1].indent > level) {
      items.Elimina(at + 1);
      ++removed;
    }
    // The selection must follow the removed rows. With at = 2 and removed = 3, a selected row 7
    // becomes 4, row 4 is gone and gives way to 2, and row 1 stays.
    int& selected = lstItems->selectedIndex;
    if (selected > at + removed)
      selected -= removed;
    else if (selected > at)
      selected = at;
  }
  ShowCount();
  Relayout();
  Invalidate();
  return removed;
}

// Walks the path's names down the rows, expanding what is closed on the way.
void TPageArbolDeDatos::ReselectPath() {
  Vector<Row>& items = lstItems->items;
  if (filterText.Length() > 0 || selectedPath.Length() == 0 || items.count == 0) return;
  Vector<DString> parts(8, 8);
  selectedPath.Separa_En_Palabras("/", parts, -1, false, selectedPath.GetCodepage());
  int found = -1;
  for (int p = 0; p < parts.count; ++p) {
    DString part = parts[p];
    if (part.Length() > 0 && part[0] == '/') part.SkipFirsts(1);
    for (int i = found < 0 ? 0 : found; i < items.count; ++i) {
      if (items[i].label.Strcmp(part.c_str()) != 0) continue;
      // Only nodes on the way need their children listed, so that the next name can be found from
      // this row on; the last name's node stays as it is.
      if (p + 1 < parts.count && !items[i].spareFlag) {
        int below = 0;
        FillRows(RowElement(i), i, below);
      }
      found = i;
      break;
    }
  }
  // A name that isn't found leaves the selection at the last one that was; with none found it
  // falls to row 0.
  lstItems->selectedIndex = found < 0 ? 0 : found;
  lstItems->ScrollToItem(lstItems->selectedIndex);
}

int TPageArbolDeDatos::VisibleRowCount() {
  return lstItems->GetVisibleItemCount();
}

void TPageArbolDeDatos::ShowCount() {
  DString text("(");
  text << FormatCount(engine->TranslateText("{E224}").c_str(), VisibleRowCount()) << ")";
  lblInfo->label = text;
}

// Whole rows the list shows at once; a skin whose rows take no room counts one.
int TPageArbolDeDatos::RowsThatFit() {
  const int pitch = lstItems->itemHeight + lstItems->padding.inner;
  if (pitch <= 0) return 1;
  // A list 240 high with border 1 and paddings of 2 and 2 leaves 234; at a pitch of 26 that is 9
  // rows, a part row being dropped.
  const int inner = lstItems->height - 2 * lstItems->border[StateNormal].width - lstItems->padding.top -
                    lstItems->padding.bottom;
  return inner / pitch;
}

// After an expansion the row and as many of its new children as fit come into view.
void TPageArbolDeDatos::ScrollToChildren(int row) {
  Vector<Row>& items = lstItems->items;
  const int fit = RowsThatFit();
  const int level = items[row].indent;
  int last = row;
  // With row 10 and fit 9, last is at most 17. For a fit of 2 or less the loop doesn't run and the
  // row itself is scrolled to.
  for (int i = row + 1; i < items.count && items[i].indent > level && i < row + fit - 1; ++i) last = i;
  lstItems->ScrollToItem(last);
}

bool TPageArbolDeDatos::Accepts(TElementoGPS* element) {
  if (element == nullptr) return false;
  if (acceptedTypes != nullptr) {
    bool listed = false;
    for (const int32_t* type = acceptedTypes; *type != -1 && !listed; ++type) listed = *type == element->tipo;
    if (!listed) return false;
  }
  return mode != 2 || (element->flags & kElementoActivo) != 0;
}

// Activating one element may change others (one current file): every row is read again.
void TPageArbolDeDatos::RefreshChecks() {
  for (int i = 0; i < lstItems->items.count; ++i)
    if (TElementoGPS* e = RowElement(i)) lstItems->items[i].checked = ShownChecked(e);
}

// "/" and the names from the top row down to the selected one.
void TPageArbolDeDatos::RefreshPath() {
  selectedPath = "";
  int selected = lstItems->selectedIndex;
  if (!ValidRow(selected)) return;
  Vector<Row>& items = lstItems->items;
  DString path = items[selected].label;
  int level = items[selected].indent;
  // The next row up with a smaller indent is the parent. With indents 0, 1, 2, 2 and row 3
  // selected, row 2 is skipped, rows 1 and 0 are put in front, and level 0 ends the walk.
  for (int i = selected - 1; i >= 0 && level > 0; --i) {
    if (items[i].indent >= level) continue;
    level = items[i].indent;
    DString above = items[i].label;
    above << "/" << path;
    path = above;
  }
  selectedPath = "/";
  selectedPath << path;
}
