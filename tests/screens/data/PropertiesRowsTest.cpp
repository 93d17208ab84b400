// The property sheet's rows, title, buttons and keys.
#include <gtest/gtest.h>

#include "PropertiesFixture.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/TrackBar.h"

namespace app_test {
namespace {

// "tag event-or-list-command enabled|disabled" for a control.
std::string Describe(TPDAUIEngineElement* control) {
  // A missing control reads as "none", so a table row can state that a field has no control
  // without the test dereferencing null.
  if (control == nullptr) return "none";
  std::string text = control->tag.c_str();
  auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(control);
  // A combo box that has a command to run before its list drops down is described by that command;
  // every other control, and a combo box without one, is described by onCommand.
  std::string event = combo != nullptr && combo->beforeShowListCommand.Length() > 0
                          ? combo->beforeShowListCommand.c_str()
                          : control->onCommand.c_str();
  // A control with no command adds no word here, so a picture reads "imagebox on" rather than
  // leaving a double space.
  if (!event.empty()) text += " " + event;
  text += control->enabled ? " on" : " off";
  return text;
}

// Opens the sample once and checks each field's row against the table. Control finds a field by
// its userValue inside the row's value box; RowLabel and RowRemove then climb back to the row and
// search its direct children.
TEST_F(PropertiesTest, EveryKindOfTheSampleGetsItsControl) {
  ASSERT_NE(sample, nullptr);
  TPageProperties* sheet = Open(sample);
  struct Row {
    int field;
    const char* control;
    const char* title;
    const char* units;
    bool remove;
  } rows[] = {
      {2901, "textbox textBoxValueChanged on", "Name:", "", false},
      {2902, "textbox textBoxValueChanged on", "Height:", "m", true},
      {2903, "combobox showEjecutaDialogPropiedad on", "Opening hours:", "", false},
      {2904, "combobox fillElementFieldOptionsCombo on", "Symbol:", "", false},
      {2905, "checkbox checkBoxValueChanged on", "Visible:", "", false},
      {2906, "combobox showEjecutaDialogPropiedad on", "Note:", "", false},
      {2907, "button ejecutaAccion on", "", "", false},
      {2908, "button showElement on", "", "", false},
      {2909, "button showElement on", "", "", false},
      {2910, "combobox showFolderOpen on", "Folder:", "", false},
      {2911, "combobox showFileOpen on", "Track file:", "", false},
      {2912, "textbox textBoxValueChanged on", "Comment:", "", false},
      {2913, "combobox showCoordinatesInputBox on", "Latitude:", "", false},
      {2914, "combobox showCoordinatesInputBox on", "Longitude:", "", false},
      {2915, "trackbar trackBarValueChanged on", "Level:", "", false},
      {2916, "trackbar trackBarValueChanged on", "Contrast:", "", false},
      {2917, "imagebox on", "Picture:", "", false},
      {2918, "button showStringEncriptValue on", "Access code:", "", false},
      {2919, "combobox comboBoxValueUIThemeChanged on", "Theme:", "", false},
      {2920, "label on", "Totals", "", false},
      {2921, "none", "", "", false},
      {2922, "none", "", "", false},
      {2923, "combobox fillElementFieldOptionsCombo on", "Colour scheme:", "", false},
      {kCampoColor, "combobox fillElementFieldOptionsComboAutoPintable on", "Colour:", "", false},
      {kCampoIdioma, "combobox fillElementFieldOptionsCombo on", "Language:", "", false},
      {2924, "label on", "DeviceID:", "", false},
      {kCampoTipoElemento, "none", "", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    TPDAUIEngineElement* control = Control(sheet, row.field);
    EXPECT_EQ(Describe(control), row.control);
    // The "none" rows end here, because the row lookups below start from the control and need a
    // real one.
    if (control == nullptr) continue;
    TPDAUIEngineElement* title = RowLabel(control, 0);
    // A hidden label counts as empty text, so "" in the table covers both a label that is not
    // shown and one that is blank.
    EXPECT_EQ(std::string(title->visible ? title->label.c_str() : ""), row.title);
    TPDAUIEngineElement* units = RowLabel(control, 1);
    EXPECT_EQ(std::string(units->visible ? units->label.c_str() : ""), row.units);
    // The remove button is looked for among the row's direct children only. A field whose own
    // control is a button, such as 2907, keeps that button one level deeper in the value box, so
    // the two are not confused.
    EXPECT_EQ(RowRemove(control)->visible, row.remove);
  }
  // The heading took its sub-heading along; the track file shows its name only; the
  // contrast bar runs to 255; the device id's row stands upright; the first row has the
  // focus.
  EXPECT_EQ(std::string(Control(sheet, 2920)->label.c_str()), "3 items");
  EXPECT_EQ(std::string(static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2911))->value.c_str()),
            "walk.gpx");
  EXPECT_EQ(static_cast<TPDAUIEngineElementTrackBar*>(Control(sheet, 2916))->maximumValue, 255);
  EXPECT_EQ(RowOf(Control(sheet, 2924))->layout, LayoutVertical);
  EXPECT_EQ(RowOf(Control(sheet, 2901))->layout, LayoutHorizontal);
  EXPECT_EQ(sheet->focus, Control(sheet, 2901));
  // Both fields are described as the same kind of text box in the table, so this flag is what
  // tells the number field 2902 from the free text of 2912.
  EXPECT_TRUE(static_cast<TPDAUIEngineElementTextBox*>(Control(sheet, 2902))->onlyAcceptKeyCharNumbers);
  EXPECT_FALSE(static_cast<TPDAUIEngineElementTextBox*>(Control(sheet, 2912))->onlyAcceptKeyCharNumbers);
  // Every control carries its field and a label "for" it.
  auto* title = dynamic_cast<TPDAUIEngineElementLabel*>(RowLabel(Control(sheet, 2902), 0));
  // Stops the test if the row's first label is missing or of another class, since forId is read
  // from it next.
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(std::string(title->forId.c_str()), std::string(Control(sheet, 2902)->id.c_str()));
}

// An element that writes the unit into the text of a value read for display, as the
// engine's formatting does.
class FormattingSample : public TElementoMuestra {
 public:
  // The element has a single field, so its sheet shows just the value under test.
  FormattingSample() : TElementoMuestra("Formatting", {Height()}) {}
  bool Retorna_Val_Campo_Global1(int field, TValCampo& value, bool formatText, bool withUnit) override {
    const bool read = TElementoMuestra::Retorna_Val_Campo_Global1(field, value, formatText, withUnit);
    // The suffix is added only when the base class found the field and the caller asked for
    // formatting or a unit. A sheet that passed either flag would get "12 m" in the control and
    // "m" again in the units label; with both flags off the text stays "12".
    if (read && (formatText || withUnit)) value.text << " m";
    return read;
  }
  // Static because the constructor calls it to build the base class's argument, when no part of
  // the object exists yet.
  static Campo Height() {
    Campo height;
    height.id = 2950;
    height.name = "Height";
    height.kind = kPropNumero;
    height.text = "12";
    height.number = 12;
    height.unit = 3;
    height.editable = false;
    return height;
  }
};

// The sheet reads plain values: the unit shows once, in its own label.
TEST_F(PropertiesTest, ValuesAreReadPlainAndTheUnitShowsBesideThem) {
  auto* element = viewer->datos.raiz->AddChild(new FormattingSample());
  TPageProperties* sheet = Open(element);
  TPDAUIEngineElement* height = Control(sheet, 2950);
  ASSERT_NE(height, nullptr);
  EXPECT_STREQ(height->label.c_str(), "12");
  EXPECT_STREQ(RowLabel(height, 1)->label.c_str(), "m");
  EXPECT_TRUE(RowLabel(height, 1)->visible);
}

TEST_F(PropertiesTest, NonEditableFieldsShowDisabledControlsInClickableBoxes) {
  // Both flags are cleared before the sheet opens, so the rows are built from the changed fields.
  sample->Find(2905)->editable = false;
  sample->Find(2918)->editable = false;
  TPageProperties* sheet = Open(sample);
  TPDAUIEngineElement* check = Control(sheet, 2905);
  EXPECT_FALSE(check->enabled);
  // The control's parent is the row's value box, which has to take the clicks while the control
  // itself is disabled.
  EXPECT_TRUE(check->parent->isClickable);
  EXPECT_TRUE(Control(sheet, 2918)->enabled) << "the secret's button keeps its template's state";
}

TEST_F(PropertiesTest, TrackSheetShowsLengthAndPointsInOneRow) {
  TElementoGPS* track = viewer->datos.tracks->Child(0);
  TPageProperties* sheet = Open(track);
  TPDAUIEngineElement* length = Control(sheet, kCampoLongitud);
  ASSERT_NE(length, nullptr);
  // The number of points has no control of its own; the next check finds it in the text of the
  // length's control.
  EXPECT_EQ(Control(sheet, kCampoNumPuntos), nullptr);
  EXPECT_NE(std::string(length->label.c_str()).find("points"), std::string::npos);
  // The title carries the unit. Either kilometres or metres will do, so the test does not depend
  // on how long the demo track is; the space before "m" keeps "km" from matching the second
  // search.
  EXPECT_EQ(std::string(RowLabel(length, 0)->label.c_str()).find("km") != std::string::npos ||
                std::string(RowLabel(length, 0)->label.c_str()).find(" m") != std::string::npos,
            true);
  // The last row says what the element is.
  EXPECT_EQ(std::string(RowLabel(Control(sheet, kCampoTipoElemento), 0)->label.c_str()), "Track");
}

TEST_F(PropertiesTest, TitleNamesParentAndElementAndTheHeadTakesTheName) {
  TElementoGPS* list = viewer->datos.balizas;
  // The first of at least two siblings is needed: it has a next element to step to but no previous
  // one, which the button checks below rely on.
  ASSERT_GE(list->NumChildren(), 2);
  TElementoGPS* first = list->Child(0);
  TPageProperties* sheet = Open(first);
  EXPECT_TRUE(sheet->btnElementNext->visible);
  EXPECT_FALSE(sheet->btnElementPrevious->enabled);
  EXPECT_TRUE(sheet->boxHead->visible);
  EXPECT_EQ(std::string(sheet->lblTitle->label.c_str()), list->GetName().c_str());
  std::string head = sheet->lblElementTitle->label.c_str();
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // heading begins with the element's name.
  EXPECT_EQ(head.rfind(first->GetName().c_str(), 0), 0u) << head;
  // The heading also gives the position among the siblings. The total after the slash is left
  // open, so adding waypoints to the demo world does not break the test.
  EXPECT_NE(head.find("1/"), std::string::npos) << head;
  EXPECT_EQ(sheet->focus, sheet->btnElementNext);

  // A settings group has no siblings and no head.
  TPageProperties* audio = Open(Group("audio"), 2);
  EXPECT_FALSE(audio->boxHead->visible);
  EXPECT_EQ(std::string(audio->lblTitle->label.c_str()), "Settings > Sound");
}

TEST_F(PropertiesTest, ButtonsFollowTheModeAndTheSkinName) {
  struct Row {
    int mode;
    bool away;
    const char* skin;
    const char* buttons;  // ok, cancel, zoom: V visible, D visible but disabled, - hidden
  } rows[] = {
      {0, false, "default", "V--"}, {0, false, "tovaro_240", "VD-"}, {1, false, "default", "VV-"},
      {1, true, "default", "-V-"},  {1, true, "tovaro_240", "DV-"},  {2, false, "default", "-V-"},
      {4, false, "default", "-VV"}, {5, false, "default", "VV-"},
  };
  // The rows overwrite the skin's name in place, so it is saved here and put back after the loop.
  // A failed check inside the loop does not end the test, so the restore is still reached.
  const DString kept = ui().skin.name;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode) + (row.away ? " away " : " ") + row.skin);
    ui().skin.name = row.skin;
    TPageProperties* sheet = Open(sample, row.mode);
    // An "away" row raises the command of field 2909 before the buttons are read. In mode 1 with
    // the default skin that turns "VV-" into "-V-".
    if (row.away) {
      Raise(Control(sheet, 2909), "showElement");
      Tick();
    }
    // Hidden is tested first, so a button that is both hidden and disabled reads as "-", not "D".
    auto state = [](TPDAUIEngineElement* b) { return !b->visible ? '-' : b->enabled ? 'V' : 'D'; };
    std::string seen{state(sheet->btnOk), state(sheet->btnCancel), state(sheet->btnZoomTo)};
    EXPECT_EQ(seen, row.buttons);
    EXPECT_TRUE(sheet->boxButtons->visible);
    // In mode 2 cancel is the one visible button, and it must wear the picture of the hidden ok
    // button.
    if (row.mode == 2) {
      EXPECT_EQ(std::string(sheet->btnCancel->imageName.c_str()), sheet->btnOk->imageName.c_str());
    }
    sheet->Close(0);
    Tick();
  }
  ui().skin.name = kept;
}

