// The engine library's dialog requests: for each, the screen class and arguments the
// factory receives, how it is shown, what the request returns and the reply the screen
// will send; the message flags, the option layout, the place flags, photo sizes and the
// slow-process modes, with the splash-time wait on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/EngineStart.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/MonitorProc.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageImageViewer.h"
#include "screens/dialogs/PageInputComboBox.h"
#include "screens/dialogs/PageInputOptionsBox.h"
#include "screens/dialogs/PageTextViewer.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

// Engine elements are the engine's; the screens here only pass them on.
TElementoGPS* const kElement = reinterpret_cast<TElementoGPS*>(uintptr_t{0x1000});
// The engine's list of accepted object types, ended by -1.
const int32_t kTypes[] = {3, 4, -1};
// A null with a type, so that the expected argument is compared as a const int32_t* like the one
// the request passes on.
const int32_t* const kNoTypes = nullptr;

// Counts the screens made through the fakes. Counting starts after those the base fixture has
// already made, such as the root page, and OnlyMade moves the mark forward, so each check sees
// just the screens made since the one before.
class DialogRequests : public AppTest {
 protected:
  DialogRequests() { seen = fakes.made.size(); }

  // The one screen made since the last call, or null.
  MadeScreen* OnlyMade() {
    // Two or more new screens give null just as none does, so a request that opens one screen too
    // many fails the caller's check as well. The mark moves in either case.
    MadeScreen* made = fakes.made.size() == seen + 1 ? fakes.made.back().get() : nullptr;
    seen = fakes.made.size();
    return made;
  }
  // With the default of -1 the fakes stay open until the test closes them, which the checks on the
  // top page rely on. Requests that wait for their page need a real result here, which the fake
  // closes itself with.
  void Register(std::initializer_list<const char*> classes, int closeResult = -1) {
    for (const char* name : classes) fakes.Register(app->screens, name, closeResult);
  }
  // Brings the stack back to the root page between the rows of a table; the depth checks of a
  // following row count from there.
  void CloseAll() {
    ui().CloseAllPagesToRoot();
    Tick();
  }
  size_t seen = 0;
};

