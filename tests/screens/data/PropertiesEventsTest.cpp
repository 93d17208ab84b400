// The property sheet's write-back, pickers, navigation and answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "PropertiesFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/RelojTierra.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/UserTypes.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageFileOpen.h"
#include "screens/dialogs/PageFolderOpen.h"
#include "screens/search/PageCoordinatesInputBox.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/TrackBar.h"

namespace app_test {
namespace {

// A sample field whose store the element refuses, with or without a reason.
class RefusingSample : public TElementoMuestra {
 public:
  using TElementoMuestra::TElementoMuestra;
  // Refuses whatever field and value it is given, so the element keeps its old content, and counts
  // the attempt.
  bool SetFieldValue(int, const TValCampo&, DString& error) override {
    error = reason.c_str();
    ++tries;
    return false;
  }
  // Left empty, it stands for a refusal without an explanation, for which the sheet shows no
  // warning.
  std::string reason;
  int tries = 0;
};

// Sets the four members that the tests here need; the others stay as Campo creates them.
TElementoMuestra::Campo Field(int id, const char* name, int32_t kind, const char* text) {
  TElementoMuestra::Campo f;
  f.id = id;
  f.name = name;
  f.kind = kind;
  f.text = text;
  return f;
}

// Puts the text straight into the control and raises the event that typing would cause. The cast
// is unchecked, so the control has to be a text box.
void Type(TPDAUIEngineElement* control, const char* text) {
  static_cast<TPDAUIEngineElementTextBox*>(control)->value = text;
  control->RaiseCommand("textBoxValueChanged", 0, 0, false);
}

TEST_F(PropertiesTest, TypedTextIsStoredAsNumberOrTextByKind) {
  // The field's kind decides where the text goes. "12.5" typed into 2902 becomes the number 12.5
  // with an empty text, while in 2912 it stays text and the number is 0.
  struct Row {
    int field;
    const char* typed;
    double number;
    const char* text;
  } rows[] = {
      {2902, "12.5", 12.5, ""}, {2912, "12.5", 0, "12.5"}, {2901, "Lindmoor mill", 0, "Lindmoor mill"}};
  TPageProperties* sheet = Open(sample);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    TPDAUIEngineElement* box = Control(sheet, row.field);
    Type(box, row.typed);
    // The rebuild waits until the text box's event has returned.
    EXPECT_EQ(Control(sheet, row.field), box);
    // The rebuild replaces the controls, so box must not be used after this tick. The lines below
    // ask for the control again.
    Tick();
    EXPECT_EQ(sample->Find(row.field)->number, row.number);
    EXPECT_EQ(sample->Find(row.field)->text, row.text);
    EXPECT_EQ(sheet->focus, Control(sheet, row.field)) << "rebuilt with the edited row focused";
  }
  // The name field writes through to the element's own name, not just to the field's copy.
  EXPECT_EQ(std::string(sample->GetName().c_str()), "Lindmoor mill");
  // Three edits make three engine calls, so the rebuild does not store the value a second time.
  EXPECT_EQ(CallsNamed("Modifica_Campo_Global3"), 3);
}

TEST_F(PropertiesTest, RefusedStoresWarnWithAReasonAndRebuildEitherWay) {
  for (const char* reason : {"Not allowed here", ""}) {
    SCOPED_TRACE(reason);
    // A new element for each pass, so tries starts at 0 and the single attempt can be checked.
    auto* refusing = new RefusingSample("Refusing", {Field(2951, "Count", kPropNumero, "3")});
    refusing->reason = reason;
    viewer->datos.raiz->AddChild(refusing);
    TPageProperties* sheet = Open(refusing);
    TPDAUIEngineElement* box = Control(sheet, 2951);
    Type(box, "4");
    Tick();
    // One edit leads to one attempt: a refusal is not tried again.
    EXPECT_EQ(refusing->tries, 1);
    // The rebuilt box reads the element again, so the typed "4" gives way to the "3" it still
    // holds.
    EXPECT_EQ(std::string(static_cast<TPDAUIEngineElementTextBox*>(Control(sheet, 2951))->value.c_str()),
              "3");
    auto* warning = dynamic_cast<TPageMessageBox*>(Top());
    if (*reason != 0) {
      ASSERT_NE(warning, nullptr);
      EXPECT_EQ(warning->kind, MessageBoxWarning);
      EXPECT_EQ(std::string(warning->text.c_str()), reason);
      EXPECT_EQ(warning->countdownSeconds, 0);
      warning->Close(0);
    } else {
      // With no reason to show, nothing may lie on top of the sheet.
      EXPECT_EQ(Top(), sheet);
    }
    sheet->Close(0);
    // Close leaves the deletion to the next tick. The sheet has to be gone before the element it
    // shows is taken out of the tree.
    Tick();
    viewer->datos.raiz->RemoveChild(refusing);
  }
}

TEST_F(PropertiesTest, TheSampleRefusesAnEmptyNameAndANumberOutOfRange) {
  TPageProperties* sheet = Open(sample);
  Type(Control(sheet, 2901), "");
  Tick();
  auto* warning = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(std::string(warning->text.c_str()), "The name cannot be empty");
  warning->Close(0);
  // The first warning must be gone before the next edit, or Top() could return it again in place
  // of the second one.
  Tick();
  Type(Control(sheet, 2902), "5000");
  Tick();
  warning = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(std::string(warning->text.c_str()), "Height must lie between 0 and 1000");
  // 5000 was refused, so the height is still the 12 it had before.
  EXPECT_EQ(sample->Find(2902)->number, 12);
}

TEST_F(PropertiesTest, AVolumeDragOnTheAudioSheetChangesTheVolumeWithoutRebuild) {
  TPageProperties* sheet = Open(Group("audio"), 2);
  auto* bar = static_cast<TPDAUIEngineElementTrackBar*>(Control(sheet, kCampoVolumen));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(std::string(bar->id.c_str()).empty(), false);
  EXPECT_EQ(bar->value, ui().GetSoundVolume());
  TRectIG r = bar->GetScreenRect();
  // The drag runs along the middle of the bar, so that each point lies on it.
  const int y = (r.top + r.bottom) / 2;
  platform::input::MouseMove(r.left + 12, y);
  platform::input::MouseButton(r.left + 12, y, 0, true);
  Pump();
  // Moves in steps of 6 pixels, each handled before the next. A bar from 20 to 220 is pressed at
  // 32, dragged through 38 and on to 212, then released at 218.
  for (int x = r.left + 12; x < r.right - 2; x += 6) {
    platform::input::MouseMove(x, y);
    Pump();
  }
  platform::input::MouseButton(r.right - 2, y, 0, false);
  Pump();
  Tick();
  // The release comes 2 pixels short of the right edge, so the check asks for more than 90 and not
  // for an exact value.
  EXPECT_GT(ui().GetSoundVolume(), 90);
  // The drag has to reach both the sound output and the engine's stored setting.
  EXPECT_EQ(ui().GetSoundVolume(), app->engine.config.volume.GetValor());
  // The same pointer means that no rebuild took place. One during the drag would take away the bar
  // the mouse is holding.
  EXPECT_EQ(Control(sheet, kCampoVolumen), bar) << "a track bar keeps its place";
}

TEST_F(PropertiesTest, ACheckBoxStoresRunsItsCommandAndRebuilds) {
  TPageProperties* sheet = Open(sample);
  TPDAUIEngineElement* check = Control(sheet, 2905);
  Tap(check);
  Tick();
  // The field was on before the tap, so storing the opposite gives 0.
  EXPECT_EQ(sample->Find(2905)->number, 0);
  ASSERT_FALSE(Executed().empty());
  // A recorded command line begins with its id. rfind with position 0 matches just at the start,
  // so a 2905 later in the line would not count.
  EXPECT_EQ(Executed().back().rfind("2905", 0), 0u) << Executed().back();
  EXPECT_FALSE(static_cast<TPDAUIEngineElementCheckBox*>(Control(sheet, 2905))->checked);
  EXPECT_EQ(sheet->focus, Control(sheet, 2905));
}

TEST_F(PropertiesTest, AnOptionChosenFromTheOpenedListIsStored) {
  TPageProperties* sheet = Open(sample);
  auto* combo = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2923));
  // The combo has the focus before its list opens, as it would when a user opens it.
  sheet->SetFocus(combo, true);
  combo->ShowList();
  Tick();
  ASSERT_EQ(combo->listBox->items.count, 3);
  EXPECT_EQ(combo->listBox->selectedIndex, 2) << "the value's option";
  ASSERT_EQ(sheet->popups.count, 1);
  combo->listBox->selectedIndex = 1;
  // The choice is set by hand in the list and in the combo, and then the event is raised that the
  // sheet listens for.
  combo->SetSelectedIndex(1);
  combo->RaiseCommand("comboBoxValueChanged", 0, 0, false);
  Tick();
  // An option is stored twice over, as its number and as its text: here 1 and "Night".
  EXPECT_EQ(sample->Find(2923)->number, 1);
  EXPECT_EQ(sample->Find(2923)->text, "Night");
  EXPECT_EQ(std::string(static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2923))->value.c_str()),
            "Night");
}

