// The message box on the real skin page, headless on the manual clock with synthetic taps
// and keys: what each kind shows, how each button, Escape and the countdown answer, the
// engine's answer and callback record, the commands it hands on, the long-text layout,
// and who deletes a box when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/EngineStart.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/Visor.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageInputSaveFiles.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/CompiledPage.h"

namespace app_test {
namespace {

// The callback is a plain function with no link to the fixture, so its answers collect here. The
// fixture's constructor empties the list for each test.
std::vector<intptr_t> recordAnswers;

void RecordAnswer(TMessageBoxCallbackRecord* record) {
  recordAnswers.push_back(record->answer);
}

// Fixture for single boxes: NewBox() makes and fills one, Show() also puts it on the page stack. A
// test then reads its elements or taps a button and calls Tick(), which lets the closed box leave
// the stack and reply to the page below. The box may be deleted by then, so answers are checked
// from the copies in replies and recordAnswers.
class MessageBox : public AppTest {
 protected:
  MessageBox() { recordAnswers.clear(); }

  // A box made through the factory, filled as an opener does, not yet shown.
  TPageMessageBox* NewBox(int kind, int seconds, const char* text = "Save the track?") {
    // The countdown goes in as the creation argument; kind, text and caption are fields that must
    // be filled before ShowPage() because the page lays itself out from them. What a button does
    // can be set later, as the test of yesCommandId does.
    auto* box = dynamic_cast<TPageMessageBox*>(app->CreateScreen("TPageMessageBox", {seconds}));
    EXPECT_NE(box, nullptr);
    box->kind = kind;
    box->text = text;
    box->closeCommand.name = "pageMessageBoxEnd";
    box->callbackRecord.function = &RecordAnswer;
    return box;
  }
  TPageMessageBox* Show(int kind, int seconds, const char* text = "Save the track?") {
    TPageMessageBox* box = NewBox(kind, seconds, text);
    ui().ShowPage(box, nullptr);
    return box;
  }

  // What the root page saw of the box's reply: name, result and the box's answer, read
  // from the closed box while the reply is handled.
  struct Reply {
    std::string name;
    int result = -1;
    int answer = -1;
  };
  void WatchReplies() {
    // Only events sent by a message box are kept. Returning false leaves the event unhandled, so
    // watching does not change where it goes next.
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      if (auto* box = dynamic_cast<TPageMessageBox*>(command.sender))
        replies.push_back({command.name.c_str(), command.result, box->answer});
      return false;
    };
  }

  std::vector<std::string> EngineEnds() { return engine_test::RecordedLines(engine_test::CallKind::End); }
  std::vector<std::string> EngineExecutes() {
    return engine_test::RecordedLines(engine_test::CallKind::Execute);
  }

