/*
 * Lets the user browse folders and hands one path back to the requester. Handlers change
 * currentFolder, roots or rootList and then call RefreshList, which rebuilds the rows through
 * FillFileList and ListEntries. Input arrives in OnEvent, partly from the page's own Raise calls:
 * ok acts on the selected row, while ok2 takes the text of the file box, checks it and can end in
 * Answer. The request holds both question and answer, so its path is a bare file name after Load
 * and the chosen path after Answer.
 */
#include "screens/dialogs/PageFileOpen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/IteradorFitx.h"
#include "platform/win32/UserTypes.h"
#include "screens/dialogs/ChooserPaths.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {

constexpr int kModeOpen = 0;
constexpr int kModeSave = 3;
const char kReadOnlyFolderText[] = "{E351}";

// An index outside the list gives an empty string, so a filter that ends without its pattern part
// needs no check by the caller.
DString Part(Vector<DString>& parts, int index) {
  return index >= 0 && index < parts.count ? parts[index] : DString();
}

// "a.b.c" -> "a": a save name loses everything from its first dot.
DString BeforeFirstDot(const DString& name) {
  // Without a dot, find returns npos and substr keeps the whole name; a name that begins with a
  // dot comes out empty.
  std::string s = name.c_str();
  return DString(s.substr(0, s.find('.')).c_str());
}

// A drive root as "C:\".
bool IsDriveRoot(const DString& name) {
  const char* s = name.c_str();
  // The cast matters because isalpha is undefined for a negative char, which a non-ASCII letter
  // can be.
  return name.Length() == 3 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':' && s[2] == '\\';
}

bool IsFolder(const DString& path) {
  // Listable is asked first, so a path it refuses never reaches the existence check.
  return chooser_paths::Listable(path) && TStringNomFitx(path).Verifica_Existencia_Carpeta(false);
}

// The order of TStringNomFitx::operator< (case and separator kind do not count), with each
// path's key made once instead of at every comparison.
void SortInPathOrder(std::vector<TStringNomFitx>& paths) {
  // Each key travels with the index of its path, which leads back to the untouched spelling after
  // sorting. Paths with equal keys keep their earlier order, because the index breaks the tie.
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string key = paths[i].c_str();
    for (char& c : key) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    keys.emplace_back(std::move(key), i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<TStringNomFitx> sorted;
  sorted.reserve(paths.size());
  for (const auto& key : keys) sorted.push_back(paths[key.second]);
  paths.swap(sorted);
}

}  // namespace

TPageFileOpen::TPageFileOpen(TLumtraApp* owner, const TOpenFileNameOrva* asked)
    : TLumtraScreen(owner, "TPageFileOpen"), names(16, 64, true), roots(4, 4), rootPath("\\") {
  if (asked != nullptr) request = *asked;
}

TPageFileOpen::~TPageFileOpen() = default;

void TPageFileOpen::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                         TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  boxFile = FindElementById("boxFile", true);
  txtFolder = dynamic_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtFolder", true));
  txtFile = dynamic_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtFile", true));
  cbbFileType = dynamic_cast<TPDAUIEngineElementComboBox*>(FindElementById("cbbFileType", true));
  lstElements = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstElements", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  btnOpenFolderParent = FindElementById("btnOpenFolderParent", true);

  FillFileTypes();
  TStringNomFitx proposed(request.path);
  // Only the file name of the proposed path is kept; the starting folder comes from the first root
  // instead.
  request.path = proposed.nom_fitx_ext();
  if (request.title.Length() > 0) lblTitle->label = request.title;
  SplitRoots(request.roots.Length() > 0 ? request.roots : TStringNomFitx::ProgramFolder());
  if (roots.count > 0) currentFolder = roots[0];
  txtFile->value = BeforeFirstDot(request.path);
  // The list takes the focus unless a save opens with a proposed name.
  if (request.mode != kModeSave || txtFile->value.Length() == 0) SetFocus(lstElements, true);
  if (request.mode == kModeOpen) boxFile->visible = false;
  if (request.mode == kModeSave) {
    // Saving separates the two commands: the button sends ok2 and so takes the text in the file
    // box, while ok, which the Return key raises, still acts on the selected row.
    lstElements->raiseCommandOnMouseDown = true;
    btnOk->onCommand = "ok2";
  }
}