// Every row runs the same way: the request is called, then the one screen it made is compared with
// the expected class, arguments and close command name. None of these requests waits, so each
// returns 0 with its page still open and on top.
TEST_F(DialogRequests, EachRequestOpensItsScreenWithItsArguments) {
  Register({"TPageProperties", "TPageListas", "TPageArbolDeDatos", "TPageFileOpen", "TPageInputBox",
            "TPageInputOptionsBox", "TPageInputComboBox", "TPageContextMenu", "TPageTextViewer"});
  TPDAUIEngineCommand reply(root, "pagePropertiesEnd");
  reply.data = 42;
  TPDAUIEngineElementTextBox textBox;
  textBox.value = "1234";
  TPDAUIEngineElementComboBox combo;
  combo.onCommand = "cmbCountryChanged";
  TPDAUIEngineElementMenu menu;
  menu.onHideCommand = "menuHidden";
  TOpenFileNameOrva request;
  // The options row expects the address of this vector, so the screen works on the caller's own
  // list. Like the other objects captured by reference here, it has to outlive the loop.
  Vector<DString> options(4, 4);
  for (const char* option : {"Car", "Bicycle", "Foot"}) {
    DString text(option);
    options.Inserta(&text);
  }
  // Typed null for the rows without a text box, so that it matches the text box pointer in the
  // screen's arguments.
  auto* noTextBox = static_cast<TPDAUIEngineElementTextBox*>(nullptr);

  // ShowLists opens the data tree when 0x80 is set and otherwise TPageListas, which gets the flags
  // as they are. Between the two tree rows, dropping 0x10, 0x4 and 0x1 and the 1 before the title
  // turns the second, fourth, seventh and eighth arguments from 1, true, 3, true into 2, false, 2,
  // false. ShowTextView takes the text before the title, while its page receives the title first.
  const struct Row {
    const char* what;
    std::function<int()> request;
    const char* className;
    TScreenArguments arguments;
    std::string closeName;
  } rows[] = {
      {"properties",
       [&] { return app->ShowProperties(kElement, 2, &reply); },
       "TPageProperties",
       {kElement, 2},
       "pagePropertiesEnd"},
      {"properties without reply",
       [&] { return app->ShowProperties(kElement, 0, nullptr); },
       "TPageProperties",
       {kElement, 0},
       ""},
      {"lists",
       [&] { return app->ShowLists(kElement, 0x21, kTypes, 1, "Tracks"); },
       "TPageListas",
       {kElement, 0, 0x21},
       ""},
      {"data tree",
       [&] { return app->ShowLists(kElement, 0x80 | 0x10 | 0x4 | 0x1, kTypes, 1, "Tracks"); },
       "TPageArbolDeDatos",
       {kElement, 1, kTypes, true, DString("Tracks"), false, 3, true},
       ""},
      {"data tree, other flags",
       [&] { return app->ShowLists(kElement, 0x80, nullptr, 0, ""); },
       "TPageArbolDeDatos",
       {kElement, 2, kNoTypes, false, DString(), false, 2, false},
       ""},
      {"file", [&] { return app->ShowFileOpen(request); }, "TPageFileOpen", {&request}, ""},
      {"input box",
       [&] { return app->ShowInputBox("Name", "New name", "Home", 1, &reply, false); },
       "TPageInputBox",
       {DString("Name"), DString("New name"), DString("Home"), noTextBox, 1, false, false},
       "pagePropertiesEnd"},
      {"text box",
       [&] { return app->ShowInputBoxForTextBox("T", "P", &textBox, 1, true); },
       "TPageInputBox",
       {DString("T"), DString("P"), DString("1234"), &textBox, 1, true, true},
       ""},
      {"input text",
       [&] { return app->ShowInputText("T", "P", "v", 0, true); },
       "TPageInputBox",
       {DString("T"), DString("P"), DString("v"), noTextBox, 0, true, true},
       ""},
      {"options",
       [&] { return app->AskRadio("Profile", "Choose", options, 1); },
       "TPageInputOptionsBox",
       {DString("Profile"), DString("Choose"), &options, 1, false},
       ""},
      {"combo box",
       [&] { return app->ShowInputComboBox("", &combo); },
       "TPageInputComboBox",
       {DString(), &combo},
       "cmbCountryChanged"},
      {"context menu",
       [&] { return app->ShowContextMenu(&menu); },
       "TPageContextMenu",
       {&menu},
       "menuHidden"},
      {"text view",
       [&] { return app->ShowTextView("Route book", "Book", 1); },
       "TPageTextViewer",
       {DString("Book"), DString("Route book"), false},
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.request(), 0);
    MadeScreen* made = OnlyMade();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className, row.className);
    EXPECT_EQ(made->arguments, row.arguments) << made->arguments.Describe();
    EXPECT_TRUE(made->shown);
    EXPECT_FALSE(made->modal);
    EXPECT_FALSE(made->insideBox);
    EXPECT_EQ(made->closeName, row.closeName);
    EXPECT_EQ(Top(), made->screen);
    CloseAll();
  }
}

// An input box takes over the caller's command with its sender and data. A combo box request has
// no command to copy, so the reply is put together from the combo: its onCommand as the name and
// the combo itself as the sender.
TEST_F(DialogRequests, RepliesGoIntoTheCloseCommandAsTheRequestSays) {
  Register({"TPageInputBox"});
  TPDAUIEngineCommand reply(root, "pageInputBoxEnd");
  reply.data = 42;
  app->ShowInputBox("Name", "", "", 0, &reply, true);
  auto* box = fakes.Last()->screen;
  EXPECT_EQ(box->closeCommand.sender, root) << "the whole command";
  EXPECT_EQ(box->closeCommand.data, 42);
  CloseAll();
  TPDAUIEngineElementComboBox combo;
  combo.onCommand = "cmbChanged";
  app->ShowInputComboBox("", &combo);
  // TPageInputComboBox is not registered as a fake in this test, so the application's own page
  // opens and the cast can succeed.
  auto* comboPage = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(comboPage, nullptr);
  EXPECT_EQ(comboPage->closeCommand.sender, &combo);
  EXPECT_STREQ(comboPage->closeCommand.name.c_str(), "cmbChanged");
}