TEST_F(PropertiesTest, SymbolOptionsMatchByFileNameAndLanguagesShowFlagsInAGrid) {
  TPageProperties* sheet = Open(sample);
  auto* symbols = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2904));
  EXPECT_EQ(std::string(symbols->value.c_str()), " Flag.bmp");
  EXPECT_NE(symbols->image, nullptr) << "the chosen symbol's picture, read from its file";
  symbols->ShowList();
  ASSERT_EQ(symbols->listBox->items.count, 3);
  EXPECT_EQ(symbols->listBox->selectedIndex, 0);
  EXPECT_NE(symbols->listBox->items[0].image, nullptr);
  EXPECT_EQ(std::string(symbols->listBox->items[1].label.c_str()), "Camping") << "no folder, no extension";
  // The list is closed before the refresh below, which replaces the combo it belongs to.
  sheet->CloseAllPopups();
  // Another folder, capitals and a trailing blank: only the file name counts, so this still finds
  // "Camping", option 1.
  sample->Find(2904)->text = "\\Storage Card\\Lumtra\\Symbols\\CAMPING.BMP ";
  sheet->RefreshFields();
  // RefreshFields builds the rows anew, so the earlier pointer is dropped and the combo looked up
  // again.
  symbols = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2904));
  symbols->ShowList();
  EXPECT_EQ(symbols->listBox->selectedIndex, 1) << "case and blanks do not matter";
  symbols->SetSelectedIndex(2);
  symbols->RaiseCommand("comboBoxValueChanged", 0, 0, false);
  // Closed before the tick, in which the sheet rebuilds after the store.
  sheet->CloseAllPopups();
  Tick();
  const std::string stored = sample->Find(2904)->text;
  EXPECT_EQ(stored, sample->Find(2904)->options[2].text)
      << "the option's whole text, not its shortened label";

  auto* languages = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, kCampoIdioma));
  languages->ShowList();
  // Makes sure there is a first item before its image is read.
  ASSERT_GE(languages->listBox->items.count, 1);
  EXPECT_EQ(languages->listBox->minimumItemWidth, 140);
  EXPECT_NE(languages->listBox->items[0].image, nullptr);
  EXPECT_EQ(languages->listBox->selectedIndex, 0);
}

