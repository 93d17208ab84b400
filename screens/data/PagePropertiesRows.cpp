// The property sheet's rows: one clone of the row template per field, its control chosen
// by the field's kind, the buttons by mode, the title and the focus.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/ElementLook.h"
#include "app/GadgetElementoGPSAutoPintable.h"
#include "app/LumtraApp.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ValCampo.h"
#include "screens/data/PageProperties.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/TrackBar.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

// At layout scale 1; SetUpIconCombo multiplies it, so a scale of 1.5 gives 60.
constexpr int kIconCellWidth = 40;
constexpr int kIconGap = 5;

// Trims a copy, so the caller's value keeps its blanks.
DString Trimmed(const DString& text) {
  DString t = text;
  t.Saca_EspaciosTabs_AntesDespues();
  return t;
}

// "\a\b\c.png" -> "c.png".
DString AfterLastBackslash(const DString& text) {
  // A text without a backslash gives -1 and comes back whole.
  int at = text.strchr_inv('\\');
  return at >= 0 ? text.SubString(at + 1) : text;
}

}  // namespace

// Has to run before BuildFields, which uses these pointers without looking them up again. The
// casts are unchecked, so the skin must give each id to an element of the expected type. The
// templates are cloned for the rows and are not themselves put there.
void TPageProperties::FindElements() {
  auto box = [this](const char* id) {
    return static_cast<TPDAUIEngineElementBox*>(FindElementById(id, true));
  };
  auto combo = [this](const char* id) {
    return static_cast<TPDAUIEngineElementComboBox*>(FindElementById(id, true));
  };
  lblTitle = FindElementById("lblTitle", true);
  boxHead = box("boxHead");
  btnElementPrevious = FindElementById("btnElementPrevious", true);
  lblElementTitle = FindElementById("lblElementTitle", true);
  btnElementNext = FindElementById("btnElementNext", true);
  boxFields = box("boxFields");
  boxFieldTemplate = box("boxFieldTemplate");
  btnZoomTo = FindElementById("btnZoomTo", true);
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  boxButtons = box("boxButtons");
  btnItemButtonTemplate = FindElementById("btnItemButtonTemplate", true);
  btnTemplate = FindElementById("btnTemplate", true);
  cbbTemplate = combo("cbbTemplate");
  cbbTemplateAutoPintable = combo("cbbTemplateAutoPintable");
  cbbTemplateIconized = combo("cbbTemplateIconized");
  // Optional: a skin without it keeps the drop-downs' built-in look.
  lstOptionsTemplate =
      dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstOptionsTemplate", false));
  lblTemplate = FindElementById("lblTemplate", true);
  txtTemplate = FindElementById("txtTemplate", true);
  imgTemplate = FindElementById("imgTemplate", true);
  chkTemplate = FindElementById("chkTemplate", true);
  tkbTrackBar = FindElementById("tkbTrackBar", true);
  tkbTrackBarVolume = FindElementById("tkbTrackBarVolume", true);
  btnStringEncryptTemplate = FindElementById("btnStringEncryptTemplate", true);
}

void TPageProperties::BuildFields(int focusField) {
  // Until FindElements has run there is nothing to build into.
  if (boxFields == nullptr) return;
  // Read before the rows go, so that the position can be put back when a field keeps the focus.
  int scroll = FieldsScroll();
  boxFields->RemoveAllChildren();
  // Comes before ShowHead, which reads the button visibility and the emptied element title set
  // here.
  DString title = BuildTitle();
  TPDAUIEngineElement* firstCandidate = nullptr;
  TPDAUIEngineElement* requested = nullptr;
  AddRows(focusField, firstCandidate, requested);
  ShowButtonsByMode();
  ShowHead(title);
  // Filled before the layout, so that the command buttons are measured in the same pass.
  FillCommandButtons();
  // One layout for the whole sheet: each pass measures every row's texts.
  Relayout();
  // Follows the layout because SetFieldsScroll acts only on a visible scroll bar.
  FocusAfterBuild(requested, firstCandidate, scroll);
  Invalidate();
}

