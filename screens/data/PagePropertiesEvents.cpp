// The property sheet's events: navigation, the pickers behind the rows, the write-back of
// every change, the element's commands as buttons and the answers when it closes. Row
// controls and the pages opened for them carry the field id, never a field-list entry:
// the list is rebuilt under them.
#include "app/FileChooserAnswer.h"
#include "app/GadgetElementoGPSAutoPintable.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/OpenFileNameOrva.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/RelojTierra.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ValCampo.h"
#include "screens/data/CommandButtons.h"
#include "screens/data/PageProperties.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageCoordinatesInputBox.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/TrackBar.h"

namespace {

// Width and height of one cell in the "languageFlags" picture; GetImageCell gets it twice, with
// the language option's number choosing the cell.
constexpr int kFlagCell = 32;
constexpr int kLanguageGridCell = 140;  // unscaled, as the skins expect it
constexpr int kButtonMenuFlags = 128;
// "boxButtons" holds the hidden template first and its three own buttons last.
constexpr int kFixedButtons = 4;

// Decides which half of a TValCampo a text box edit fills: the text for these kinds, the number
// for the others. Typing 12.5 in a field of another kind stores number 12.5 with an empty text. A
// new text kind has to be added here, or its input goes through atof.
bool StoredAsText(int32_t kind) {
  return kind == kPropTexto || kind == kPropDialogoTexto || kind == kPropCarpeta || kind == kPropArchivo ||
         kind == kPropTextoLibre;
}

// Works on a copy, so the option or combo text passed in keeps its case.
DString Lowered(const DString& text) {
  DString t = text;
  t.A_Minusculas(false);
  return t;
}

// The kind-19 match: the option's text trimmed, cut after its last "\" and put after one
// blank, as the combo shows its value.
DString IconMatchText(const DString& text) {
  // "\icons\Flag.png " becomes " Flag.png". SetUpIconCombo builds the combo's value in the same
  // form, blank included; if one of the two changes alone, FillOptions no longer finds the chosen
  // symbol.
  DString t = text;
  t.Saca_EspaciosTabs_AntesDespues();
  int at = t.strchr_inv('\\');
  if (at >= 0) t = t.SubString(at + 1);
  DString shown(" ");
  shown << t;
  return shown;
}

// A symbol cell is 40 pixels wide: a path shows as its file's title only.
DString SymbolLabel(const DString& text) {
  // "\icons\flag.png" gives "flag", while a text without a backslash comes back trimmed but
  // otherwise whole. The label has lost the path, so it can't be stored; ComboChosen fetches the
  // full text again.
  DString t = text;
  t.Saca_EspaciosTabs_AntesDespues();
  if (t.strchr('\\') < 0) return t;
  return TStringNomFitx(t).nom_fitx_sinext();
}

}  // namespace