  std::vector<Reply> replies;
};

TEST_F(MessageBox, EachKindShowsItsIconCaptionButtonsAndCountdown) {
  const struct {
    int kind;
    const char* icon;
    bool yes, no, cancel;
  } kinds[] = {
      {MessageBoxInformation, "commonInformation", true, false, false},
      {MessageBoxWarning, "commonWarning", true, false, false},
      {MessageBoxError, "commonError", true, false, false},
      {MessageBoxQuestionYesNo, "commonQuestion", true, true, false},
      {MessageBoxQuestionYesNoCancel, "commonQuestion", true, true, true},
      {MessageBoxQuitQuestion, "commonQuestion", true, true, false},
      {MessageBoxNoButtons, "commonInformation", false, false, false},
  };
  for (const auto& k : kinds) {
    // No countdown, one under the limit of five seconds, and two above it, the last long enough
    // for the longer time text.
    for (int seconds : {0, 3, 10, 90}) {
      SCOPED_TRACE("kind " + std::to_string(k.kind) + " countdown " + std::to_string(seconds));
      TPageMessageBox* box = Show(k.kind, seconds);
      EXPECT_EQ(box->imgIcon->image, box->resources.GetImage(k.icon, false, false));
      EXPECT_NE(box->imgIcon->image, nullptr);
      // Information hides its OK button while a short countdown runs.
      bool yes = k.kind == MessageBoxInformation ? seconds == 0 || seconds > 5 : k.yes;
      EXPECT_EQ(box->btnYes->visible, yes);
      EXPECT_EQ(box->btnNo->visible, k.no);
      EXPECT_EQ(box->btnCancel->visible, k.cancel);
      EXPECT_EQ(box->lblSeconds->visible, seconds > 0);
      EXPECT_FALSE(box->lblSubText->visible);
      EXPECT_STREQ(box->lblText->label.c_str(), "Save the track?");
      EXPECT_STREQ(box->lblTitle->label.c_str(), ui().TranslateText("{E1}").c_str()) << "empty caption";
      // Closed and ticked away in each round, so that 28 boxes do not pile up on the stack.
      box->Close(0);
      Tick();
    }
  }
}

TEST_F(MessageBox, LoadsFromTheCompiledSkinPageAsFromItsXml) {
  // The pages must be compiled before the box is shown, since the form is chosen when the page
  // loads.
  SkinCompileReport report = CompileSkinPages(ui());
  ASSERT_TRUE(report.errors.empty()) << report.errors.front();
  TPageMessageBox* box = Show(MessageBoxQuestionYesNo, 0);
  EXPECT_STREQ(box->fileName.c_str(), box->name.c_str()) << "read from the compiled form";
  EXPECT_TRUE(box->btnYes->visible && box->btnNo->visible && !box->btnCancel->visible);
  EXPECT_STREQ(box->lblText->label.c_str(), "Save the track?");
}

TEST_F(MessageBox, ShowsItsCaptionAndLeavesTheSkinAloneForAnUnknownKind) {
  TPageMessageBox* box = NewBox(MessageBoxWarning, 0);
  box->caption = "Track";
  ui().ShowPage(box, nullptr);
  EXPECT_STREQ(box->lblTitle->label.c_str(), "Track");
  box->Close(0);
  Tick();

  // Kind 9 matches none of the known ones, so the three buttons and the icon stay as the skin page
  // sets them, while the text is still filled in.
  box = Show(9, 0, "Unknown");
  EXPECT_STREQ(box->lblText->label.c_str(), "Unknown");
  EXPECT_TRUE(box->btnYes->visible && box->btnNo->visible && box->btnCancel->visible) << "the skin's";
  EXPECT_EQ(box->imgIcon->image, box->resources.GetImage("commonInformation", false, false)) << "the skin's";
}

TEST_F(MessageBox, ButtonsAndEscapeAnswerAndReplyToTheOpener) {
  WatchReplies();
  const struct {
    const char* element;  // null: the Escape key
    int answer;
    int result;
  } cases[] = {{"btnYes", 6, 1}, {"btnNo", 7, 0}, {"btnCancel", 2, 0}, {nullptr, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element ? c.element : "Escape");
    replies.clear();
    recordAnswers.clear();
    TPageMessageBox* box = Show(MessageBoxQuestionYesNoCancel, 0);
    if (c.element != nullptr)
      Tap(box->FindElementById(c.element, false));
    else
      Key(VK_ESCAPE);
    Tick();
    // Only the root page is left.
    EXPECT_EQ(StackDepth(), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].name, "pageMessageBoxEnd");
    EXPECT_EQ(replies[0].answer, c.answer);
    EXPECT_EQ(replies[0].result, c.result);
    // The record is called exactly once, with the same answer as the reply.
    EXPECT_EQ(recordAnswers, std::vector<intptr_t>{c.answer});
  }
}