// Navigation state and "parent > name info", cut before the first "|".
DString TPageProperties::BuildTitle() {
  // Parent "Maps", element "Lake" and info "2 of 5" give "Maps > Lake 2 of 5". An unnamed parent
  // drops out together with its " > ", and an unnamed element drops the info.
  DString info;
  bool previous = false, next = false;
  bool siblings = application->engine.ElementoGPS_Siguientes_Info(currentElement, info, previous, next);
  // Both buttons appear or vanish together. At either end of the siblings the one without a target
  // stays visible but disabled, so the head doesn't shift while moving along.
  btnElementPrevious->visible = btnElementNext->visible = siblings;
  btnElementPrevious->enabled = previous;
  btnElementNext->enabled = next;
  DString title;
  if (currentElement != nullptr) {
    TElementoGPS* parentElement = currentElement->parent;
    if (parentElement != nullptr && parentElement->GetName().Length() > 0)
      title << parentElement->GetName() << " > ";
    DString own = currentElement->GetName();
    if (own.Length() > 0) {
      title << own;
      if (info.Length() > 0) title << " " << info;
    }
  }
  // The cut is made on the joined title: "Lake|x" with its info ends as "Lake". A bar in the
  // parent's name takes the element's name away too.
  int bar = title.strchr('|');
  if (bar >= 0) title = title.SubString(0, bar);
  lblTitle->label = title;
  // Emptied at each build; ShowHead tests its length, and a text from the previous element would
  // keep the head open.
  lblElementTitle->label = "";
  return title;
}

// With the head shown, "Maps > Lake 2 of 5" is split into "Maps" for the page title and "Lake 2 of
// 5" for the head. Without it the page title keeps the whole text.
void TPageProperties::ShowHead(const DString& title) {
  boxHead->visible =
      btnElementPrevious->visible || btnElementNext->visible || lblElementTitle->label.Length() > 0;
  if (!boxHead->visible || title.c_str()[0] == '>') return;
  // The last ">" is taken, so a ">" inside the parent's name stays on the parent's side.
  int last = title.strchr_inv('>');
  if (last < 0) return;
  DString after = title.SubString(last + 1);
  after.Saca_Espacios_AntesDespues();
  DString before = title.SubString(0, last);
  before.Saca_Espacios_AntesDespues();
  lblElementTitle->label = after;
  lblTitle->label = before;
}

// Reloads the field list and makes the rows in its order. The control of the field that asked for
// the focus is handed back in "requested", which stays null if that field no longer gets a row.
void TPageProperties::AddRows(int focusField, TPDAUIEngineElement*& firstCandidate,
                              TPDAUIEngineElement*& requested) {
  fields.Vacia(true);
  if (currentElement != nullptr) currentElement->GetPropertyFields(fields);
  // Added behind the element's own fields, so this one comes last.
  int32_t last = kCampoTipoElemento;
  fields.Inserta(&last);
  fields.Cancela_Forma_Arbol();
  if (currentElement == nullptr) return;
  for (int i = 0; i < fields.count; ++i) {
    // Copied before AddRow, which takes i by reference and can move it on when a title absorbs the
    // subtitle after it.
    const int field = fields[i];
    TPDAUIEngineElement* control = AddRow(i, focusField, firstCandidate);
    if (control != nullptr && field == focusField) requested = control;
  }
}

