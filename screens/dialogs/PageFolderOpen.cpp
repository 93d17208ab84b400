/*
 * Turns currentFolder into an indented folder list and rebuilds that list whenever the user moves.
 * Load looks up the controls and calls Fill; a row tap or the parent command sets currentFolder
 * and calls Fill again. Fill empties the rows, then either lists the drives or lets AddLevel walk
 * down from the top towards the current folder. lstItems->items and rowPaths must grow in step,
 * because a tapped row's index is what finds its path.
 */
#include "screens/dialogs/PageFolderOpen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "platform/engine/IteradorFitx.h"
#include "screens/dialogs/ChooserPaths.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr const char kFolderIcon[] = "toolbar_orva_lm2[9,32,32]";

// The top of the tree: "\" on the device, or the program's host folder.
TStringNomFitx Top(const TStringNomFitx& folder) {
  return chooser_paths::InProgramFolder(folder) ? TStringNomFitx(chooser_paths::HostProgramFolder())
                                                : TStringNomFitx("\\");
}

}  // namespace

TPageFolderOpen::TPageFolderOpen(TLumtraApp* owner, const DString& startFolder)
    : TLumtraScreen(owner, "TPageFolderOpen"), rowPaths(16, 10, true) {
  TStringNomFitx start(startFolder);
  start.ExpandePathMyDocs(false);
  if (start.Length() == 0) {
    start.Set_Path_Exe();
    start = start.npath();
  }
  currentFolder = chooser_paths::Resolve(DString("\\"), start);
}

TPageFolderOpen::~TPageFolderOpen() = default;

void TPageFolderOpen::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblFolder = FindElementById("lblFolder", true);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  btnOpenFolderParent = FindElementById("btnOpenFolderParent", true);
  Fill();
}

void TPageFolderOpen::Fill() {
  // Rows, selection and paths are cleared together: a selectedIndex kept from the old list could
  // point past the end of the new one.
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  rowPaths.Vacia(true);
  // An empty currentFolder stands for the level above the drives, so the rows are the drives
  // themselves and there is no parent to go to.
  if (currentFolder.Length() == 0) {
    Vector<DString> drives(4, 4);
    TStringNomFitx::GetDrives(drives);
    TDibIG* drive = resources.GetImage("commonDrive", false, false);
    for (int i = 0; i < drives.count; ++i) {
      TPDAUIEngineElementListBox::ListBoxItem row(drives[i], drive, i);
      lstItems->items.Inserta(&row);
      rowPaths.Inserta(new TStringNomFitx(drives[i]));
    }
    lblFolder->label = "";
    btnOpenFolderParent->enabled = false;
    if (lstItems->items.count > 0) lstItems->selectedIndex = 0;
  } else {
    // The comparison with Top and the child test in AddLevel both read currentFolder, so it gets
    // its folder form first. Only the copy in shown is shortened for the label.
    currentFolder = chooser_paths::AsFolder(currentFolder);
    TStringNomFitx shown(currentFolder);
    shown.ReducePathMyDocs(true);
    lblFolder->label = shown;
    AddLevel(Top(currentFolder), 0);
    btnOpenFolderParent->enabled = !(currentFolder == Top(currentFolder));
  }
  // Layout comes before scrolling, since RowsThatFit reads the list's height.
  Relayout();
  ScrollSelectionIntoView();
  Invalidate();
}

// Lists the folder and, right below the one on the way to the current folder, its own.
void TPageFolderOpen::AddLevel(const TStringNomFitx& folder, int depth) {
  std::vector<TStringNomFitx> found;
  // A folder that is not listable adds no rows, which also ends the recursion there.
  if (chooser_paths::Listable(folder)) {
    DString pattern = chooser_paths::AsFolder(folder);
    pattern << "*";
    TIteradorFitx walk(pattern.c_str());
    while (walk.Siguiente())
      if (walk.EsCarpeta()) found.emplace_back(walk.Ruta());
  }
  std::sort(found.begin(), found.end());
  TDibIG* icon = resources.GetImage(kFolderIcon, false, false);
  for (const TStringNomFitx& path : found) {
    // The count before the insertion is the index this row is about to get.
    TPDAUIEngineElementListBox::ListBoxItem row(path.nom_fitx_ext(), icon, lstItems->items.count);
    row.indent = depth;
    lstItems->items.Inserta(&row);
    rowPaths.Inserta(new TStringNomFitx(path));
    // A folder on the way to currentFolder is opened before its next sibling is added, and a
    // deeper match overwrites selectedIndex. With \A and \B at the top, an empty \A\C and \A\C
    // current, the rows are \A, \A\C, \B.
    if (currentFolder.Es_Archivo_Hijo(path.c_str())) {
      lstItems->selectedIndex = lstItems->items.count - 1;
      AddLevel(path, depth + 1);
    }
  }
}

int TPageFolderOpen::RowsThatFit() {
  // With itemHeight 28 and inner padding 2 the pitch is 30; a height of 200 less borders of 1 and
  // 1 and paddings of 4 and 4 leaves 190, so 6 whole rows fit.
  const int pitch = lstItems->itemHeight + lstItems->padding.inner;
  if (pitch <= 0) return 1;
  const int inner = lstItems->height - lstItems->border[0].GetTopWidth() -
                    lstItems->border[0].GetBottomWidth() - lstItems->padding.top - lstItems->padding.bottom;
  return std::max(1, inner / pitch);
}

// The selected row and as many of its sub-folders as fit show.
void TPageFolderOpen::ScrollSelectionIntoView() {
  const int selected = lstItems->selectedIndex;
  if (selected < 0 || selected >= lstItems->items.count) return;
  const int fit = RowsThatFit();
  int last = selected;
  // The span is capped at fit rows so that both ends can show at once. With fit 5, row 3 selected
  // and eight deeper rows below it, last stops at 7.
  while (last + 1 < lstItems->items.count && last + 1 - selected < fit &&
         lstItems->items[last + 1].indent > lstItems->items[selected].indent)
    ++last;
  lstItems->ScrollToItem(selected);
  lstItems->ScrollToItem(last);
}

bool TPageFolderOpen::OnEvent(TPDAUIEngineCommand& command) {
  // Load has already filled the list; the empty branch keeps this event from going on to the base
  // class.
  if (Is(command, "load")) {
  } else if (Is(command, "listBoxElementSelected")) {
    const int row = lstItems->selectedIndex;
    if (row >= 0 && row < rowPaths.count) {
      // The path is copied out before Fill runs, because Fill empties rowPaths.
      currentFolder = *rowPaths[row];
      Fill();
    }
  } else if (Is(command, "openFolderParent")) {
    TStringNomFitx folder = chooser_paths::AsFolder(currentFolder);
    // The program's host folder sits, for the user, right below the device's top.
    currentFolder = folder == chooser_paths::AsFolder(chooser_paths::HostProgramFolder())
                        ? TStringNomFitx("\\")
                        : chooser_paths::Resolve(folder, "..");
    Fill();
  } else if (Is(command, "ok")) {
    Close(1);
  } else if (Is(command, "cancel")) {
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// The path is filled in whatever the result is, so a caller has to look at result before using it.
void TPageFolderOpen::GetFileChooserAnswer(int& result, DString& path, int& filterIndex) {
  result = this->result;
  path = currentFolder;
  filterIndex = 0;
}