// The result of a warning is 0 even for its only button, while information and error give 1. An
// opener that must know the button has to read the answer.
TEST_F(MessageBox, WarningAnsweredYesClosesWithZero) {
  WatchReplies();
  TPageMessageBox* box = Show(MessageBoxWarning, 0);
  Tap(box->btnYes);
  Tick();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].answer, 6);
  EXPECT_EQ(replies[0].result, 0);
  for (int kind : {MessageBoxInformation, MessageBoxError}) {
    replies.clear();
    box = Show(kind, 0);
    Tap(box->btnYes);
    Tick();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].result, 1) << kind;
  }
}

// The UI engine fires a 1000 ms timer on the first 50 ms tick past its interval.
constexpr uint32_t kSecondTick = 1050;

TEST_F(MessageBox, CountdownExpiresAfterItsTicksWithCancelAndNoCallbackRecord) {
  WatchReplies();
  TPageMessageBox* box = Show(MessageBoxInformation, 3);
  EXPECT_FALSE(box->btnYes->visible);
  // 2100 ms hold two timer ticks, which take the count from 3 to 1.
  RunFor(2 * kSecondTick);
  EXPECT_EQ(Top(), box) << "two ticks of three";
  EXPECT_EQ(box->countdownSeconds, 1);
  // The third tick ends the countdown; the extra 50 ms give the closed box a tick to leave the
  // stack and reply.
  RunFor(kSecondTick + 50);
  EXPECT_EQ(StackDepth(), 1);
  ASSERT_EQ(replies.size(), 1u);
  // Expiry counts as cancel for the opener, although this kind has no cancel button.
  EXPECT_EQ(replies[0].answer, 2);
  EXPECT_EQ(replies[0].result, 0);
  EXPECT_TRUE(recordAnswers.empty()) << "expiry does not call the record";
}

TEST_F(MessageBox, LongCountdownsShowTheEngineLongerTimeText) {
  TPageMessageBox* box = Show(MessageBoxInformation, 90);
  // The text is asked from the engine with the same arguments, so the test does not fix the
  // wording, only which form is used.
  auto text = [&](int seconds, bool longer) {
    return app->engine.FormateaTiempo(seconds, false, longer, true);
  };
  // One tick takes 90 to 89, 28 more reach 61, and the next reaches 60. The longer form is used
  // above 60 only, so the last two checks stand on both sides of the limit.
  RunFor(kSecondTick);
  EXPECT_STREQ(box->lblSeconds->label.c_str(), text(89, true).c_str());
  RunFor(28 * kSecondTick);
  EXPECT_STREQ(box->lblSeconds->label.c_str(), text(61, true).c_str());
  RunFor(kSecondTick);
  EXPECT_STREQ(box->lblSeconds->label.c_str(), text(60, false).c_str());
  EXPECT_STRNE(text(60, true).c_str(), text(60, false).c_str()) << "the flag must show";
}

TEST_F(MessageBox, ExpiryDeliversTheCancelCommandButNotTheRecord) {
  std::vector<std::string> seenByRoot;
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    seenByRoot.push_back(command.name.c_str());
    return false;
  };
  TPageMessageBox* box = NewBox(MessageBoxInformation, 1);
  box->cancelCommand = "OrvaEngCommand:812";
  box->cancelParameter = "expired";
  ui().ShowPage(box, nullptr);
  RunFor(kSecondTick + 50);
  // The command goes out before the box's own closing reply, so it is the first event the root
  // sees.
  EXPECT_EQ(seenByRoot.front(), "OrvaEngCommand:812");
  // The number after the colon becomes the command and the parameter is passed on as text.
  EXPECT_EQ(EngineExecutes(), std::vector<std::string>{"ExecuteCommand 812 \"expired\" 0"});
  EXPECT_TRUE(recordAnswers.empty());
}