// One row; null when the field gets none.
TPDAUIEngineElement* TPageProperties::AddRow(int& index, int, TPDAUIEngineElement*& firstCandidate) {
  const int field = fields[index];
  const int32_t kind = currentElement->GetFieldMagnitude(field);
  DString name;
  application->engine.Nombre_Campo(static_cast<TEnumCampo>(field), name, 0);
  TValCampo value;
  bool read = currentElement->Retorna_Val_Campo_Global1(field, value, false, false);
  // A title or subtitle that can't be read leaves no row, while other kinds get theirs even when
  // the read fails.
  if (kind == kPropOculto || ((kind == kPropTitulo || kind == kPropSubtitulo) && !read)) return nullptr;
  const bool editable = currentElement->IsFieldEditable(field);
  // Shortens the displayed copy to the file name; the element keeps its path, and OpenPicker reads
  // that again.
  if (kind == kPropArchivo) value.text = TStringNomFitx(value.text).nom_fitx_ext();

  auto* row = static_cast<TPDAUIEngineElementBox*>(boxFieldTemplate->Clone());
  row->id = "";
  row->visible = true;
  row->enabled = true;
  boxFields->AddChild(row, nullptr, nullptr);
  CopyLook(*row, *boxFieldTemplate);
  // The parts are found by the template's ids, so this must come before the ids are cleared. All
  // four have to exist in the row template, because they are used without a null test.
  auto* valueBox = static_cast<TPDAUIEngineElementBox*>(row->FindElementById("boxFieldValue", false));
  auto* title = static_cast<TPDAUIEngineElementLabel*>(row->FindElementById("lblFieldTitle", false));
  TPDAUIEngineElement* units = row->FindElementById("lblFieldUnits", false);
  TPDAUIEngineElement* remove = row->FindElementById("btnFieldRemove", false);
  // Every row is a copy of one template, so the ids would repeat on the page. From here on
  // MakeControl finds the parts by their type and order.
  for (TPDAUIEngineElement* e :
       {static_cast<TPDAUIEngineElement*>(valueBox), static_cast<TPDAUIEngineElement*>(title), units, remove})
    e->id = "";
  DString caption = Trimmed(name);
  // "Colour" becomes "Colour:", and "Colour:" stays as it is. An empty caption gets no colon, so
  // the title can be hidden below.
  if (caption.Length() > 0 && caption.c_str()[caption.Length() - 1] != ':') caption << ":";
  title->label = caption;
  units->visible = false;

  // Kept because MakeControl may advance the index, while the focus rule below asks whether this
  // row began at the first field.
  const int first = index;
  TPDAUIEngineElement* control = MakeControl(field, kind, name, value, editable, *row, index);

  const bool removable = editable && currentElement->CanRemoveField(field, 0);
  remove->visible = removable;
  if (removable) {
    // OnRowEvent answers this by storing an empty value in the field named by the user value.
    remove->onCommand = "eliminaPropiedad";
    remove->userValue = field;
  }
  // Tested after MakeControl, which blanks the title for action and link buttons and replaces it
  // for title fields.
  title->visible = title->label.Length() > 0;
  // Settled by the first row that has a control. If the very first field is read-only, its value
  // box is taken instead, since the control inside is generally disabled.
  if (firstCandidate == nullptr && control != nullptr)
    firstCandidate = (!editable && first == 0) ? static_cast<TPDAUIEngineElement*>(valueBox) : control;
  return control;
}

// A template's clone with the field id in its user value and a fresh id.
TPDAUIEngineElement* TPageProperties::CloneTemplate(TPDAUIEngineElement* from, int field) {
  TPDAUIEngineElement* control = from->Clone();
  // The template's id must not appear twice on the page; MakeControl has a new one made where a
  // title needs to refer to the control.
  control->id = "";
  control->visible = true;
  control->userValue = field;
  return control;
}