// Both kinds of list are asked for, the tree with 0x80 and the plain one with 0. The fakes are
// registered so that a screen made in spite of the missing element would be noticed.
TEST_F(DialogRequests, ListsWithoutAnElementShowNothing) {
  Register({"TPageListas", "TPageArbolDeDatos"});
  EXPECT_EQ(app->ShowLists(nullptr, 0x80, nullptr, 0, "x"), 0);
  EXPECT_EQ(app->ShowLists(nullptr, 0, nullptr, 0, "x"), 0);
  EXPECT_EQ(OnlyMade(), nullptr);
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(DialogRequests, AWaitingFileRequestGetsTheChosenPathBack) {
  // Registered by hand because the fake needs its file answer before the screen exists: the
  // request is modal, and the test gets no turn between showing the page and its closing with
  // result 1.
  app->screens.Register("TPageFileOpen", [&](TLumtraApp* owner, const TScreenArguments& arguments) {
    fakes.made.push_back(std::make_unique<MadeScreen>());
    // The pointer stays good when the vector grows, since the vector holds unique_ptrs and growth
    // moves those and not the records.
    MadeScreen* made = fakes.made.back().get();
    made->className = "TPageFileOpen";
    made->arguments = arguments;
    made->fileResult = 1;
    made->filePath = "\\Storage Card\\Tracks\\walk.gpx";
    made->fileFilter = 2;
    made->screen = new FakeScreen(owner, made, 1);
    return made->screen;
  });
  TOpenFileNameOrva request;
  // This is what makes the request modal; the file row of the table above leaves it unset and gets
  // a modeless page.
  request.wait = 1;
  EXPECT_EQ(app->ShowFileOpen(request), 0);
  MadeScreen* made = OnlyMade();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->modal);
  EXPECT_EQ(made->screen, nullptr) << "deleted by the application";
  // The three values come from the fake's fileResult, filePath and fileFilter. They have to be
  // copied into the request before the screen is deleted, which has already happened by now.
  EXPECT_EQ(request.result, 1);
  EXPECT_STREQ(request.path.c_str(), "\\Storage Card\\Tracks\\walk.gpx");
  EXPECT_EQ(request.typeIndex, 2);
  EXPECT_EQ(StackDepth(), 1);
}

// Either limit is enough by itself, and both are exclusive: 4 options with 50 bytes keep the short
// layout, while a fifth option or a 51st byte brings the long one. The length is that of the
// prompt text, not of the options.
TEST_F(DialogRequests, OptionsUseTheLongLayoutAboveFiftyBytesOrFourOptions) {
  const std::string fifty(50, 'x');
  const struct {
    int options;
    std::string text;
    bool longLayout;
  } cases[] = {{4, fifty, false}, {5, "short", true}, {4, fifty + "y", true}, {0, "", false}};
  for (const auto& c : cases) {
    Vector<DString> options(4, 4);
    DString option("option");
    for (int i = 0; i < c.options; i++) options.Inserta(&option);
    app->AskRadio("", c.text.c_str(), options, 0);
    auto* page = dynamic_cast<TPageInputOptionsBox*>(Top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->longLayout, c.longLayout) << c.options << " options, " << c.text.size();
    EXPECT_EQ(page->options.count, c.options);
    CloseAll();
  }
}