TEST_F(MessageBox, YesAndCancelCommandsGoToThePageBelowThenToTheCommandCallback) {
  bool rootTakes = false;
  std::vector<std::string> seenByRoot;
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    seenByRoot.push_back(command.name.c_str());
    // The closing reply is always refused, so rootTakes changes only what happens to the button's
    // command.
    if (command.name.Strcmp("pageMessageBoxEnd") == 0) return false;
    return rootTakes;
  };
  for (bool takes : {false, true}) {
    SCOPED_TRACE(takes ? "the page below takes it" : "nobody takes it");
    rootTakes = takes;
    seenByRoot.clear();
    // Calls recorded in the first round would otherwise be counted in the second.
    engine_test::ClearRecorded();
    TPageMessageBox* box = NewBox(MessageBoxQuestionYesNoCancel, 0);
    box->yesCommand = "OrvaEngCommand:905";
    box->yesParameter = "12";
    ui().ShowPage(box, nullptr);
    Tap(box->btnYes);
    Tick();
    box = NewBox(MessageBoxQuestionYesNoCancel, 0);
    box->cancelCommand = "OrvaEngCommand:906";
    box->cancelParameter = "7";
    ui().ShowPage(box, nullptr);
    Tap(box->btnCancel);
    Tick();
    // The page below sees each command before the closing reply, whether it takes the command or
    // not.
    EXPECT_EQ(seenByRoot, (std::vector<std::string>{"OrvaEngCommand:905", "pageMessageBoxEnd",
                                                    "OrvaEngCommand:906", "pageMessageBoxEnd"}));
    std::vector<std::string> expected;
    // A command the page below takes goes no further; one it refuses is run by the engine.
    if (!takes) expected = {"ExecuteCommand 905 \"12\" 0", "ExecuteCommand 906 \"7\" 0"};
    EXPECT_EQ(EngineExecutes(), expected);
  }
}

TEST_F(MessageBox, YesRunsItsCommandIdentifierThroughTheCommandHandler) {
  TPageMessageBox* box = Show(MessageBoxQuestionYesNo, 0);
  box->yesCommandId = 907;
  Tap(box->btnYes);
  Tick();
  // An identifier is run without a parameter and with -1 as the last value, where a command given
  // by name passes 0.
  EXPECT_EQ(EngineExecutes(), std::vector<std::string>{"ExecuteCommand 907 null -1"});
  EXPECT_EQ(recordAnswers, std::vector<intptr_t>{6});
}

TEST_F(MessageBox, QuitQuestionYesOpensTheSaveFilesPageAndClosesOnItsReply) {
  // Marks a track as modified, so that there is something to save and the save-files page comes
  // up.
  app->engine.viewer->datos.MarcaModificado(app->engine.viewer->datos.tracks->Child(0));
  WatchReplies();
  TPageMessageBox* box = Show(MessageBoxQuitQuestion, 0);
  // Set on purpose: even a box told to report must send no End call when it is a quit question.
  box->reportToEngine = true;
  Tap(box->btnYes);
  Tick();
  auto* saveFiles = dynamic_cast<TPageInputSaveFiles*>(Top());
  ASSERT_NE(saveFiles, nullptr);
  EXPECT_EQ(saveFiles->mode, SaveFilesAndQuit);
  EXPECT_STREQ(saveFiles->closeCommand.name.c_str(), "showPageInputSaveFilesEnd");
  EXPECT_EQ(StackDepth(), 3) << "the box stays under the save-files page";
  // The answer is held back until the save-files page has replied.
  EXPECT_TRUE(recordAnswers.empty());

  Tap(saveFiles->btnCancel);  // whatever the save-files page answers
  Tick();
  // Two pages close one after the other: the first tick brings the save-files page's reply, the
  // second removes the box that closes on it.
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_FALSE(ui().shutingDown);
  ASSERT_EQ(replies.size(), 1u);
  // The save-files page was cancelled, yet the box still reports the yes it was given at the
  // start.
  EXPECT_EQ(replies[0].result, 1);
  EXPECT_EQ(recordAnswers, std::vector<intptr_t>{6});
  EXPECT_TRUE(EngineEnds().empty()) << "a quit question never answers the engine";
}