// Picks a template by the field's kind, fills it and hangs it in the row's value box. It can move
// the index by one, which tells AddRows that the following field has been used up.
TPDAUIEngineElement* TPageProperties::MakeControl(int field, int32_t kind, const DString& name,
                                                  TValCampo& value, bool editable,
                                                  TPDAUIEngineElementBox& row, int& index) {
  TPDAUIEngineElementBox* valueBox = nullptr;
  // The first box among the row's direct children holds the value.
  for (int i = 0; i < row.children.count && valueBox == nullptr; ++i)
    valueBox = dynamic_cast<TPDAUIEngineElementBox*>(row.children[i]);
  TPDAUIEngineElementLabel* title = nullptr;
  TPDAUIEngineElement* units = nullptr;
  for (int i = 0; i < row.children.count; ++i) {
    TPDAUIEngineElement* c = row.children[i];
    // The first label is the title and the second the units, so the order of the labels in the
    // skin's row template matters.
    if (auto* label = dynamic_cast<TPDAUIEngineElementLabel*>(c)) {
      if (title == nullptr)
        title = label;
      else if (units == nullptr)
        units = label;
    }
  }
  TPDAUIEngineElement* control = nullptr;
  bool changeable = true;  // enabled by editability, value box clickable when not
  // Shared set-up for the combo kinds. The before-list command decides what a press does: fill the
  // list, or open a page or dialog instead. A chosen item is reported through comboBoxValueChanged
  // unless the caller changes that.
  auto combo = [&](TPDAUIEngineElementComboBox* from, const char* beforeList) {
    auto* c = static_cast<TPDAUIEngineElementComboBox*>(CloneTemplate(from, field));
    c->onCommand = "comboBoxValueChanged";
    c->beforeShowListCommand = beforeList;
    c->value = value.text;
    StyleOptionsList(*c->listBox);
    return c;
  };
  DString unitName = application->engine.unidades.Nombre_Unidad(value.unit, false);
  switch (kind) {
    // Here and in the folder, file and coordinate cases below, the combo is just a frame for the
    // value: its before-list command opens something else and answers 0.
    case kPropDialogo:
    case kPropDialogoTexto:
      control = combo(cbbTemplate, "showEjecutaDialogPropiedad");
      break;
    case kPropCarpeta:
      control = combo(cbbTemplate, "showFolderOpen");
      break;
    case kPropArchivo:
      control = combo(cbbTemplate, "showFileOpen");
      break;
    case kPropLatitud:
    case kPropLongitud:
      control = combo(cbbTemplate, "showCoordinatesInputBox");
      break;
    // Loads the picture of the current symbol alone; those of the list wait until it is opened.
    case kPropSimbolo: {
      auto* c = combo(cbbTemplateIconized, "fillElementFieldOptionsCombo");
      SetUpIconCombo(*c, value.text);
      control = c;
      break;
    }
    case kPropCheck: {
      auto* c = static_cast<TPDAUIEngineElementCheckBox*>(CloneTemplate(chkTemplate, field));
      c->checked = value.number != 0;
      c->onCommand = "checkBoxValueChanged";
      control = c;
      break;
    }
    case kPropAccion:
    case kPropEnlace:
    case kPropEnlaceLista:
      control = CloneTemplate(btnTemplate, field);
      // The button itself bears the field's name, so the title is blanked and AddRow hides it.
      control->label = name;
      control->flex = 1;
      control->onCommand = kind == kPropAccion ? "ejecutaAccion" : "showElement";
      title->label = "";
      break;
    case kPropBarra:
    case kPropBarra255: {
      // The type is checked before the cast, as the group name exists only in TGrupoConfig. The
      // "audio" group gets the volume bar and all else the plain one.
      auto* group =
          currentElement->tipo == teGrupoConfig ? static_cast<TGrupoConfig*>(currentElement) : nullptr;
      bool audio = group != nullptr && group->grupo.Strcmp("audio") == 0;
      auto* bar = static_cast<TPDAUIEngineElementTrackBar*>(
          CloneTemplate(audio ? tkbTrackBarVolume : tkbTrackBar, field));
      bar->value = static_cast<int32_t>(value.number);
      bar->onCommand = "trackBarValueChanged";
      // The other bar kind keeps the maximum of its template.
      if (kind == kPropBarra255) bar->maximumValue = 255;
      control = bar;
      break;
    }
    case kPropCifrado:
      control = CloneTemplate(btnStringEncryptTemplate, field);
      // The button shows a fixed text; the value is left out of the row and read by ShowSecret
      // when asked for.
      control->label = engine->TranslateText("{R239}");
      control->flex = 1;
      control->onCommand = "showStringEncriptValue";
      break;
    case kPropImagen:
      control = CloneTemplate(imgTemplate, field);
      control->image = value.picture;
      // Cleared so that the template's picture name doesn't stay beside the field's own picture.
      control->imageName = "";
      changeable = false;
      break;
    case kPropTema: {
      // No before-list command is needed, since SetUpThemeCombo fills the list now and not at
      // opening.
      auto* c = combo(cbbTemplate, "");
      c->onCommand = "comboBoxValueUIThemeChanged";
      SetUpThemeCombo(*c, value.text);
      control = c;
      break;
    }
    case kPropTitulo: {
      control = CloneTemplate(lblTemplate, field);
      title->label = value.text;
      control->label = "";
      TValCampo next;
      // A subtitle right after the title shares its row. With the title at index 0 the index
      // becomes 1, the loop goes on to 2, and the subtitle gets no row of its own. If the subtitle
      // can't be read the index stays, and AddRow then skips it. The count is tested first, so a
      // title at the end reads nothing beyond the list.
      if (index + 1 < fields.count &&
          currentElement->GetFieldMagnitude(fields[index + 1]) == kPropSubtitulo &&
          currentElement->Retorna_Val_Campo_Global1(fields[index + 1], next, false, false)) {
        control->label = next.text;
        ++index;
      }
      changeable = false;
      break;
    }
    default:
      // For the remaining kinds the order decides: a field that paints itself comes before one
      // with a list of values, then an editable text box, and last a plain label.
      if (currentElement->HayPintaPropiedad(field)) {
        auto* gadget = new TGadgetElementoGPSAutoPintable(application, currentElement, field);
        gadget->engine = engine;
        // The gadget is constructed with its element and field instead of being cloned, so it
        // copies the template and repeats by hand what CloneTemplate would set.
        gadget->CopyFrom(cbbTemplateAutoPintable);
        gadget->id = "";
        gadget->visible = true;
        gadget->userValue = field;
        gadget->onCommand = "comboBoxValueChanged";
        gadget->beforeShowListCommand = "fillElementFieldOptionsComboAutoPintable";
        gadget->value = Trimmed(value.text);
        control = gadget;
      } else if (currentElement->Hay_Lista_Campo(field)) {
        currentElement->Retorna_Val_Campo_Global1(field, value, false, true);
        auto* c = combo(cbbTemplate, "fillElementFieldOptionsCombo");
        c->value = Trimmed(value.text);
        control = c;
      } else if (editable) {
        auto* box = static_cast<TPDAUIEngineElementTextBox*>(CloneTemplate(txtTemplate, field));
        box->onCommand = "textBoxValueChanged";
        // Other kinds accept number keys only and show their unit, because textBoxValueChanged
        // turns what was typed into a number.
        if (kind != kPropTexto && kind != kPropTextoLibre) {
          box->onlyAcceptKeyCharNumbers = true;
          units->label = unitName;
          units->visible = unitName.Length() > 0;
          currentElement->Retorna_Val_Campo_Global1(field, value, false, false);
        }
        box->value = Trimmed(value.text);
        control = box;
      } else {
        control = CloneTemplate(lblTemplate, field);
        control->label = Trimmed(value.text);
        if (kind != kPropTexto) {
          units->label = unitName;
          units->visible = unitName.Length() > 0;
        }
        // Stacked vertically, so the value stands on its own line and not beside the title.
        if (name.Strcmp("DeviceID") == 0) row.layout = LayoutVertical;
        changeable = false;
      }
      break;
  }
  // Values take the row's width; a check box and a picture keep their own size.
  if (kind != kPropCheck && kind != kPropImagen) control->flex = 1;
  valueBox->AddChild(control, nullptr, nullptr);
  if (changeable) {
    // The button of an encrypted value stays enabled for a read-only field too, since it shows the
    // text and doesn't change it.
    if (kind != kPropCifrado) control->enabled = editable;
    // The value box takes the clicks that a disabled control would not.
    if (!editable) valueBox->isClickable = true;
    // The clone's id is still empty here, and the title needs a real one to point at.
    control->EnsureId();
    title->forId = control->id;
  } else {
    // Labels and pictures can't be changed anyway; they stay enabled so they aren't drawn as
    // disabled.
    control->enabled = true;
  }
  return control;
}