// The flags are tried in an order: 0x03 opens the address search, so 0x01 goes before 0x02. Adding
// 0x10 changes the number passed on, from 1 to 3 for the POI searches, and 0x10 alone opens the
// address search with 5. With 0x18 the map file's name decides too, compared by case: "Noms de
// lieux IGN.vmap" opens TPageMenuPOISBdNyme, but the same name with a small n opens
// TPageMenuPOISByName.
TEST_F(DialogRequests, PlaceRequestsOpenTheSearchTheirFlagsName) {
  Register({"TPageMenuAddress", "TPageMenuPOIS", "TPageChooseLocation", "TPageMenuPOISByName",
            "TPageMenuPOISBdNyme"});
  const DString title("Destination"), file("Towns.vmap"), ign("Noms de lieux IGN.vmap");
  const struct {
    int flags;
    const char* mapFile;
    const char* className;  // null: nothing shown
    TScreenArguments arguments;
  } rows[] = {
      {0x01, "Towns.vmap", "TPageMenuAddress", {title, 2}},
      {0x03, "Towns.vmap", "TPageMenuAddress", {title, 2}},
      {0x02, "Towns.vmap", "TPageMenuPOIS", {title, 1, file, DString()}},
      {0x12, "Towns.vmap", "TPageMenuPOIS", {title, 3, file, DString()}},
      {0x04, "Towns.vmap", "TPageChooseLocation", {title, 1, 0}},
      {0x10, "Towns.vmap", "TPageMenuAddress", {title, 5}},
      {0x00, "Towns.vmap", nullptr, {}},
      {0x20, "Towns.vmap", nullptr, {}},
      {0x08, "Noms de lieux IGN.vmap", "TPageMenuPOISByName", {title, 1, ign}},
      {0x18, "Noms de lieux IGN.vmap", "TPageMenuPOISBdNyme", {title, 3, ign}},
      {0x18, "noms de lieux IGN.vmap", "TPageMenuPOISByName", {title, 3, DString("noms de lieux IGN.vmap")}},
      {0x18, "Towns.vmap", "TPageMenuPOISByName", {title, 3, file}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("flags " + std::to_string(row.flags) + " " + row.mapFile);
    // The answer is 0 whether a page opens or not, so only the screens made and the stack depth
    // tell the two apart.
    EXPECT_EQ(app->AskGeoCode("Destination", row.flags, row.mapFile), 0);
    MadeScreen* made = OnlyMade();
    if (row.className == nullptr) {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(StackDepth(), 1);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className, row.className);
    EXPECT_EQ(made->arguments, row.arguments) << made->arguments.Describe();
    CloseAll();
  }
}

// Records the kind and the engine-answer flag of each box the application fills.
class ObservedBox : public TPageMessageBox {
 public:
  ObservedBox(TLumtraApp* owner, int seconds, std::vector<std::pair<int, bool>>* seen)
      : TPageMessageBox(owner, seconds), seen_(seen) {}
  // Records after the base class has loaded the box, once per box, so the size of the list is also
  // the number of boxes opened.
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage* pageArgument, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override {
    TPageMessageBox::Load(uiEngine, pageArgument, parentElement, node, stream);
    seen_->push_back({kind, reportToEngine});
  }

 private:
  // Belongs to the test and has to outlive the boxes. A waiting box is already gone when its
  // request returns, so what it held can only be read from here.
  std::vector<std::pair<int, bool>>* seen_;
};

// Runs 64 cases: who asks, the sixteen values of the low four flag bits, and waiting or not. The
// kind follows from the low bits alone; the other two choices decide the answer, the depth of the
// stack and whether the box reports to the engine.
TEST_F(DialogRequests, MessageFlagsChooseTheKindAndWhetherTheRequestWaits) {
  RegisterEngineCallbacks(*app);
  std::vector<std::pair<int, bool>> seen;
  app->screens.Register("TPageMessageBox", [&](TLumtraApp* owner, const TScreenArguments& arguments) {
    return new ObservedBox(owner, arguments.Int(0), &seen);
  });
  // Indexed by the low four bits: 1, 2, 4 and 5 give kind 3, 3 gives kind 4, and the rest, from 6
  // up as well as 0, give kind 0.
  const int kinds[16] = {0, 3, 3, 4, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (bool engineAsks : {true, false}) {
    for (int flags = 0; flags < 16; flags++) {
      for (bool noWait : {false, true}) {
        SCOPED_TRACE(std::string(engineAsks ? "engine" : "screen") + " flags " + std::to_string(flags) +
                     (noWait ? " | 0x1000" : ""));
        seen.clear();
        if (!noWait) {  // Escape answers the waiting box from inside its loop
          // Queued before the call, because a waiting request does not return until its box is
          // answered. Without waiting no keys are queued, as no loop would take them during the
          // call.
          platform::input::Key(VK_ESCAPE, true);
          platform::input::Key(VK_ESCAPE, false);
        }
        const int32_t all = flags | (noWait ? MessageBoxDoNotWait : 0);
        // The same flags go in by both doors: through the engine's callback, which needs the
        // registration above, or straight to the application's method as a screen calls it.
        int answer = engineAsks ? engine_test::RaiseMessageBox(app->engine, "Text", "Caption", all, 0, false)
                                : app->ShowMessageBox("Text", "Caption", all, 0, nullptr, "", nullptr,
                                                      nullptr, nullptr, nullptr);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, kinds[flags]);
        EXPECT_EQ(seen[0].second, engineAsks && noWait) << "only the engine's own request answers it";
        // A box that is not waited for has no answer yet, so the request returns 0 and leaves it
        // open over the root page at depth 2. A waiting one returns Escape's 2 and is off the
        // stack again.
        EXPECT_EQ(answer, noWait ? 0 : 2);
        EXPECT_EQ(StackDepth(), noWait ? 2 : 1);
        CloseAll();
      }
    }
  }
}

TEST_F(DialogRequests, MessageBoxCarriesTheCallersReplyCommandsAndRecord) {
  TMessageBoxCallbackRecord record;
  record.userData = 77;
  // MessageBoxDoNotWait keeps the box open after the call, so that its fields can be read. The
  // last four texts fill the yes pair and then the cancel pair, each as command and parameter.
  app->ShowMessageBox("Text", "Caption", MessageBoxDoNotWait | MessageBoxButtonsOkCancel, 10, &record,
                      "pageAskEnd", "yesCmd", "yesPar", "noCmd", "noPar");
  auto* box = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->caption.c_str(), "Caption");
  EXPECT_STREQ(box->text.c_str(), "Text");
  EXPECT_EQ(box->countdownSeconds, 10);
  EXPECT_EQ(box->callbackRecord.userData, 77);
  EXPECT_STREQ(box->closeCommand.name.c_str(), "pageAskEnd");
  EXPECT_STREQ(box->yesCommand.c_str(), "yesCmd");
  EXPECT_STREQ(box->yesParameter.c_str(), "yesPar");
  EXPECT_STREQ(box->cancelCommand.c_str(), "noCmd");
  EXPECT_STREQ(box->cancelParameter.c_str(), "noPar");
}