// Each group handler returns true once it recognises the command's name, even when it then finds
// nothing to do, and the search stops there. Names that no branch knows go to the base screen.
bool TPageProperties::OnEvent(TPDAUIEngineCommand& command) {
  // Both are swallowed here, so the base screen's handler doesn't receive them.
  if (Is(command, "load") || Is(command, "pageSizeChanged")) return true;
  if (OnRowEvent(command) || OnPickerEvent(command) || OnClosingEvent(command)) return true;
  if (Is(command, "showElementPrevious") || Is(command, "showElementNext")) {
    const bool previous = Is(command, "showElementPrevious");
    Navigate(previous ? -1 : 1, previous ? btnElementPrevious : btnElementNext);
  } else if (Is(command, "showElementParent")) {
    // GoTo and the rebuild after it take the element as given, so both null tests belong here.
    if (currentElement != nullptr && currentElement->ReturnsToParent(0) && currentElement->parent != nullptr)
      GoTo(currentElement->parent);
  } else if (Is(command, "showContextMenuAsButtons")) {
    // A request that comes from inside a row is left to the timer, so the button box is not
    // refilled and laid out in the middle of that control's own event. From elsewhere it is done
    // at once.
    if (IsRowControl(command.sender)) {
      pendingButtons_ = true;
      timerInterval = 1;
      StartTimer();
    } else {
      ShowCommandButtons();
    }
  } else if (Is(command, "menuItemClicked")) {
    RunCommandButton(command);
  } else if (Is(command, "menuItemClickedEnd")) {
    CommandDone(command);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// Handles what the controls made by MakeControl and the remove button send. Their user value is
// the field id; a command without a sender yields -1.
bool TPageProperties::OnRowEvent(TPDAUIEngineCommand& command) {
  const int field = command.sender != nullptr ? static_cast<int>(command.sender->userValue) : -1;
  if (Is(command, "showElement")) {
    if (TElementoGPS* linked = currentElement->GetSubElement(field)) {
      // The sheet moves on to the linked element. The focus request is -1 because the pressed
      // field's id belongs to the element just left.
      currentElement = linked;
      Rebuild(command, -1);
    }
  } else if (Is(command, "ejecutaAccion")) {
    RunAction(command, field, true);
  } else if (Is(command, "showEjecutaDialogPropiedad")) {
    // This arrives before a combo would open its list. The answer 0, against the 1 of the fill
    // handlers, says there is no list to show because a dialog has taken its place.
    RunAction(command, field, false);
    command.result = 0;
  } else if (Is(command, "eliminaPropiedad")) {
    // Removing a property means storing a default-constructed value through the ordinary path, so
    // a refusal is reported like that of any other change.
    TValCampo empty;
    StoreValue(field, empty, false);
    Rebuild(command, field);
  } else if (Is(command, "fillElementFieldOptionsCombo")) {
    FillOptions(command, field);
  } else if (Is(command, "fillElementFieldOptionsComboAutoPintable")) {
    FillAutoPaintedOptions(command, field);
  } else if (Is(command, "comboBoxValueChanged")) {
    ComboChosen(command, field);
  } else if (Is(command, "comboBoxValueUIThemeChanged")) {
    ThemeChosen(command, field);
  } else if (Is(command, "checkBoxValueChanged")) {
    auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(command.sender);
    // A sender of another class ends the matter here, and true still marks the command as handled.
    if (check == nullptr) return true;
    TValCampo value;
    value.number = check->checked ? 1.0 : 0.0;
    StoreValue(field, value, false);
    RunFieldCommand(field);
    Rebuild(command, field);
    // When a row control sent the event, the flag stays up and the check is left for later. For
    // any other sender it is settled right here and the flag taken down, so that it isn't done
    // twice.
    pendingReloadCheck_ = true;
    if (!IsRowControl(command.sender)) {
      pendingReloadCheck_ = false;
      if (NeedsRebuild()) RequestReload();
    }
  } else if (Is(command, "trackBarValueChanged")) {
    auto* bar = dynamic_cast<TPDAUIEngineElementTrackBar*>(command.sender);
    if (bar == nullptr) return true;
    // The position goes in as number and as text, so 40 is stored as 40 and "40". No rebuild
    // follows, unlike with the check box, so the bar being moved stays in place.
    TValCampo value;
    value.number = bar->value;
    value.text << bar->value;
    StoreValue(field, value, false);
    RunFieldCommand(field);
  } else if (Is(command, "textBoxValueChanged")) {
    auto* box = dynamic_cast<TPDAUIEngineElementTextBox*>(command.sender);
    if (box == nullptr) return true;
    TValCampo value;
    if (StoredAsText(currentElement->GetFieldMagnitude(field)))
      value.text = box->value;
    else
      value.number = box->value.atof(false);
    // Typed input takes the engine's text-edit route instead of SetFieldValue. The rebuild follows
    // even after a refusal, so the row shows what the element really holds and not the rejected
    // text.
    StoreValue(field, value, true);
    Rebuild(command, field);
  } else if (Is(command, "showStringEncriptValue")) {
    ShowSecret(field);
  } else {
    return false;
  }
  return true;
}

// Takes both halves of each picker's exchange. In the opening commands the sender is the row's
// control; in the "End" ones it is the closed page, and PickerClosed reads the field id from that.
bool TPageProperties::OnPickerEvent(TPDAUIEngineCommand& command) {
  const int field = command.sender != nullptr ? static_cast<int>(command.sender->userValue) : -1;
  if (Is(command, "showFileOpen")) {
    OpenPicker(command, field, "file");
  } else if (Is(command, "showFolderOpen")) {
    OpenPicker(command, field, "folder");
  } else if (Is(command, "showCoordinatesInputBox")) {
    OpenPicker(command, field, "coordinates");
  } else if (Is(command, "showFileOpenEnd") || Is(command, "showFolderOpenEnd")) {
    PickerClosed(command, false);
  } else if (Is(command, "showCoordinatesInputBoxEnd")) {
    PickerClosed(command, true);
  } else {
    return false;
  }
  return true;
}

bool TPageProperties::OnClosingEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "zoomto"))
    ZoomTo();
  else if (Is(command, "ok"))
    OnOk();
  else if (Is(command, "cancel"))
    OnCancel();
  else if (Is(command, "okEndAndClosePageUntilFirst"))
    CloseToRoot();
  else
    return false;
  return true;
}