TEST_F(MessageBox, OnlyBoxesThatDoNotWaitAnswerTheEngineOnceAtClose) {
  // Connects the engine's requests to the application; RaiseMessageBox() needs this to bring up a
  // box.
  RegisterEngineCallbacks(*app);
  // The engine's request without waiting: answered once, whatever else is tapped.
  EXPECT_EQ(engine_test::RaiseMessageBox(app->engine, "Saved", "",
                                         MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, false),
            0);
  auto* box = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(EngineEnds().empty()) << "nothing before the answer";
  Tap(box->btnNo);
  // Tapped before any tick, while the answered box is still there. The first answer stands, so
  // there is one End call and it carries 7, not 6.
  Tap(box->btnYes);
  Tick();
  EXPECT_EQ(EngineEnds(), std::vector<std::string>{"EndMessageBox 7"});

  // A screen's own question, through the application or made directly: never.
  engine_test::ClearRecorded();
  // The flags are the same as in the engine's request, so what keeps this box silent is who asked,
  // not how.
  app->ShowMessageBox("Saved", "", MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr, "", nullptr,
                      nullptr, nullptr, nullptr);
  Tap(dynamic_cast<TPageMessageBox*>(Top())->btnYes);
  Tick();
  box = Show(MessageBoxQuestionYesNo, 0);
  Tap(box->btnYes);
  Tick();
  EXPECT_TRUE(EngineEnds().empty());

  // Waited for: the answer is the return value, not an End call.
  engine_test::ClearRecorded();
  // The call below does not return until the box is answered, so the key must be waiting in the
  // input before it.
  platform::input::Key(VK_ESCAPE, true);
  platform::input::Key(VK_ESCAPE, false);
  EXPECT_EQ(app->ShowMessageBox("Saved?", "", 4, 0, nullptr, "", nullptr, nullptr, nullptr, nullptr), 2);
  EXPECT_TRUE(EngineEnds().empty());
  EXPECT_EQ(StackDepth(), 1);
}