void TPageFileOpen::FillFileTypes() {
  Vector<DString> parts(8, 8);
  request.filter.Separa_En_Palabras("|", parts, 0, true, 0);
  TPDAUIEngineElementListBox* items = cbbFileType->listBox;
  items->items.Vacia(true);
  // The filter alternates labels and patterns, so the label at part i belongs to type i / 2: in
  // "Text|*.txt|All|*.*" the label "All" is part 2 and type 1.
  for (int i = 0; i < parts.count; i += 2) {
    TPDAUIEngineElementListBox::ListBoxItem item(parts[i], nullptr, i / 2);
    items->items.Inserta(&item);
  }
  int count = items->items.count;
  // A type index out of range falls back to the first type, or to -1 when the filter gave no
  // types.
  cbbFileType->SetSelectedIndex(request.typeIndex >= 0 && request.typeIndex < count ? request.typeIndex
                                : count > 0                                         ? 0
                                                                                    : -1);
}

// Roots are kept as device paths (or the program's folder) whatever the request says.
void TPageFileOpen::SplitRoots(const DString& text) {
  Vector<DString> parts(4, 4);
  text.Separa_En_Palabras(";", parts, 0, false, 0);
  roots.Vacia(true);
  for (int i = 0; i < parts.count; ++i) {
    DString root = chooser_paths::Resolve(rootPath, parts[i]);
    roots.Inserta(&root);
  }
}

int TPageFileOpen::SelectedType() {
  // A missing combo box or a selection of -1 counts as type 0, so callers can use the result as an
  // index without a sign check.
  return cbbFileType != nullptr ? std::max(0, cbbFileType->GetSelectedIndex()) : 0;
}

void TPageFileOpen::Patterns(Vector<DString>& patterns) {
  Vector<DString> parts(8, 8);
  request.filter.Separa_En_Palabras("|", parts, 0, true, 0);
  // The patterns follow their label: type 1 reads part 3, which is then split at the semicolons.
  Part(parts, 2 * SelectedType() + 1).Separa_En_Palabras(";", patterns, 0, false, 0);
}

// No pattern at all lists every file, as "*.*" does.
bool TPageFileOpen::Matches(const TStringNomFitx& name, Vector<DString>& patterns) {
  if (patterns.count == 0) return true;
  for (int i = 0; i < patterns.count; ++i) {
    if (patterns[i].Strcmp("*.*") == 0 || name.es_extension(patterns[i].c_str())) return true;
  }
  return false;
}

// Fills entries with what the current state should show: the roots in their given order, or the
// sorted content of currentFolder. It also records in listedKinds_ what the walk learned about
// each path, which saves FillFileList a disk query for each of those rows.
void TPageFileOpen::ListEntries(VectorP<TStringNomFitx>& entries, bool showParent) {
  std::vector<TStringNomFitx> found;
  listedKinds_.clear();
  if (showParent && !rootList) found.emplace_back("..");
  if (rootList) {
    for (int i = 0; i < roots.count; ++i) entries.Inserta(new TStringNomFitx(roots[i]));
    return;
  }
  // The box shows the path in its reduced form; OnFolderNameChanged expands it again before
  // resolving it.
  TStringNomFitx shown(currentFolder);
  shown.ReducePathMyDocs(true);
  txtFolder->value = shown;
  if (chooser_paths::Listable(currentFolder)) {
    Vector<DString> patterns(4, 4);
    Patterns(patterns);
    DString pattern = chooser_paths::AsFolder(currentFolder);
    pattern << "*";
    TIteradorFitx walk(pattern.c_str());
    while (walk.Siguiente()) {
      TStringNomFitx path(walk.Ruta());
      // The type's patterns apply to files alone, since a filtered-out folder could not be
      // entered.
      if (!walk.EsCarpeta() && !Matches(path, patterns)) continue;
      found.push_back(path);
      listedKinds_[path.c_str()] = walk.EsCarpeta();
    }
  }
  // The parent entry is sorted with the rest and comes before paths that start with a letter or a
  // separator, because a dot has a lower character code than either.
  SortInPathOrder(found);
  for (TStringNomFitx& path : found) entries.Inserta(new TStringNomFitx(path));
}