// At the end of the siblings the engine returns null and the sheet stays as it is.
void TPageProperties::Navigate(int direction, TPDAUIEngineElement* button) {
  TElementoGPS* sibling = application->engine.ElementoGPS_Siguiente_Elem(currentElement, direction);
  if (sibling == nullptr) return;
  currentElement = sibling;
  BuildFields(-1);
  // BuildFields without a requested field puts the focus on the next button when it is visible.
  // Setting it again keeps it on the pressed button, so "previous" can be pressed repeatedly.
  if (button->visible) SetFocus(button, true);
}

// The caller guarantees a non-null element. No field is requested, so the focus falls to the
// default choice of FocusAfterBuild.
void TPageProperties::GoTo(TElementoGPS* element) {
  currentElement = element;
  BuildFields(-1);
}

// A field has either a command, run through the application, or the id -1, which sends it to the
// viewer's own property dialog. After that dialog the rows are rebuilt only if it returns true;
// after a command the caller decides.
void TPageProperties::RunAction(TPDAUIEngineCommand& command, int field, bool rebuildAfterCommand) {
  DString parameter;
  int32_t id = currentElement->GetFieldCommand(field, parameter);
  if (id == -1) {
    TVisor_OrvanePocket* viewer = application->engine.viewer;
    if (viewer != nullptr && viewer->RunPropertyDialog(currentElement, field)) Rebuild(command, field);
    return;
  }
  // No reply command is passed, so this page gets no answer from the command, unlike in
  // RunCommandButton.
  application->ExecuteCommand(id, nullptr, -1, &parameter);
  if (rebuildAfterCommand) Rebuild(command, field);
}

// Runs the command tied to a field once its new value has been stored. Here -1 simply means there
// is none; no dialog is opened as in RunAction.
void TPageProperties::RunFieldCommand(int field) {
  DString parameter;
  int32_t id = currentElement->GetFieldCommand(field, parameter);
  if (id != -1) application->ExecuteCommand(id, nullptr, -1, &parameter);
}

// Every change of a value passes here; a refusal with a reason shows it.
bool TPageProperties::StoreValue(int field, const TValCampo& value, bool asTextEdit) {
  // Both routes fill the same error text. A false result with an empty text stays silent, because
  // ReportFailure shows nothing without a reason.
  DString error;
  bool stored = asTextEdit ? application->engine.Modifica_Campo_Global3(
                                 currentElement, static_cast<TEnumCampo>(field), value, error)
                           : currentElement->SetFieldValue(field, value, error);
  if (!stored) ReportFailure(error);
  return stored;
}