// The drop-down lists take the skin's list look (selection colours, frame, font) from the
// hidden list template; a combo box alone gives its list fixed colours and no frame.
void TPageProperties::StyleOptionsList(TPDAUIEngineElementListBox& list) {
  // Without the template the list is left as the combo made it.
  if (lstOptionsTemplate == nullptr) return;
  const TPDAUIEngineElementListBox& from = *lstOptionsTemplate;
  // The colour arrays are copied whole, one entry per state, so states other than the normal one
  // follow the skin as well.
  std::copy(std::begin(from.itemForeground), std::end(from.itemForeground), list.itemForeground);
  std::copy(std::begin(from.itemBackground), std::end(from.itemBackground), list.itemBackground);
  std::copy(std::begin(from.itemBackgroundH), std::end(from.itemBackgroundH), list.itemBackgroundH);
  std::copy(std::begin(from.itemBorder), std::end(from.itemBorder), list.itemBorder);
  list.background[StateNormal] = list.background[StateFocus] = from.background[StateNormal];
  // The open list holds the focus; the combo box rewrites the other state at each layout.
  list.border[StateFocus] = from.border[StateNormal];
  list.font = from.font;
  list.minimumItemHeight = from.minimumItemHeight;
  list.itemPadding = from.itemPadding;
}