// The engine's open question and a screen's own question up at once, in either order:
// the screen's answer stays with the screen, the engine's box takes its own answer.
TEST_F(MessageBox, AScreensAnswerNeverAnswersTheEnginesOpenQuestion) {
  RegisterEngineCallbacks(*app);
  for (bool engineFirst : {true, false}) {
    SCOPED_TRACE(engineFirst ? "engine's box below" : "engine's box on top");
    engine_test::ClearRecorded();
    TPageMessageBox* boxes[2] = {};
    for (int i = 0; i < 2; i++) {
      // True for the first box when the engine goes first and for the second when it does not, so
      // each round has one box of each origin.
      if ((i == 0) == engineFirst)
        engine_test::RaiseMessageBox(app->engine, "Go on?", "", MessageBoxDoNotWait | MessageBoxButtonsYesNo,
                                     0, false);
      else
        app->ShowMessageBox("Leave?", "", MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr,
                            "leaveEnd", nullptr, nullptr, nullptr, nullptr);
      boxes[i] = dynamic_cast<TPageMessageBox*>(Top());
      ASSERT_NE(boxes[i], nullptr);
    }
    TPageMessageBox* engineBox = boxes[engineFirst ? 0 : 1];
    TPageMessageBox* screenBox = boxes[engineFirst ? 1 : 0];
    ASSERT_EQ(Top(), boxes[1]);
    if (engineFirst) {
      // The two answers differ, 6 for the screen and 7 for the engine, so a mix-up shows in the
      // End call.
      Tap(screenBox->btnYes);
      Tick();
      EXPECT_TRUE(EngineEnds().empty());
      // The engine's request must still be open after the screen's box has gone.
      EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "MessageBox"), 1);
      ASSERT_EQ(Top(), engineBox) << "the engine's box stays up";
      Tap(engineBox->btnNo);
      Tick();
    } else {
      Tap(engineBox->btnNo);
      Tick();
      ASSERT_EQ(Top(), screenBox);
      Tap(screenBox->btnYes);
      Tick();
    }
    const auto ends = engine_test::Recorded(engine_test::CallKind::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].name + " " + ends[0].arguments, "EndMessageBox 7");
    // The End call must also have met an open request; one sent too late would be recorded as
    // ignored.
    EXPECT_FALSE(ends[0].ignored);
    EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "MessageBox"), 0);
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(MessageBox, LongTextGetsOneButtonAndItsPartAfterTheLastColonApart) {
  const float scale = ui().skin.scale;
  // The margin unit of the long layout, cut to a whole number before the other sizes are built
  // from it.
  const int m = static_cast<int>(scale * 5.0f);
  // A text holding this marker gets the long layout. The kind no longer decides: a yes, no and
  // cancel question keeps only its first button and shows the information icon.
  const std::string marker = kMessageBoxLongTextMarker;
  for (bool colon : {true, false}) {
    SCOPED_TRACE(colon ? "with ':'" : "without ':'");
    // The text has two colons and trailing blanks. It is cut at the last colon, so "Licence:"
    // stays in the main text, and the part after it loses its blanks on both sides.
    std::string text = colon ? "Licence: see " + marker + " or call: 555 0100  " : "Licence at " + marker;
    TPageMessageBox* box = Show(MessageBoxQuestionYesNoCancel, 0, text.c_str());
    EXPECT_FALSE(box->boxImage->visible);
    EXPECT_EQ(box->imgIcon->image, box->resources.GetImage("commonInformation", false, false));
    EXPECT_TRUE(box->btnYes->visible);
    EXPECT_FALSE(box->btnNo->visible);
    EXPECT_FALSE(box->btnCancel->visible);
    if (colon) {
      EXPECT_EQ(std::string(box->lblText->label.c_str()), "Licence: see " + marker + " or call:");
      EXPECT_STREQ(box->lblSubText->label.c_str(), "555 0100");
      EXPECT_TRUE(box->lblSubText->visible);
    } else {
      EXPECT_EQ(std::string(box->lblText->label.c_str()), text);
      EXPECT_STREQ(box->lblSubText->label.c_str(), "");
      EXPECT_FALSE(box->lblSubText->visible);
    }
    EXPECT_EQ(static_cast<TPDAUIEngineElementBox*>(box->boxMessage)->layout, LayoutVerticalScroll);
    // The subtraction comes before the cut to a whole number. At scale 1 this gives 220 - 10 =
    // 210.
    EXPECT_EQ(box->boxMessage->minimumHeight, static_cast<int>(220.0f * scale - 2 * m));
    EXPECT_EQ(box->lblText->font.size, static_cast<int>((ui().skin.fontSizeIncrement + 14) * scale));
    EXPECT_FALSE(box->lblText->font.bold);
    EXPECT_EQ(box->boxBody->padding.left, m);
    EXPECT_EQ(box->maximumWidth, ui().skin.width - 4 * m);
    // The width leaves four units free, two on each side: on a screen 240 wide at scale 1 the box
    // may be 220 wide and starts at 10.
    EXPECT_EQ(box->left, 2 * m) << "centred by its maximum width";
    box->Close(0);
    Tick();
  }
}

TEST_F(MessageBox, WithNoPageBelowNothingIsDelivered) {
  // Takes the root off the stack without deleting it, since it is shown again below; the box is
  // then the only page.
  ui().ClosePage(root, false);
  TPageMessageBox* box = NewBox(MessageBoxQuestionYesNo, 0);
  box->yesCommand = "OrvaEngCommand:905";
  ui().ShowPage(box, nullptr);
  Tap(box->btnYes);
  Tick();
  // With no page to offer it to, the command is dropped and does not fall through to the engine.
  EXPECT_TRUE(EngineExecutes().empty());
  // Leaves the stack as the fixture set it up.
  ui().ShowPage(root, nullptr);
}