void TPageProperties::ReportFailure(const DString& error) {
  if (error.Length() == 0) return;
  // The box gets no close command, so its closing brings no answer back to this page.
  auto* box = dynamic_cast<TPageMessageBox*>(application->CreateScreen("TPageMessageBox", {0}));
  if (box == nullptr) return;
  box->kind = MessageBoxWarning;
  box->text = error;
  engine->ShowPage(box, nullptr);
}

// Runs each time the drop-down is about to open, so the list follows the element's present state.
// Item i is option i, and ComboChosen relies on that order to turn a selected index back into a
// value.
void TPageProperties::FillOptions(TPDAUIEngineCommand& command, int field) {
  auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(command.sender);
  if (combo == nullptr) return;
  const bool icons = currentElement->GetFieldMagnitude(field) == kPropSimbolo;
  // Symbols read their pictures from files: that wait shows at once.
  TRelojTierra busy(false);
  if (icons) TRelojTierra::Avisa(true);
  VectorP<TValCampo> options(8, 8, true);
  combo->listBox->items.Vacia(true);
  // Must be reset with the items: the loop sets the index only while it is negative, so an old one
  // would block the new match.
  combo->listBox->selectedIndex = -1;
  currentElement->Get_Lista_Campo(nullptr, field, options);
  const DString wanted = Lowered(combo->value);
  for (int i = 0; i < options.count; ++i) {
    const TValCampo& option = *options[i];
    TDibIG* image = icons ? option.picture : nullptr;
    // Languages have no picture of their own in this list; the flag is cut from the shared image
    // by the option's number.
    if (field == kCampoIdioma)
      image = resources.GetImageCell("languageFlags", static_cast<int>(option.number), kFlagCell, kFlagCell,
                                     false);
    TPDAUIEngineElementListBox::ListBoxItem item(icons ? SymbolLabel(option.text) : option.text, image, i);
    combo->listBox->items.Inserta(&item);
    // Symbols match by file name without regard to case: "\icons\Flag.png" turns into " flag.png",
    // as does a combo value of " Flag.png". Other options must equal the combo's value exactly.
    bool match = icons ? Lowered(IconMatchText(option.text)).Strcmp(wanted.c_str()) == 0
                       : option.text.Strcmp(combo->value.c_str()) == 0;
    // With duplicate texts the first one is selected.
    if (match && combo->listBox->selectedIndex < 0) combo->listBox->selectedIndex = i;
  }
  if (field == kCampoIdioma) {
    combo->listBox->showImage = true;
    combo->listBox->minimumItemWidth = kLanguageGridCell;
  }
  command.result = 1;
}

void TPageProperties::FillAutoPaintedOptions(TPDAUIEngineCommand& command, int field) {
  auto* gadget = dynamic_cast<TGadgetElementoGPSAutoPintable*>(command.sender);
  if (gadget == nullptr) return;
  // The options are kept in the gadget and fetched once. Later openings reuse them until a rebuild
  // replaces the row, and with it the gadget.
  if (gadget->options.count == 0) {
    currentElement->Get_Lista_Campo(nullptr, field, gadget->options);
    gadget->listBox->items.Vacia(true);
    for (int i = 0; i < gadget->options.count; ++i) {
      TDibIG* image =
          field == kCampoIdioma
              ? resources.GetImageCell("languageFlags", static_cast<int>(gadget->options[i]->number),
                                       kFlagCell, kFlagCell, false)
              : nullptr;
      TPDAUIEngineElementListBox::ListBoxItem item(gadget->options[i]->text, image, i);
      gadget->listBox->items.Inserta(&item);
    }
  }
  // Done at every opening, since the value may have changed while the items stayed. With
  // duplicates the last match is selected, and without a match the earlier selection remains.
  for (int i = 0; i < gadget->options.count; ++i)
    if (gadget->options[i]->text.Strcmp(gadget->value.c_str()) == 0) gadget->listBox->selectedIndex = i;
  // With no options the answer is 0, so no empty list drops down.
  command.result = gadget->options.count > 0 ? 1 : 0;
}