// Rebuilds rows and names side by side, so that names[i] belongs to row i; the handlers rely on
// this to get from the selected index to a name. The label may carry a kind prefix in brackets,
// which is why names are kept apart from the labels.
void TPageFileOpen::FillFileList(bool showParent) {
  names.Vacia(true);
  lstElements->items.Vacia(true);
  lstElements->selectedIndex = -1;
  VectorP<TStringNomFitx> entries(16, 64, true);
  ListEntries(entries, showParent);
  // The callback sees the entries before any row is made, so whatever it changes in them shows in
  // the list.
  if (request.listCallback != nullptr) request.listCallback(request.callbackData, entries);
  TDibIG* folderImage = resources.GetImage("commonFolder", false, false);
  TDibIG* fileImage = resources.GetImage("commonFile", false, false);
  for (int i = 0; i < entries.count; ++i) {
    const TStringNomFitx& entry = *entries[i];
    const bool parentRow = entry.Strcmp("..") == 0;
    // An entry the walk did not record, such as one added by the callback, is looked up on disk by
    // IsFolder.
    const auto listed = listedKinds_.find(entry.c_str());
    const bool folder =
        parentRow || rootList || (listed != listedKinds_.end() ? listed->second : IsFolder(entry));
    DString name = parentRow ? DString("..") : rootList ? DString(entry) : entry.nom_fitx_ext();
    DString label;
    DString kind = folder ? entry.Obten_Unidad_Typo() : DString();
    if (kind.Length() > 0) label << "[" << kind.c_str() << "] ";
    // In the root list, or when the entry has no name part, the whole path serves as the label.
    label << (rootList || name.Length() == 0 ? DString(entry).c_str() : name.c_str());
    TPDAUIEngineElementListBox::ListBoxItem row(label, folder ? folderImage : fileImage, i);
    lstElements->items.Inserta(&row);
    names.Inserta(new DString(name));
  }
  if (lstElements->items.count > 0) lstElements->selectedIndex = 0;
}

void TPageFileOpen::RefreshList() {
  // At the top folder there is no parent, so both the parent row and its button are withheld.
  const bool belowTop = !(currentFolder == TStringNomFitx(rootPath));
  FillFileList(belowTop);
  btnOpenFolderParent->enabled = belowTop;
  if (lstElements->selectedIndex >= 0) lstElements->ScrollToItem(lstElements->selectedIndex);
  // Filling the list sets the selection directly, so the event is raised here to bring the file
  // box into line. Saving leaves it out, because changing folder would otherwise replace the name
  // the user typed.
  if (request.mode != kModeSave) Raise("listBoxElementSelectedChanged");
  Relayout();
  Invalidate();
}

// True as soon as one root accepts the folder; with no roots at all the answer is false.
bool TPageFileOpen::InsideRoots(const TStringNomFitx& folder) {
  for (int i = 0; i < roots.count; ++i)
    if (folder.Resta_Path(roots[i].c_str())) return true;
  return false;
}

// Runs the command through OnEvent at once, with this page as sender, so its whole effect has
// taken place when Raise returns.
void TPageFileOpen::Raise(const char* name) {
  TPDAUIEngineCommand command(this, name);
  OnEvent(command);
}

void TPageFileOpen::SetFileText(const DString& text) {
  txtFile->value = text;
  // The caret is moved with the text, since its old position could lie beyond the end of a shorter
  // one.
  txtFile->caret = text.Length();
  txtFile->selectionAnchor = -1;
  txtFile->Invalidate();
}

void TPageFileOpen::OnKeyDown(int key, bool* handled, bool* suppress) {
  // The flag outlives this call so that OnKeyUp can swallow the release that belongs to a press
  // used up here.
  keyConsumed_ = key == VK_BACK || key == VK_RETURN;
  if (!keyConsumed_) {
    TLumtraScreen::OnKeyDown(key, handled, suppress);
    return;
  }
  Raise(key == VK_BACK ? "openFolderParent" : "ok");
  if (handled != nullptr) *handled = true;
  if (suppress != nullptr) *suppress = true;
}

void TPageFileOpen::OnKeyUp(int key, bool* handled, int heldMs) {
  if (keyConsumed_) {
    keyConsumed_ = false;
    if (handled != nullptr) *handled = true;
    return;
  }
  TLumtraScreen::OnKeyUp(key, handled, heldMs);
}