TEST_F(PropertiesTest, ArrowKeysStaySwallowedWhileTheHeadSteps) {
  TPageProperties* sheet = Open(viewer->datos.balizas->Child(0));
  TPDAUIEngineElement* before = sheet->focus;
  Key(VK_RIGHT);
  Key(VK_LEFT);
  EXPECT_EQ(sheet->focus, before);
  // Down must still move the focus, which shows that the sheet is handling keys and that only the
  // sideways arrows leave the focus alone.
  Key(VK_DOWN);
  EXPECT_NE(sheet->focus, before);
}

class PropertiesScreens : public PropertiesTest,
                          public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  // GetParam is static in GoogleTest, so it can be called here, before the parameter interface's
  // own base is constructed.
  PropertiesScreens() : PropertiesTest(GetParam()) {}
  // The size goes into each picture's name, for example "properties_track_480x800", so the runs at
  // the two sizes do not overwrite each other.
  std::string Size() { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
};

// Every sheet the program opens loads from the page file at both sizes; the pictures are
// written for looking at when LUMTRA_APP_PNG_DIR is set.
TEST_P(PropertiesScreens, EverySheetLoadsWithItsRows) {
  struct Sheet {
    const char* name;
    TElementoGPS* element;
    int mode;
    int field;
  } sheets[] = {
      {"sample", sample, 1, 2901},
      {"waypoint", viewer->datos.balizas->Child(0), 4, kCampoNombre},
      {"track", viewer->datos.tracks->Child(0), 0, kCampoNombre},
      {"audio", Group("audio"), 2, kCampoVolumen},
      {"brightness", Group("brightness"), 2, kCampoBrillo},
      {"general", Group("general", 501), 0, kCampoTema},
      {"gps", Group("gps", 1013), 0, kCampoNavegacionEstatica},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.name);
    TPageProperties* sheet = Open(s.element, s.mode);
    // One known field per sheet stands for its rows having been loaded.
    EXPECT_NE(Control(sheet, s.field), nullptr);
    SaveScreen(std::string("properties_") + s.name + "_" + Size());
    if (s.element == sample) {
      // Focusing a field far down the sheet brings the lower rows into the second picture.
      sheet->SetFocus(Control(sheet, 2923), true);
      Tick();
      SaveScreen("properties_sample_scrolled_" + Size());
      auto* symbols = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2904));
      sheet->SetFocus(symbols, true);
      symbols->ShowList();
      Tick();
      SaveScreen("properties_sample_symbols_" + Size());
      // The list is closed so that it does not show in the pictures taken after it.
      sheet->CloseAllPopups();
    }
    // The general group's language grid and its units option list, dropped down.
    for (int field : {kCampoIdioma, kCampoUnidades}) {
      auto* options = dynamic_cast<TPDAUIEngineElementComboBox*>(Control(sheet, field));
      // The cast gives null both for a sheet without the field and for a control of another class,
      // and such sheets are skipped. The sample has a language combo box too, so it also gets a
      // list picture.
      if (options == nullptr) continue;
      sheet->SetFocus(options, true);
      options->ShowList();
      Tick();
      SaveScreen(std::string("properties_") + s.name + "_list" + std::to_string(field) + "_" + Size());
      sheet->CloseAllPopups();
    }
    sheet->Close(0);
    Tick();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PropertiesScreens,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the size is joined with an "x", as in "240x320".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app_test