// A picture opens the viewer as soon as one side is above 64, so 65 by 10 does and 64 by 64 does
// not. A file that is broken or missing opens it too.
TEST_F(DialogRequests, PhotosAboveSixtyFourPixelsOrUnreadableOpenTheImageViewer) {
  RegisterViewerScreens(app->screens);
  // Uses EXPECT and not ASSERT because the lambda returns the path: a failing ASSERT returns
  // without a value, which does not compile here.
  auto photo = [&](const char* name, int w, int h) {
    TDibIGformat image;
    EXPECT_TRUE(image.Crea(w, h, 24));
    DString error;
    std::string path = temp / name;
    EXPECT_TRUE(image.Guarda(path.c_str(), error)) << error.c_str();
    return path;
  };
  const struct {
    std::string file;
    bool viewer;
  } cases[] = {{photo("small.png", 64, 64), false},
               {photo("wide.png", 65, 10), true},
               {photo("tall.png", 10, 65), true},
               {temp.Write("broken.png", "not a picture"), true},
               {temp / "missing.png", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const int depth = StackDepth();
    app->ShowFotoView(c.file.c_str(), "Summit", 1);
    auto* viewer = dynamic_cast<TPageImageViewer*>(Top());
    // The depth is checked along with the type because the viewers of earlier cases stay open: the
    // type alone could be satisfied by the one before.
    EXPECT_EQ(StackDepth() == depth + 1 && viewer != nullptr, c.viewer);
    if (StackDepth() == depth + 1 && viewer != nullptr) {
      EXPECT_STREQ(viewer->imageFile.c_str(), c.file.c_str());
      EXPECT_STREQ(viewer->lblTitle->label.c_str(), "Summit");
    }
  }
  // The root page and the four viewers opened above; small.png added none.
  EXPECT_EQ(StackDepth(), 5);
  app->ShowFotoView("", "", 0);  // any other mode closes every viewer
  Tick();
  EXPECT_EQ(StackDepth(), 1);
}

// Each call with mode 1 puts another viewer on top instead of reusing the open one, which gives
// depth 3 after two calls. Mode 2 then takes both away.
TEST_F(DialogRequests, TextViewsOtherThanModeOneCloseTheViewers) {
  RegisterViewerScreens(app->screens);
  app->ShowTextView("a", "A", 1);
  app->ShowTextView("b", "B", 1);
  EXPECT_EQ(StackDepth(), 3);
  auto* viewer = dynamic_cast<TPageTextViewer*>(Top());
  ASSERT_NE(viewer, nullptr);
  EXPECT_STREQ(viewer->lblText->label.c_str(), "b");
  EXPECT_STREQ(viewer->lblTitle->label.c_str(), "B");
  app->ShowTextView("", "", 2);
  Tick();
  Tick();
  EXPECT_EQ(StackDepth(), 1);
}

// Follows one loading page through its life: mode 1 opens it without waiting, mode 2 sends it a
// "timer" event, and mode 3 closes it with result 1.
TEST_F(DialogRequests, SlowProcessModesOpenRefreshAndCloseTheLoadingPage) {
  Register({"TPageLoading"});
  TMonitorProc monitor("Reading", 5000);
  bool cancel = false;
  EXPECT_EQ(app->ShowSlowProcess(&monitor, "Reading maps", "Maps", &cancel, 1, true), 0);
  MadeScreen* made = OnlyMade();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->arguments,
            (TScreenArguments{false, true, &monitor, DString("Reading maps"), DString("Maps"), &cancel}));
  EXPECT_FALSE(made->modal);
  app->ShowSlowProcess(&monitor, "", "", &cancel, 2, false);
  EXPECT_EQ(made->events.back(), "timer");
  app->ShowSlowProcess(&monitor, "", "", &cancel, 3, false);
  // Read before the tick: mode 3 marks the page closed at once, but it leaves the stack only on
  // the following tick.
  EXPECT_TRUE(made->screen->closed);
  EXPECT_EQ(made->screen->result, 1);
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  // Without a loading page on top, refreshing and closing touch nothing.
  RootFake()->onEvent = nullptr;
  // The first record is the root page's. A refresh sent to whatever page is on top would add an
  // event to it, and a close would set the root's closed flag.
  const size_t rootEvents = fakes.made[0]->events.size();
  app->ShowSlowProcess(&monitor, "", "", &cancel, 2, false);
  app->ShowSlowProcess(&monitor, "", "", &cancel, 3, false);
  EXPECT_FALSE(root->closed);
  EXPECT_EQ(fakes.made[0]->events.size(), rootEvents) << "no tick for the root page";
}