// Lifetimes: each road by which a box ends, under the sanitizer.
TEST_F(MessageBox, BoxClosedByAQuitSweepIsDeletedWithoutAnswering) {
  // Counts the living elements; coming back to this number at the end proves the box and its
  // children were deleted.
  const int before = TPDAUIEngineElement::LiveCount();
  app->ShowMessageBox("Bye", "", MessageBoxDoNotWait, 0, nullptr, "", nullptr, nullptr, nullptr, nullptr);
  // Makes sure the count does notice a box, or the comparison below would prove nothing.
  EXPECT_GT(TPDAUIEngineElement::LiveCount(), before);
  ui().Quit();
  // Quit() marks the pages; this call removes them outside the normal loop. The root stays on the
  // stack.
  ui().CloseFinishedPages();
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), before);
  EXPECT_TRUE(EngineEnds().empty());
  EXPECT_TRUE(recordAnswers.empty());
}

TEST_F(MessageBox, ModalBoxClosedByAQuitAnswersCancelAndIsDeletedByItsOpener) {
  const int before = TPDAUIEngineElement::LiveCount();
  // Posted beforehand, because the call below runs its own message loop and returns only when the
  // box has ended.
  PostMessageW(ui().window, WM_CLOSE, 0, 0);  // no page takes it: the window closes and quits
  EXPECT_EQ(app->ShowMessageBox("Wait", "", 3, 0, nullptr, "", nullptr, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), before);
  ui().window = nullptr;  // gone with the close
}

TEST_F(MessageBox, ModalBoxAnsweredByATapIsDeletedByItsOpener) {
  // Where the button is, from a box laid out the same way.
  TPageMessageBox* probe = Show(MessageBoxQuestionYesNo, 0, "Delete the route?");
  TRectIG yes = probe->btnYes->GetScreenRect();
  probe->Close(0);
  Tick();
  // Taken after the probe has gone, so that only the modal box can change the count.
  const int before = TPDAUIEngineElement::LiveCount();
  // Press and release wait in the input until the modal loop reads them.
  platform::input::MouseButton((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2, 0, true);
  platform::input::MouseButton((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2, 0, false);
  EXPECT_EQ(
      app->ShowMessageBox("Delete the route?", "", 4, 0, nullptr, "", nullptr, nullptr, nullptr, nullptr), 6);
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), before);
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(MessageBox, ModelessBoxIsDeletedByTheEngineAfterItsReplyWasRead) {
  WatchReplies();
  const int before = TPDAUIEngineElement::LiveCount();
  TPageMessageBox* box = Show(MessageBoxQuestionYesNo, 0);
  Tap(box->btnNo);
  Tick();
  ASSERT_EQ(replies.size(), 1u);
  // This is the copy made while the reply was handled; the box itself no longer exists here.
  EXPECT_EQ(replies[0].answer, 7) << "read from the closed box during its reply";
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), before);
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// The box as a user sees it, on the small portrait screen and on the large dense one.
class MessageBoxLooks : public AppTest, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  MessageBoxLooks() : AppTest(GetParam()) {}

  // Puts the screen size in the picture's name, as in "messagebox-question-240x320", so the two
  // runs do not overwrite each other.
  std::string Name(const char* what) {
    return std::string("messagebox-") + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
  // Pixels of a rectangle that differ from the colour at its top left corner.
  int Marked(const TRectIG& rect) {
    // The corner pixel is taken as background, so a rectangle of one colour gives 0. The right and
    // bottom edges are not part of the rectangle.
    uint32_t ground = display->Pixel(rect.left, rect.top);
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++) n += display->Pixel(x, y) != ground;
    return n;
  }
};