// Kind 19: a grid of symbol cells with images; the combo shows the chosen symbol's image.
void TPageProperties::SetUpIconCombo(TPDAUIEngineElementComboBox& combo, const DString& value) {
  // Prepares how the list will look and what the closed combo shows. The items come later from
  // FillOptions.
  TPDAUIEngineElementListBox& list = *combo.listBox;
  // The product is cut to whole pixels: a scale of 1.33 gives 53.2 and so 53.
  list.minimumItemWidth = static_cast<int32_t>(kIconCellWidth * CurrentLayoutScale());
  list.showImage = true;
  list.showLabelMultilines = 0;
  list.padding.inner = 5;
  list.itemPadding.inner = kIconGap;
  combo.hideImageInSelectedItem = false;
  DString shown = AfterLastBackslash(Trimmed(value));
  // Takes the full value, because the picture is found by its path and not by the shortened name
  // shown beside it.
  combo.image = resources.GetImage(value, true, false);
  DString blank(" ");
  // "\icons\Flag.png" is shown as " Flag.png", the form that IconMatchText gives each option for
  // the comparison.
  blank << shown;
  combo.value = blank;
}

// Kind 101: the skin's themes ("name=title;" each), the dark ones left out of sight.
void TPageProperties::SetUpThemeCombo(TPDAUIEngineElementComboBox& combo, const DString& value) {
  Vector<DString> entries(8, 8);
  DString catalogue = engine->skin.themesList;
  // ThemeChosen splits the same text again, so both places must use the same separator and
  // options.
  catalogue.Separa_En_Palabras(";", entries, -1, true, catalogue.GetCodepage());
  combo.listBox->items.Vacia(true);
  for (int i = 0; i < entries.count; ++i) {
    const DString& entry = entries[i];
    int equals = entry.strchr('=');
    // "blue=Blue sky" gives the name "blue" and the title "Blue sky"; an entry without "=" serves
    // as both.
    DString themeName = equals >= 0 ? entry.SubString(0, equals) : entry;
    DString themeTitle = equals >= 0 ? entry.SubString(equals + 1) : entry;
    TPDAUIEngineElementListBox::ListBoxItem item(themeTitle, nullptr, i);
    // Hidden but still inserted: leaving it out would shift the later items, and ThemeChosen would
    // store the wrong theme. The search covers the whole entry, so "dark" in the title hides it
    // too.
    item.visible = entry.strstr("dark") < 0;
    combo.listBox->items.Inserta(&item);
    // The stored value is a name while the combo shows the title. A hidden theme in use is still
    // displayed as the current one.
    if (themeName.Strcmp(value.c_str()) == 0) {
      combo.listBox->selectedIndex = i;
      combo.value = themeTitle;
    }
  }
}