bool TPageFileOpen::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
    RefreshList();
  } else if (Is(command, "fileTypeChanged")) {
    OnFileTypeChanged();
  } else if (Is(command, "openFolderParent")) {
    OnFolderParent();
  } else if (Is(command, "listBoxElementSelectedChanged")) {
    OnSelectionChanged();
  } else if (Is(command, "refreshbuttons")) {
    selectionCopyOff = true;
  } else if (Is(command, "folderNameChanged")) {
    OnFolderNameChanged();
  } else if (Is(command, "fileNameChanged")) {
    Invalidate();
  } else if (Is(command, "fileNameChangedAndLeaved")) {
  } else if (Is(command, "ok")) {
    OnOk();
  } else if (Is(command, "ok2")) {
    OnOk2();
  } else if (Is(command, "ok2Overwrite")) {
    auto* box = dynamic_cast<TPageMessageBox*>(command.sender);
    // Any answer but yes leaves the chooser open, so the user can pick another name.
    if (box != nullptr && box->answer == MessageBoxAnswerYes) Answer();
  } else if (Is(command, "cancel")) {
    // A requester that does not wait is told through EndFileOpen; one that waits gets no call
    // here.
    if (!request.wait) application->engine.EndFileOpen(false, DString(), 0);
    request.result = 0;
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageFileOpen::OnFileTypeChanged() {
  Vector<DString> lists(8, 8);
  request.typeRoots.Separa_En_Palabras("|", lists, 0, true, 0);
  const int type = SelectedType();
  // Each type can bring its own roots: with typeRoots "\A;\B|\C", choosing type 1 leaves \C as the
  // only root. A type beyond the end of the list keeps the roots in force.
  if (type < lists.count) SplitRoots(lists[type]);
  // A folder outside the new roots is left for the first of them.
  if (!InsideRoots(currentFolder) && roots.count > 0) currentFolder = roots[0];
  RefreshList();
}

void TPageFileOpen::OnFolderParent() {
  TStringNomFitx previous(currentFolder);
  TStringNomFitx parent = chooser_paths::Resolve(currentFolder, "..");
  // Stepping above a root leads to the list of roots instead: with the root \A\B, going up from
  // \A\B\C shows \A\B, and going up once more shows the roots. The folder itself then stays
  // unchanged.
  if (request.restrictToRoots && !InsideRoots(parent)) {
    rootList = true;
    currentFolder = previous;
  } else {
    currentFolder = parent;
  }
  RefreshList();
}

void TPageFileOpen::OnSelectionChanged() {
  const int row = lstElements->selectedIndex;
  if (!selectionCopyOff && row >= 0 && row < names.count) {
    const DString& name = *names[row];
    bool folder = rootList || name.Strcmp("..") == 0 || IsDriveRoot(name) ||
                  IsFolder(chooser_paths::Resolve(currentFolder, name));
    // Folder rows leave the file box alone, so moving through them does not disturb a name already
    // there.
    if (!folder) SetFileText(request.mode == kModeSave ? BeforeFirstDot(name) : name);
  }
  Raise("refreshButtons");
}

void TPageFileOpen::OnFolderNameChanged() {
  TStringNomFitx typed(txtFolder->value);
  typed.ExpandePathMyDocs(false);
  // A relative entry is taken from the folder on show. If the result is no folder, the handler
  // returns with the list and the current folder unchanged.
  TStringNomFitx folder = chooser_paths::Resolve(currentFolder, typed);
  if (!IsFolder(folder)) return;
  chosenFile = chooser_paths::AsFolder(folder);
  currentFolder = folder;
  rootList = false;
  SetFocus(txtFile, true);
  RefreshList();
}

void TPageFileOpen::OnOk() {
  const int row = lstElements->selectedIndex;
  if (row < 0 || row >= names.count) return;  // nothing listed, nothing to take
  // A copy, because the refresh further down empties names.
  const DString name = *names[row];
  if (name.Strcmp("..") == 0) {
    Raise("openFolderParent");
    return;
  }
  TStringNomFitx path =
      rootList ? chooser_paths::Resolve(rootPath, name) : chooser_paths::Resolve(currentFolder, name);
  // Cleared only after the path was built from it, yet before RefreshList, which would otherwise
  // list the roots again.
  rootList = false;
  if (IsFolder(path)) {
    // The file box is emptied on entering a folder only if the request proposed no name; a
    // proposed one stays.
    if (request.path.Length() == 0) SetFileText(DString());
    currentFolder = path;
    RefreshList();
  } else {
    // The full name goes in first because ok2 reads the box when opening. Saving then cuts it, so
    // "report.v2.txt" is left as "report" and still waits for ok2.
    SetFileText(path.nom_fitx_ext());
    if (request.mode == kModeOpen) Raise("ok2");
    if (request.mode == kModeSave) SetFileText(BeforeFirstDot(txtFile->value));
  }
  Raise("refreshButtons");
}

void TPageFileOpen::OnOk2() {
  // Resolved before the box is cut, so chosenFile keeps an extension the user typed even though
  // the box no longer shows it.
  chosenFile = chooser_paths::Resolve(currentFolder, txtFile->value);
  if (request.mode == kModeSave) SetFileText(BeforeFirstDot(txtFile->value));
  if (IsFolder(chosenFile)) {
    currentFolder = chosenFile;
    rootList = false;
    RefreshList();
    return;
  }
  // The completed name serves the existence checks and the messages only; Answer hands over
  // chosenFile as it is. With the type "*.txt", typing "notes" asks about an existing "notes.txt"
  // but still answers "notes".
  const TStringNomFitx typed =
      request.mode == kModeSave && !Exists(chosenFile) ? WithTypeExtension(chosenFile) : chosenFile;
  const bool exists = Exists(typed);
  DString name = typed.nom_fitx_ext();
  if (request.mode == kModeOpen && !exists) {
    DString text;
    text.Dsprintf(engine->TranslateText("{E50}").c_str(), name.c_str());
    application->ShowMessageBox(text.c_str(), lblTitle->label.c_str(), MessageBoxDoNotWait, 0, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr);
  } else if (request.mode != kModeOpen && chooser_paths::InProgramFolder(chosenFile)) {
    WarnReadOnlyFolder();  // the program's folder is only read from
  } else if (request.mode == kModeSave && exists) {
    DString text;
    text.Dsprintf(engine->TranslateText("{E14}").c_str(), name.c_str());
    // The box does not wait, so the decision arrives later as ok2Overwrite; chosenFile has to keep
    // its value until then.
    application->ShowMessageBox(text.c_str(), engine->skin.applicationName.c_str(),
                                MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr, "ok2Overwrite",
                                nullptr, nullptr, nullptr, nullptr);
  } else {
    Answer();
  }
}

void TPageFileOpen::WarnReadOnlyFolder() {
  ShowWarningBox(*application, lblTitle->label, engine->TranslateText(kReadOnlyFolderText));
}

bool TPageFileOpen::Exists(const TStringNomFitx& path) {
  return chooser_paths::Listable(path) && TFitxUtils::Verifica_Existencia_Archivo(path);
}

// A save name without extension gets the type's own from the requester: the file that
// would be overwritten is that one.
TStringNomFitx TPageFileOpen::WithTypeExtension(const TStringNomFitx& path) {
  Vector<DString> patterns(4, 4);
  Patterns(patterns);
  TStringNomFitx named(path);
  // Only the first pattern of the type supplies an extension, and "*.*" supplies none.
  if (path.extension().Length() == 0 && patterns.count > 0 && patterns[0].Strcmp("*.*") != 0)
    named.Anyade_Ext_sinohay(TStringNomFitx(patterns[0]).extension().c_str());
  return named;
}

void TPageFileOpen::Answer() {
  // The request is filled in before EndFileOpen and Close, as the former is given its fields and
  // GetFileChooserAnswer reads path and type from it.
  request.path = chosenFile;
  request.typeIndex = SelectedType();
  request.result = 1;
  if (!request.wait) application->engine.EndFileOpen(true, request.path, request.typeIndex);
  Close(1);
}

void TPageFileOpen::GetFileChooserAnswer(int& result, DString& path, int& filterIndex) {
  // The parameter hides the member of the same name, hence the explicit this. After a cancel, path
  // is still the bare proposed name from Load.
  result = this->result;
  path = request.path;
  filterIndex = request.typeIndex;
}