// A settings group asks for its command buttons as an element does: the viewer is told
// which group the sheet shows.
TEST_F(PropertiesTest, ASettingsSheetAsksForItsCommandButtonsToo) {
  for (const char* name : {"audio", "brightness"}) {
    SCOPED_TRACE(name);
    TElementoGPS* group = Group(name);
    // Cleared first, so that finding the group selected afterwards can only come from opening the
    // sheet.
    viewer->datos.selectedElement = nullptr;
    Open(group);
    EXPECT_EQ(viewer->datos.selectedElement, group);
    ui().CloseAllPagesToRoot();
    Tick();
  }
}

// Filling an option list runs under the engine's busy clock, shown at once for symbols,
// whose pictures are read from files.
std::vector<bool> busyCalls;

TEST_F(PropertiesTest, OptionListsFillUnderTheBusyClock) {
  TPageProperties* sheet = Open(sample);
  // The lambda captures nothing, so it has to write to a vector at namespace scope. It is set
  // after the sheet is open, which keeps calls made while opening out of the record.
  TRelojTierra::SetCallbackRelojTierra([](void*, bool now) { busyCalls.push_back(now); }, nullptr);
  // A symbol list reports false and then true, the second call being the one that shows the clock
  // at once. The plain option list reports false alone.
  const struct {
    int field;
    std::vector<bool> calls;
  } cases[] = {{2904, {false, true}}, {2923, {false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    busyCalls.clear();
    static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, c.field))->ShowList();
    EXPECT_EQ(busyCalls, c.calls);
    EXPECT_EQ(TRelojTierra::Activos(), 0) << "over once the list is filled";
    sheet->CloseAllPopups();
  }
  // Taken away again, so that later tests do not go on adding to the vector.
  TRelojTierra::SetCallbackRelojTierra(nullptr, nullptr);
}