// True wherever the word stands in the skin's name, since strstr returns a position and 0 counts
// as found.
bool TPageProperties::SkinIsTovaro() {
  return engine->skin.name.strstr("tovaro") >= 0;
}

// Runs at each build, because in mode 1 the buttons depend on the element shown. Showing a
// disabled button in a tovaro skin keeps its place in the row.
void TPageProperties::ShowButtonsByMode() {
  const bool tovaro = SkinIsTovaro();
  switch (mode) {
    case 0:
      btnOk->visible = btnOk->enabled = true;
      btnCancel->visible = tovaro;
      btnCancel->enabled = false;
      btnZoomTo->visible = false;
      break;
    case 1:
      btnZoomTo->visible = false;
      btnCancel->visible = btnCancel->enabled = true;
      // OK belongs to the element the sheet was opened for; on one reached from it, cancel is the
      // way back to the parent.
      if (currentElement == openedElement) {
        btnOk->visible = btnOk->enabled = true;
      } else {
        btnOk->visible = tovaro;
        btnOk->enabled = false;
      }
      break;
    case 2: {
      // The single button left looks like OK but is still the cancel button, so pressing it runs
      // OnCancel. Its look is copied again at each build, which changes nothing the second time.
      btnOk->visible = false;
      btnZoomTo->visible = false;
      btnCancel->visible = btnCancel->enabled = true;
      btnCancel->image = btnOk->image;
      btnCancel->imageName = btnOk->imageName;
      for (int state = 0; state < kVisualStateCount; state++)
        btnCancel->foreground[state] = btnOk->foreground[state];
      btnCancel->font = btnOk->font;
      auto* cancel = dynamic_cast<TPDAUIEngineElementButton*>(btnCancel);
      auto* ok = dynamic_cast<TPDAUIEngineElementButton*>(btnOk);
      // The pressed picture exists only in the button class, so it is copied when both elements
      // are of that class.
      if (cancel != nullptr && ok != nullptr) {
        cancel->imagePressedName = ok->imagePressedName;
        cancel->imagePressed = ok->imagePressed;
      }
      break;
    }
    case 4:
      btnOk->visible = false;
      btnCancel->visible = btnCancel->enabled = true;
      btnZoomTo->visible = btnZoomTo->enabled = true;
      break;
    case 5:
      // Here both buttons simply close the page, with 1 for OK and 0 for cancel.
      btnOk->visible = btnOk->enabled = true;
      btnCancel->visible = btnCancel->enabled = true;
      btnZoomTo->visible = false;
      break;
    // Any other mode leaves the buttons as the skin defines them.
    default:
      break;
  }
  // The zoom button needs no test, as its mode shows cancel too. The command buttons live in the
  // same box and vanish with it.
  boxButtons->visible = btnOk->visible || btnCancel->visible;
}

// Without a scroll bar the position counts as 0.
int TPageProperties::FieldsScroll() {
  return boxFields->scrollBar != nullptr ? boxFields->scrollBar->position : 0;
}

void TPageProperties::SetFieldsScroll(int position) {
  // A hidden bar means that everything fits, so there is nothing to move.
  if (boxFields->scrollBar != nullptr && boxFields->scrollBar->visible)
    boxFields->scrollBar->SetScrollPosition(position);
}

void TPageProperties::FocusAfterBuild(TPDAUIEngineElement* requested, TPDAUIEngineElement* firstCandidate,
                                      int scroll) {
  // A requested field comes first, then the next button, the first usable control and finally the
  // field box. The old position is restored before the focus is set, so the edited row reappears
  // where it was.
  if (requested != nullptr) {
    SetFieldsScroll(scroll);
    SetFocus(requested, true);
  } else if (btnElementNext->visible) {
    SetFocus(btnElementNext, true);
  } else if (firstCandidate != nullptr) {
    SetFocus(firstCandidate, true);
  } else {
    // Reached when no row offers a control and there are no siblings to move to, so the list
    // starts at its top.
    SetFieldsScroll(0);
    SetFocus(boxFields, true);
  }
}