// A page opened over the modeless loading page meanwhile does not keep it open.
TEST_F(DialogRequests, ReportThreeClosesTheLoadingPageUnderAnotherPage) {
  // Mode 3 has to find the loading page below the top of the stack, close that one and leave the
  // page above it alone.
  Register({"TPageLoading", "TPageTextViewer"});
  TMonitorProc monitor("Reading", 5000);
  bool cancel = false;
  app->ShowSlowProcess(&monitor, "Reading maps", "Maps", &cancel, 1, false);
  MadeScreen* loading = OnlyMade();
  ASSERT_NE(loading, nullptr);
  // Made and shown directly, without a request, so that it simply lies over the loading page at
  // depth 3.
  TLumtraScreen* over = app->CreateScreen("TPageTextViewer", {DString("Note"), DString("text"), false});
  ui().ShowPage(over, nullptr);
  ASSERT_EQ(Top(), over);
  app->ShowSlowProcess(&monitor, "", "", &cancel, 3, false);
  EXPECT_TRUE(loading->screen->closed);
  EXPECT_EQ(loading->screen->result, 1);
  EXPECT_FALSE(over->closed);
  // Once the page above goes, the closed one goes with it instead of showing again.
  over->Close(0);
  // One tick takes both pages off, from depth 3 down to the root.
  Tick();
  EXPECT_EQ(StackDepth(), 1);
}