TEST_F(PropertiesTest, AThemeChangeStoresTheThemeAndReloadsItOnce) {
  TPageProperties* sheet = Open(Group("general", 501));
  auto* themes = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, kCampoTema));
  ASSERT_NE(themes, nullptr);
  // Looked up by its label, with -1 for not found. The label is "Outdoor", but the configuration
  // stores the name in lower case.
  int outdoor = -1;
  for (int i = 0; i < themes->listBox->items.count; ++i)
    if (themes->listBox->items[i].label.Strcmp("Outdoor") == 0) outdoor = i;
  ASSERT_GE(outdoor, 0);
  themes->SetSelectedIndex(outdoor);
  // The theme field raises its own event name, not the comboBoxValueChanged that the other option
  // fields here use.
  themes->RaiseCommand("comboBoxValueUIThemeChanged", 0, 0, false);
  EXPECT_EQ(App().themeReloads, 0) << "not before the rebuild";
  // The reload happens in this time and may replace the page. The sheet is therefore taken from
  // Top() for the second choice and the old pointers are left alone.
  RunFor(200);
  EXPECT_EQ(std::string(app->engine.config.themeName.GetValor().c_str()), "outdoor");
  EXPECT_EQ(App().themeReloads, 1);
  // Choosing the theme in force stores nothing and reloads nothing.
  themes =
      static_cast<TPDAUIEngineElementComboBox*>(Control(static_cast<TPageProperties*>(Top()), kCampoTema));
  themes->SetSelectedIndex(outdoor);
  themes->RaiseCommand("comboBoxValueUIThemeChanged", 0, 0, false);
  RunFor(200);
  // The count stays at 1 because the theme chosen is the one already stored.
  EXPECT_EQ(App().themeReloads, 1);
}

TEST_F(PropertiesTest, AFileFieldOpensTheFileChooserWithItsRequest) {
  TPageProperties* sheet = Open(sample);
  auto* combo = static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2911));
  // For a file field, opening the list is what calls the chooser.
  combo->ShowList();
  Tick();
  EXPECT_EQ(sheet->popups.count, 0) << "the combo's own list stays shut";
  auto* chooser = dynamic_cast<TPageFileOpen*>(Top());
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(std::string(chooser->closeCommand.name.c_str()), "showFileOpenEnd");
  const TOpenFileNameOrva& request = chooser->request;
  EXPECT_EQ(request.wait, 0);
  EXPECT_EQ(request.mode, 0);
  EXPECT_EQ(request.restrictToRoots, 1);
  EXPECT_EQ(std::string(request.title.c_str()), "Track file");
  // The proposed path is split: the chooser gets the file name here and opens in the folder
  // checked below.
  EXPECT_EQ(std::string(request.path.c_str()), "walk.gpx") << "the proposed file's name";
  EXPECT_EQ(std::string(request.roots.c_str()), "\\My Documents");
  // Labels and patterns alternate between the bars, so this makes two filters.
  EXPECT_EQ(std::string(request.filter.c_str()), "GPX files|*.gpx|All files|*.*");
  EXPECT_STREQ(chooser->currentFolder.c_str(), "\\My Documents");

  // The engine's check refresh rebuilds the sheet under the chooser; its answer still
  // reaches the field.
  engine_test::FireActuChecks(app->engine);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the chooser reads the folder. It did not exist when the chooser opened, hence the load
  // event that follows.
  std::ofstream(temp / "My Documents/drive.gpx") << "x";
  TPDAUIEngineCommand load(chooser, "load");
  chooser->OnEvent(load);
  // The row depends on the folder's content, so it is searched by name. -1 means that the new file
  // was not listed.
  int row = -1;
  for (int i = 0; i < chooser->names.count; ++i)
    if (chooser->names[i]->Strcmp("drive.gpx") == 0) row = i;
  ASSERT_GE(row, 0);
  chooser->lstElements->selectedIndex = row;
  // Return accepts the selected row. The full path is stored, while the combo shows just the file
  // name.
  Key(VK_RETURN);
  Tick();
  EXPECT_EQ(sample->Find(2911)->text, "\\My Documents\\drive.gpx");
  EXPECT_EQ(std::string(static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2911))->value.c_str()),
            "drive.gpx");
}