TEST_P(MessageBoxLooks, ACentredDialogWithIconTextAndButtons) {
  const struct {
    const char* name;
    int kind;
    int seconds;
    const char* text;
  } boxes[] = {
      {"question", MessageBoxQuestionYesNoCancel, 0, "Save the changes to the track before leaving?"},
      {"warning", MessageBoxWarning, 10, "The battery is low."},
      {"error", MessageBoxError, 0, "The map file cannot be read."},
      {"information", MessageBoxInformation, 0, "Route calculated."},
  };
  const float scale = ui().skin.scale;
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    auto* box = dynamic_cast<TPageMessageBox*>(app->CreateScreen("TPageMessageBox", {b.seconds}));
    box->kind = b.kind;
    box->caption = "Lumtra";
    box->text = b.text;
    ui().ShowPage(box, nullptr);
    // A countdown runs just over one timer tick, 1050 ms, so its label has been updated at least
    // once; the others need only one tick.
    RunFor(b.seconds > 0 ? 1100 : 50);
    // Asks for a fresh drawing, since the checks below read pixels.
    ui().Invalidate(1);
    EXPECT_EQ(box->width, static_cast<int>(224 * scale));
    // Twice the left edge plus the width equals the screen width when centred. One pixel is
    // allowed for an odd remainder: 241 - 224 leaves 17, so left is 8 and the sum 240.
    EXPECT_NEAR(box->left * 2 + box->width, ui().skin.width, 1) << "centred";
    EXPECT_NEAR(box->top * 2 + box->height, ui().skin.height, 1) << "centred";
    TRectIG icon = box->imgIcon->GetScreenRect();
    // More than a third of the icon's area must differ from its corner, which a few stray pixels
    // cannot reach.
    EXPECT_GT(Marked(icon), icon.Width() * icon.Height() / 3) << "the icon is drawn";
    TRectIG text = box->lblText->GetScreenRect();
    EXPECT_GT(Marked(text), 20) << "the message is drawn";
    for (TPDAUIEngineElement* button : {box->btnYes, box->btnNo, box->btnCancel}) {
      // Each kind hides some buttons, and a hidden one has no drawing to check.
      if (!button->visible) continue;
      TRectIG rect = button->GetScreenRect();
      EXPECT_GE(rect.left, box->left);
      EXPECT_LE(rect.right, box->left + box->width);
      EXPECT_LE(rect.bottom, box->top + box->height) << "inside the dialog";
      // One differing pixel is enough to tell a drawn button from an empty area.
      EXPECT_GT(Marked(rect), 0);
    }
    if (b.seconds > 0) {
      EXPECT_GT(Marked(box->lblSeconds->GetScreenRect()), 0) << "the countdown shows";
    }
    SaveScreen(Name(b.name));
    box->Close(0);
    Tick();
  }
}

TEST_P(MessageBoxLooks, LongTextFillsTheScreen) {
  // The text carries the marker for the long layout and a colon near its end, so the part after
  // that colon has to appear in the lower label.
  std::string text =
      "Licensed to you by www.orvane.example, see the licence file for the terms of use "
      "of the maps and of the program: www.orvane.example/licence";
  ASSERT_NE(text.find(kMessageBoxLongTextMarker), std::string::npos);
  auto* box = dynamic_cast<TPageMessageBox*>(app->CreateScreen("TPageMessageBox", {0}));
  box->text = text.c_str();
  ui().ShowPage(box, nullptr);
  Tick();
  ui().Invalidate(1);
  // The short boxes take what their text needs; this layout must take over half the screen height.
  EXPECT_GT(box->height, ui().skin.height / 2);
  EXPECT_GT(Marked(box->lblSubText->GetScreenRect()), 10);
  SaveScreen(Name("long"));
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageBoxLooks,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}),
                         [](const auto& info) {
                           // Test names allow only letters, digits and underscores, so the size is
                           // joined with an "x".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app_test