// Fetches the options again instead of reading the list box, whose items hold just a label and a
// picture. The index fits because FillOptions took the same list in the same order.
void TPageProperties::ComboChosen(TPDAUIEngineCommand& command, int field) {
  auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(command.sender);
  if (combo == nullptr) return;
  VectorP<TValCampo> options(8, 8, true);
  currentElement->Get_Lista_Campo(nullptr, field, options);
  int index = combo->GetSelectedIndex();
  // Covers no selection (-1) and a list whose length has changed since it was filled, so neither
  // list is read past its end.
  if (index < 0 || index >= options.count || index >= combo->listBox->items.count) return;
  TValCampo value;
  value.number = options[index]->number;
  value.text = options[index]->text;  // a symbol's label is shortened
  // After a refusal the field's command must not run, as it would act on a value that was not
  // stored.
  if (!StoreValue(field, value, false)) return;
  RunFieldCommand(field);
  Rebuild(command, field);
}

void TPageProperties::ThemeChosen(TPDAUIEngineCommand& command, int field) {
  auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(command.sender);
  if (combo == nullptr) return;
  Vector<DString> entries(8, 8);
  DString catalogue = engine->skin.themesList;
  // Split exactly as in SetUpThemeCombo, so the selected index points at the same entry. Hidden
  // themes count too: in "red=Red;dark1=Night;blue=Blue" the third item has index 2 and yields
  // "blue".
  catalogue.Separa_En_Palabras(";", entries, -1, true, catalogue.GetCodepage());
  int index = combo->GetSelectedIndex();
  if (index < 0 || index >= entries.count) return;
  int equals = entries[index].strchr('=');
  if (equals < 0) return;
  DString themeName = entries[index].SubString(0, equals);
  TValCampo current;
  currentElement->Retorna_Val_Campo_Global1(field, current, true, true);
  // Choosing the theme already in use ends here, which spares a needless reload of the skin.
  if (themeName.Strcmp(current.text.c_str()) == 0) return;
  TValCampo value;
  value.number = index;
  value.text = themeName;
  if (!StoreValue(field, value, false)) return;
  // For a row control the flag stays set and the skin load is put off, because the sender is still
  // handling its event. Otherwise the flag is dropped and the theme loaded at once.
  pendingThemeReload_ = true;
  Rebuild(command, field);
  if (!IsRowControl(command.sender)) {
    pendingThemeReload_ = false;
    application->LoadSkinTheme();
  }
}

// The pickers answer through their close command; they carry the field id.
void TPageProperties::OpenPicker(TPDAUIEngineCommand& command, int field, const char* kind) {
  // Set before anything can return early, so the combo's list stays closed even when no picker can
  // be created.
  command.result = 0;
  auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(command.sender);
  DString name;
  application->engine.Nombre_Campo(static_cast<TEnumCampo>(field), name, 0);
  TLumtraScreen* picker = nullptr;
  DString reply;
  if (std::string(kind) == "file") {
    // The request is a member because the file page receives its address and goes on using it
    // after this function has returned. The fresh object clears what an earlier pick left behind.
    fileRequest = TOpenFileNameOrva();
    TOpenFileNameOrva& request = fileRequest;
    request.wait = 0;
    request.mode = 0;
    request.filter = "*.*|*.*";
    request.restrictToRoots = 1;
    // The general values are set before this call so that the engine can replace them for the
    // field; title and path are set after it and therefore stand.
    application->engine.GetOpenDataCampo(static_cast<TEnumCampo>(field), request);
    request.title = name;
    TValCampo value;
    currentElement->Retorna_Val_Campo_Global1(field, value, true, true);
    request.path = value.text;
    DString folder = TStringNomFitx(value.text).npath();
    // A value with a folder narrows the roots to that folder. An empty value or a bare file name
    // leaves the roots as the engine set them.
    if (value.text.Length() > 0 && folder.Length() > 0) request.roots = folder;
    picker = application->CreateScreen("TPageFileOpen", {&request});
    reply = "showFileOpenEnd";
  } else if (std::string(kind) == "folder") {
    picker = application->CreateScreen("TPageFolderOpen", {combo != nullptr ? combo->value : DString()});
    reply = "showFolderOpenEnd";
  } else {
    picker = application->CreateScreen("TPageCoordinatesInputBox",
                                       {name, combo != nullptr ? combo->value : DString()});
    reply = "showCoordinatesInputBoxEnd";
  }
  if (picker == nullptr) return;
  picker->closeCommand = TPDAUIEngineCommand(nullptr, reply);
  // The id travels on the page and not through the row's control, which a rebuild may have
  // destroyed by the time the answer comes.
  picker->userValue = field;
  engine->ShowPage(picker, nullptr);
}