TEST_F(PropertiesTest, AFolderFieldStoresTheFolderPicked) {
  // Created before the chooser opens, so that it is there when the folder is read.
  std::filesystem::create_directories(temp / "My Documents/Tracks");
  TPageProperties* sheet = Open(sample);
  static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2910))->ShowList();
  Tick();
  auto* chooser = dynamic_cast<TPageFolderOpen*>(Top());
  ASSERT_NE(chooser, nullptr);
  EXPECT_STREQ(chooser->currentFolder.c_str(), "\\My Documents\\");
  int row = -1;
  // The labels are read with the count of rowPaths, which relies on both lists running in step.
  for (int i = 0; i < chooser->rowPaths.count; ++i)
    if (chooser->lstItems->items[i].label.Strcmp("Tracks") == 0) row = i;
  ASSERT_GE(row, 0);
  chooser->lstItems->selectedIndex = row;
  TPDAUIEngineCommand select(chooser, "listBoxElementSelected");
  // Setting the index alone tells the page nothing. The event has to come before OK, which then
  // takes the chosen folder.
  chooser->OnEvent(select);
  Tap(chooser->btnOk);
  Tick();
  // A folder is stored with its trailing backslash, unlike the file path above.
  EXPECT_EQ(sample->Find(2910)->text, "\\My Documents\\Tracks\\");
}

TEST_F(PropertiesTest, ACoordinateComesBackFromTheCoordinatesPage) {
  TPageProperties* sheet = Open(sample);
  static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2913))->ShowList();
  Tick();
  auto* page = dynamic_cast<TPageCoordinatesInputBox*>(Top());
  ASSERT_NE(page, nullptr);
  // C2 BA is the UTF-8 form of the sign after the degrees, so the bytes are spelled out rather
  // than left to the source file's encoding.
  EXPECT_EQ(std::string(page->coordinateText.c_str()), "45.03342\xC2\xBA N");
  page->resultText = "46.25\xC2\xBA N";
  page->Close(1);
  Tick();
  // The text returned is also read as a number, and the field keeps both.
  EXPECT_EQ(sample->Find(2913)->number, 46.25);
  EXPECT_EQ(sample->Find(2913)->text, "46.25\xC2\xBA N");
  // Cancelled, or with no text, nothing changes.
  static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2913))->ShowList();
  Tick();
  page = dynamic_cast<TPageCoordinatesInputBox*>(Top());
  ASSERT_NE(page, nullptr);
  // Closed with 1 as for an accepted value, but there is no text to read, so the field keeps
  // 46.25.
  page->resultText = "";
  page->Close(1);
  Tick();
  EXPECT_EQ(sample->Find(2913)->number, 46.25);
}

TEST_F(PropertiesTest, PreviousAndNextStepThroughTheSiblings) {
  TElementoGPS* list = viewer->datos.balizas;
  TPageProperties* sheet = Open(list->Child(0), 1);
  Tap(sheet->btnElementNext);
  Tick();
  EXPECT_EQ(sheet->currentElement, list->Child(1));
  EXPECT_TRUE(sheet->btnElementPrevious->enabled);
  // The focus stays on the button, so pressing it again goes on to the next sibling.
  EXPECT_EQ(sheet->focus, sheet->btnElementNext);
  Tap(sheet->btnElementPrevious);
  Tick();
  EXPECT_EQ(sheet->currentElement, list->Child(0));
  // Stepping forward and back ends where it began, for the shown element and for the opened one.
  EXPECT_EQ(sheet->openedElement, list->Child(0));
}