// Mode 0 is the modal form: the call returns when the page closes, and its answer is the page's
// result, here the 1 given at registration. The page's first argument is true in this mode, where
// mode 1 passes false.
TEST_F(DialogRequests, SlowProcessModeZeroWaitsForItsPage) {
  Register({"TPageLoading"}, 1);
  TMonitorProc monitor("Reading", 5000);
  EXPECT_EQ(app->ShowSlowProcess(&monitor, "Saving", "", nullptr, 0, false), 1);
  MadeScreen* made = OnlyMade();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->modal);
  EXPECT_EQ(made->arguments.Bool(0), true);
  EXPECT_EQ(made->screen, nullptr) << "deleted by the application";
  EXPECT_EQ(StackDepth(), 1);
}

// The splash page as the start-up shows it: alone on the stack, from the skin.
class SplashStandIn : public TLumtraScreen {
 public:
  // Hands the base class the name of the splash page. The class adds no elements itself, so the
  // lblStatus read by the test comes from the page that Load brings in.
  explicit SplashStandIn(TLumtraApp* owner) : TLumtraScreen(owner, "TPageSplash") {}
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadScreenPage(uiEngine, parentElement);
  }
};

// The mode makes no difference while the splash is up: all four write the text into lblStatus,
// wait for the monitor and return 0. TPageLoading is registered so that one opened by mistake
// would be counted.
TEST_F(DialogRequests, UnderTheSplashASlowProcessWritesItsStatusAndWaitsForItsMonitor) {
  Register({"TPageLoading"}, 1);
  // Closed with false because the root is still needed: it is shown again at the end of the test.
  ui().ClosePage(root, false);
  SplashStandIn splash(app.get());
  splash.modal = true;
  ui().ShowPage(&splash, nullptr);
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // A new monitor for each mode, as a finished one would leave nothing to wait for. 1050 is no
    // multiple of 100, so a wait rounded up to whole tenths of a second would show as 1100.
    TMonitorProc monitor("Checking", 1050);
    const uint32_t start = clock->NowMs();
    EXPECT_EQ(app->ShowSlowProcess(&monitor, "Checking the maps", "", nullptr, mode, false), 0);
    EXPECT_TRUE(monitor.Finished());
    EXPECT_EQ(clock->NowMs() - start, 1050u) << "the wait ends when the process does";
    EXPECT_STREQ(splash.FindElementById("lblStatus", false)->label.c_str(), "Checking the maps");
    EXPECT_EQ(fakes.Count("TPageLoading"), 0) << "no loading page under the splash";
    EXPECT_EQ(StackDepth(), 1);
  }
  // A report without a monitor writes its text and has nothing to wait for.
  const uint32_t start = clock->NowMs();
  EXPECT_EQ(app->ShowSlowProcess(nullptr, "Opening files", "", nullptr, 1, false), 0);
  EXPECT_EQ(clock->NowMs(), start);
  EXPECT_STREQ(splash.FindElementById("lblStatus", false)->label.c_str(), "Opening files");
  // The splash is a local object, so it has to leave the stack, without being deleted, before it
  // goes out of scope. The root page then takes its place for the fixture's tear-down.
  ui().ClosePage(&splash, false);
  ui().ShowPage(root, nullptr);
}

// The request returns 0 here just as when a page opens, so the failure shows only in the unchanged
// stack and in the last log line, which has to name the missing class.
TEST_F(DialogRequests, AnUnregisteredScreenIsLoggedAndNothingShown) {
  app->screens = TScreenFactory();  // the property sheet is a core screen now: none at all here
  EXPECT_EQ(app->ShowProperties(kElement, 0, nullptr), 0);
  EXPECT_EQ(StackDepth(), 1);
  std::vector<std::string> logs = engine_test::RecordedLines(engine_test::CallKind::Log);
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("TPageProperties"), std::string::npos) << logs.back();
}

}  // namespace
}  // namespace app_test