void TPageProperties::PickerClosed(TPDAUIEngineCommand& command, bool coordinate) {
  // Result 0 means the picker closed without a choice, and the field keeps its value.
  if (command.result == 0 || command.sender == nullptr) return;
  const int field = static_cast<int>(command.sender->userValue);
  TValCampo value;
  if (coordinate) {
    auto* page = dynamic_cast<TPageCoordinatesInputBox*>(command.sender);
    if (page == nullptr || page->resultText.Length() == 0) return;
    // Coordinates are stored as number and text alike: "41.5" gives 41.5 and "41.5". A file or
    // folder answer fills just the text.
    value.number = page->resultText.atof(false);
    value.text = page->resultText;
  } else {
    auto* answer = dynamic_cast<TFileChooserAnswer*>(command.sender);
    if (answer == nullptr) return;
    int result = 0, filterIndex = 0;
    answer->GetFileChooserAnswer(result, value.text, filterIndex);
  }
  StoreValue(field, value, false);
  // The sender is the picker's page and not a row control, so the rows can be rebuilt directly,
  // with the focus back on the edited field.
  BuildFields(field);
}

// Reads the value when the button is pressed; the row itself carries a fixed label and no part of
// the text.
void TPageProperties::ShowSecret(int field) {
  TValCampo value;
  currentElement->Retorna_Val_Campo_Global1(field, value, true, true);
  DString name;
  application->engine.Nombre_Campo(static_cast<TEnumCampo>(field), name, 0);
  TLumtraScreen* viewer = application->CreateScreen("TPageTextViewer", {name, value.text, false});
  if (viewer != nullptr) engine->ShowPage(viewer, nullptr);
}

// The command receives no element, so the viewer's selection has to be set before it runs. The
// edit is ended first, while the sheet still has its element.
void TPageProperties::ZoomTo() {
  application->engine.EndProperties(currentElement, 1);
  if (TVisor_OrvanePocket* viewer = application->engine.viewer)
    viewer->datos.selectedElement = currentElement;
  application->ExecuteCommand(cmdZoomToIt, nullptr, -1);
}

// Mode 5 just answers 1. Otherwise OK on the element the sheet was opened for ends the edit, while
// on one reached from it the sheet goes back to the parent and stays open.
void TPageProperties::OnOk() {
  if (closed) return;
  if (mode == 5) {
    Close(1);
    return;
  }
  if (currentElement == openedElement) {
    application->engine.EndProperties(currentElement, 1);
    TVisor_OrvanePocket* viewer = application->engine.viewer;
    // The mark is read and cleared together, so one change of the menus leads to one reload.
    bool reload = viewer != nullptr && viewer->menusNeedReload != 0;
    if (viewer != nullptr) viewer->menusNeedReload = 0;
    if (!reload) {
      Close(1);
    } else if (application->engine.config.propertiesChangedNotice <= 0) {
      // Without the notice the command is raised directly; with it, the message box sends the same
      // command when answered. Both ways end in CloseToRoot.
      RaiseCommand("okEndAndClosePageUntilFirst", 0, 0, false);
    } else {
      application->ShowMessageBox(engine->TranslateText("{E319}").c_str(), "", MessageBoxDoNotWait, 0,
                                  nullptr, "okEndAndClosePageUntilFirst", nullptr, nullptr, nullptr, nullptr);
    }
    return;
  }
  if (currentElement->ReturnsToParent(0) && currentElement->parent != nullptr) {
    GoTo(currentElement->parent);
    return;
  }
  application->engine.EndProperties(currentElement, 0);
  Close(0);
}