TEST_F(PropertiesTest, ZoomToAnswersAndStaysThenOkAnswersAgain) {
  TElementoGPS* waypoint = viewer->datos.balizas->Child(0);
  TPageProperties* sheet = Open(waypoint, 4);
  Tap(sheet->btnZoomTo);
  Tick();
  EXPECT_EQ(Ends(), std::vector<std::string>{"EndProperties element 1"});
  EXPECT_EQ(viewer->datos.selectedElement, waypoint);
  EXPECT_TRUE(IsScreen(Top(), "TPageShowInMap")) << "command 157 shows the element on the map";
  // The map page lies above the sheet, which must still be alive to take the ok event below.
  ASSERT_TRUE(ui().IsOnStack(sheet));
  SendEvent(sheet, "ok");
  EXPECT_TRUE(sheet->closed);
  // The record was not cleared in between, so it holds the answer to the zoom and then the one to
  // ok.
  EXPECT_EQ(Ends(), (std::vector<std::string>{"EndProperties element 1", "EndProperties element 1"}));
}

TEST_F(PropertiesTest, OkOnALinkedElementThatReturnsGoesBackToTheParent) {
  TPageProperties* sheet = Open(sample, 1);
  Raise(Control(sheet, 2908), "showElement");
  Tick();
  // The link has to be open first, or the ok below would act on the sample itself.
  ASSERT_EQ(sheet->currentElement, sample->GetSubElement(2908));
  SendEvent(sheet, "ok");
  // From a link that returns, ok is a step back and not an answer: the sheet stays open and
  // nothing is recorded.
  EXPECT_FALSE(sheet->closed);
  EXPECT_EQ(sheet->currentElement, sample);
  EXPECT_TRUE(Ends().empty());
  // A linked element that does not return answers 0 and closes.
  Raise(Control(sheet, 2909), "showElement");
  Tick();
  SendEvent(sheet, "ok");
  EXPECT_TRUE(sheet->closed);
  // The answer is 0 here, not the 1 that ok gives on the element the sheet was opened for.
  EXPECT_EQ(Ends(), std::vector<std::string>{"EndProperties element 0"});
}

TEST_F(PropertiesTest, AWaypointsNameAndCoordinatesSheetWritesToTheWaypoint) {
  auto* waypoint = static_cast<TBaliza*>(viewer->datos.balizas->Child(0));
  // The card is a part of the waypoint with its own sheet. What is typed there must end up in the
  // waypoint.
  TElementoGPS* card = waypoint->GetSubElement(kCampoFicha);
  ASSERT_NE(card, nullptr);
  TPageProperties* sheet = Open(card, 5);
  Type(Control(sheet, kCampoNombre), "Renamed");
  Tick();
  EXPECT_EQ(std::string(waypoint->GetName().c_str()), "Renamed");
  SendEvent(sheet, "ok");
  EXPECT_TRUE(sheet->closed);
  EXPECT_EQ(sheet->result, 1);
  EXPECT_TRUE(Ends().empty()) << "mode 5 only closes";
}

TEST_F(PropertiesTest, MenusChangedCloseEverythingToTheRootWithOrWithoutNotice) {
  for (int notice : {1, 0}) {
    SCOPED_TRACE(notice);
    app->engine.config.propertiesChangedNotice = notice;
    TPageProperties* sheet = Open(Group("general", 501));
    // Set by hand, in place of an edit that would make the menus out of date.
    viewer->menusNeedReload = 1;
    // The count of ReloadMenus below is for one pass, so the record must start empty.
    engine_test::ClearRecorded();
    SendEvent(sheet, "ok");
    if (notice > 0) {
      EXPECT_EQ(viewer->menusNeedReload, 0) << "read and cleared";
      auto* box = dynamic_cast<TPageMessageBox*>(Top());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(std::string(box->text.c_str()), "The menus have changed and are read again.");
      // The box carries the rest of the work as its close command, so the pages stay open until
      // the user answers it.
      EXPECT_EQ(std::string(box->closeCommand.name.c_str()), "okEndAndClosePageUntilFirst");
      box->Close(1);
    }
    RunFor(200);
    // Both ways end alike: every page above the root closed and the menus read once.
    EXPECT_EQ(Top(), root);
    EXPECT_EQ(CallsNamed("ReloadMenus"), 1);
  }
}

// The rows' own actions, the way back to a parent and the commands that lead to the map,
// each raised by its control as a tap would.
TEST_F(PropertiesTest, RowActionsParentStepsAndMapCommandsReachTheEngine) {
  engine_test::PlaceDrive(app->engine, 100.0, false);
  // Finds a button by its image name, for example "commonCommand453" for command 453, and gives
  // null when the sheet does not offer it.
  auto commandButton = [](TPageProperties* sheet, int id) -> TPDAUIEngineElement* {
    const std::string image = "commonCommand" + std::to_string(id);
    for (int i = 0; i < sheet->boxButtons->children.count; ++i)
      if (sheet->boxButtons->children[i]->imageName.Strcmp(image.c_str()) == 0)
        return sheet->boxButtons->children[i];
    return nullptr;
  };
  // Looks through the whole record for an exact line, since other commands may have been noted
  // before or after it.
  auto executed = [this](const std::string& line) {
    for (const std::string& done : Executed())
      if (done == line) return true;
    return false;
  };
  // act raises the events on a newly opened sheet. A tick follows and then check looks at the
  // outcome, so work put off until after the event has been done by then.
  struct Case {
    const char* what;
    TElementoGPS* element;
    int mode;
    std::function<void(TPageProperties*)> act;
    std::function<void(TPageProperties*)> check;
  };
  const Case cases[] = {
      {"eliminaPropiedad", sample, 0,
       [&](TPageProperties* sheet) { Raise(RowRemove(Control(sheet, 2902)), "eliminaPropiedad"); },
       [&](TPageProperties* sheet) {
         EXPECT_EQ(sample->Find(2902)->text, "");
         EXPECT_EQ(sample->Find(2902)->number, 0);
         auto* box = dynamic_cast<TPDAUIEngineElementTextBox*>(Control(sheet, 2902));
         // A failed ASSERT leaves just the lambda it stands in. The loop goes on to the next case.
         ASSERT_NE(box, nullptr);
         EXPECT_STREQ(box->value.c_str(), "") << "rebuilt from the engine";
       }},
      {"ejecutaAccion, a command", sample, 0,
       [&](TPageProperties* sheet) { Raise(Control(sheet, 2907), "ejecutaAccion"); },
       [&](TPageProperties*) { EXPECT_TRUE(executed("2907 \"reset\" -1")); }},
      {"ejecutaAccion, the engine's own dialog", sample, 0,
       [&](TPageProperties* sheet) {
         // With command -1 the row has no command to run and the engine's own dialog opens
         // instead. The value is put back right away because the later cases share this sample.
         sample->Find(2907)->command = -1;
         Raise(Control(sheet, 2907), "ejecutaAccion");
         sample->Find(2907)->command = 2907;
       },
       [&](TPageProperties*) { EXPECT_EQ(CallsNamed("RunPropertyDialog"), 1); }},
      {"showEjecutaDialogPropiedad, a command", sample, 0,
       [&](TPageProperties* sheet) {
         static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2906))->ShowList();
       },
       [&](TPageProperties* sheet) {
         EXPECT_TRUE(executed("2906 \"note\" -1"));
         EXPECT_EQ(sheet->popups.count, 0) << "the combo's own list stays closed";
       }},
      {"showEjecutaDialogPropiedad, the engine's own dialog", sample, 0,
       [&](TPageProperties* sheet) {
         static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2903))->ShowList();
       },
       [&](TPageProperties* sheet) {
         EXPECT_EQ(sample->Find(2903)->text, "Weekdays");
         EXPECT_STREQ(static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, 2903))->value.c_str(),
                      "Weekdays");
         EXPECT_EQ(sheet->popups.count, 0);
       }},
      {"showStringEncriptValue", sample, 0,
       [&](TPageProperties* sheet) { Raise(Control(sheet, 2918), "showStringEncriptValue"); },
       [&](TPageProperties*) {
         // The viewer page is a fake that keeps its class name and arguments, so the decoded text
         // can be checked without showing the real page.
         ASSERT_NE(fakes.Last(), nullptr);
         EXPECT_EQ(fakes.Last()->className, "TPageTextViewer");
         EXPECT_EQ(fakes.Last()->arguments,
                   (TScreenArguments{DString("Access code"), DString("4711-LINDMOOR"), false}));
       }},
      {"showElementParent", sample, 1,
       [&](TPageProperties* sheet) {
         Raise(Control(sheet, 2908), "showElement");
         ASSERT_EQ(sheet->currentElement, sample->GetSubElement(2908));
         // Raised without a tick in between, so the step to the link must already have been made
         // when showElement returns.
         SendEvent(sheet, "showElementParent");
       },
       [&](TPageProperties* sheet) { EXPECT_EQ(sheet->currentElement, sample); }},
      {"showElementParent, a link that does not return", sample, 1,
       [&](TPageProperties* sheet) {
         Raise(Control(sheet, 2909), "showElement");
         // The link does not return, so the request for the parent leaves the linked element in
         // place.
         SendEvent(sheet, "showElementParent");
       },
       [&](TPageProperties* sheet) { EXPECT_EQ(sheet->currentElement, sample->GetSubElement(2909)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls are counted and searched per case, so nothing may be left over from the one before.
    engine_test::ClearRecorded();
    TPageProperties* sheet = Open(c.element, c.mode);
    c.act(sheet);
    Tick();
    c.check(sheet);
    sheet->CloseAllPopups();
    ui().CloseAllPagesToRoot();
    Tick();
  }
  // A command button that leads to the map closes every page down to the root.
  const struct {
    // 453 is raised on a waypoint's sheet, 758 on a route's and 853 on a track's, and each sheet
    // has to offer its button.
    int32_t id;
    TElementoGPS* element;
  } toTheMap[] = {{453, viewer->datos.balizas->Child(0)},
                  {758, viewer->datos.rutas->Child(0)},
                  {853, viewer->datos.tracks->Child(0)}};
  for (const auto& c : toTheMap) {
    SCOPED_TRACE(c.id);
    engine_test::ClearRecorded();
    Open(sample);
    TPageProperties* sheet = Open(c.element);
    // The root and two sheets. The extra sheet below makes sure that the command closes them all
    // and not just the top one.
    ASSERT_EQ(StackDepth(), 3);
    TPDAUIEngineElement* button = commandButton(sheet, c.id);
    ASSERT_NE(button, nullptr);
    Raise(button, "menuItemClicked");
    Tick();
    Tick();
    // A recorded line is the id, the argument in quotes and a last number, so 453 reads: 453 ""
    // -1.
    EXPECT_TRUE(executed(std::to_string(c.id) + " \"\" -1"));
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(PropertiesTest, CancelOnAnElementTheViewerNoLongerKnowsAnswersNothing) {
  // Never added to the viewer's tree, so nothing there can find it, and the test has to delete it.
  auto* loose = new TElementoMuestra("Loose", {Field(2961, "Name", kPropTexto, "Loose")});
  TPageProperties* sheet = Open(loose);
  SendEvent(sheet, "cancel");
  EXPECT_TRUE(sheet->closed);
  EXPECT_TRUE(Ends().empty());
  // Lets the closed sheet be deleted while the element it points to still exists.
  Tick();
  delete loose;
}

TEST_F(PropertiesTest, TheCommandRowAndThePropertiesRequestOpenTheRealSheet) {
  // The command is given no element, so the sheet opens for the one selected here.
  viewer->datos.selectedElement = sample;
  app->ExecuteCommand(cmdProperties, nullptr, -1);
  Tick();
  auto* sheet = dynamic_cast<TPageProperties*>(Top());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->openedElement, sample);
  sheet->Close(0);
  Tick();
  // The second way in names its element and mode directly and does not depend on the selection.
  app->ShowProperties(Group("brightness"), 2, nullptr);
  Tick();
  sheet = dynamic_cast<TPageProperties*>(Top());
  ASSERT_NE(sheet, nullptr);
  auto* bar = static_cast<TPDAUIEngineElementTrackBar*>(Control(sheet, kCampoBrillo));
  ASSERT_NE(bar, nullptr);
  bar->value = 35;
  bar->RaiseCommand("trackBarValueChanged", 0, 0, false);
  // Read without a tick, so the brightness has to change while the event is being handled.
  EXPECT_EQ(ui().GetBrightness(), 35);
}

}  // namespace
}  // namespace app_test