void TPageProperties::OnCancel() {
  if (closed) return;
  if (mode == 5) {
    Close(0);
    return;
  }
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  // The element may have disappeared while the sheet was open. Its pointer is followed, here and
  // for EndProperties, only if the viewer still knows it; otherwise the page just closes.
  bool known = viewer != nullptr && viewer->IsKnownElement(currentElement);
  if (known && currentElement->ReturnsToParent(0) && currentElement->parent != nullptr) {
    GoTo(currentElement->parent);
    return;
  }
  if (known) application->engine.EndProperties(currentElement, 0);
  Close(0);
}

// The last step of OK when the menus have changed: the pages close first and the menus are loaded
// again afterwards.
void TPageProperties::CloseToRoot() {
  application->NotifyDataModified();
  engine->CloseAllPagesToRoot();
  application->engine.ReloadMenus();
}

// Changes the buttons alone and leaves the rows. BuildFields calls FillCommandButtons directly
// instead, as it does one layout for everything.
void TPageProperties::ShowCommandButtons() {
  FillCommandButtons();
  Relayout();
  Invalidate();
}

// Removing index 1 until four children are left spares the template at the front and the three
// fixed buttons at the end; with seven children that takes three removals. The old buttons go
// before the list is emptied because their user values point into it.
void TPageProperties::FillCommandButtons() {
  while (boxButtons->children.count > kFixedButtons) boxButtons->RemoveChild(boxButtons->children[1]);
  commands.Vacia();
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (currentElement != nullptr && viewer != nullptr) {
    // The selection is set first, so that the menu is built with this element as the selected one.
    viewer->datos.selectedElement = currentElement;
    application->engine.GetContextMenuMapa(commands, kButtonMenuFlags, currentElement);
    AddCommandButtons(*boxButtons, *btnItemButtonTemplate, commands, *viewer);
  }
}

// The button carries its command item, run only while the list still holds it; the
// command is copied before it runs, since its reply refills the list.
void TPageProperties::RunCommandButton(TPDAUIEngineCommand& command) {
  if (command.sender == nullptr) return;
  const int index = IndexOfCommand(reinterpret_cast<const TItemComanda*>(command.sender->userValue));
  if (index < 0) return;
  int32_t id = commands[index].id;
  DString parameter = commands[index].parameter;
  // The id rides in the reply's data, where CommandDone reads it to decide what follows.
  TPDAUIEngineCommand reply(this, "menuItemClickedEnd", static_cast<intptr_t>(id));
  application->ExecuteCommand(id, &reply, -1, &parameter);
}

// Compares addresses and doesn't follow the pointer, so a button left over from an earlier list
// yields -1 instead of a read of freed memory.
int TPageProperties::IndexOfCommand(const TItemComanda* item) const {
  for (int i = 0; i < commands.Count(); ++i)
    if (&commands[i] == item) return i;
  return -1;
}

// Result 0 changes nothing. A command that leads to the map closes the pages; any other success
// announces changed data and renews the buttons.
void TPageProperties::CommandDone(const TPDAUIEngineCommand& command) {
  if (command.result == 0) return;
  if (LeadsToTheMap(static_cast<int32_t>(command.data))) {
    engine->CloseAllPagesToRoot();
    return;
  }
  RaiseCommand("orvaEngine_datosModificados", 0, 0, false);
  // The reply can arrive while the pressed button is still handling its click, and refilling
  // removes that button, so the work is left to the timer.
  pendingButtons_ = true;
  timerInterval = 1;
  StartTimer();
}
