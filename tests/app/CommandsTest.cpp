// Commands on their way to the engine: the reply rule of the fall-through, command
// strings through the UI engine's command callback (locked input, texts that are no
// command), and engine commands posted from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/AppFixture.h"
#include "platform/engine/ViewerCommands.h"
#include "screens/dialogs/PageBlocker.h"
#include "uiengine/elements/Element.h"

namespace app_test {
namespace {

// The engine knows these commands; the others it does not.
constexpr int kKnown = 900;
// No handler is registered for this number, so ExecuteCommand answers 0 for it, which the reply
// tests then see as "=0".
constexpr int kUnknown = 901;

// Fixture with one registered handler, for kKnown, which succeeds and notes the element it was
// given. Pages opened through Open stay on the stack until a test closes them.
class Commands : public AppTest {
 protected:
  Commands() {
    // The handler captures this fixture, so its registration must not outlive it; the destructor
    // empties the table.
    RegisterViewerCommand(kKnown, {[this](TVisor_OrvanePocket&, const TViewerCommandCall& call) {
                                     elements.push_back(call.element);
                                     return true;
                                   },
                                   nullptr});
  }
  ~Commands() override { ClearViewerCommands(); }

  // A fake screen on top of the stack, staying open, with its reply name.
  FakeScreen* Open(const char* className, const char* closeName = "") {
    fakes.Register(app->screens, className);
    TLumtraScreen* screen = app->CreateScreen(className, {});
    // The reply name is set before the page is shown. An empty name counts as having no reply of
    // its own, which decides where the reply of a lower page goes.
    screen->closeCommand.name = closeName;
    ui().ShowPage(screen, nullptr);
    return static_cast<FakeScreen*>(screen);
  }
  // Null when the page was not made by the fakes. Callers dereference the answer at once, so pass
  // only pages that Open gave.
  MadeScreen* RecordOf(TPDAUIEngineElementPage* page) {
    for (auto& made : fakes.made)
      if (made->screen == page) return made.get();
    return nullptr;
  }
  // Names and result bytes of what reached a page, as "name=result".
  void Watch(FakeScreen* screen, std::vector<std::string>& seen) {
    // The handler keeps a reference to the vector, so the vector has to live as long as commands
    // can reach the screen. A second assignment to onEvent replaces this one.
    screen->onEvent = [&seen](TPDAUIEngineCommand& command) {
      seen.push_back(std::string(command.name.c_str()) + "=" + std::to_string(command.result));
      return true;
    };
  }
  std::vector<std::string> Executed() { return engine_test::RecordedLines(engine_test::CallKind::Execute); }

  std::vector<TElementoGPS*> elements;
};

TEST_F(Commands, TheEngineRunsTheCommandOnTheSelectedElementAndAnswersItsResult) {
  // The handler only stores the pointer and the test only compares it, so an address with no
  // object behind it is enough.
  TElementoGPS* selected = reinterpret_cast<TElementoGPS*>(uintptr_t{0x2000});
  app->engine.viewer->datos.selectedElement = selected;
  DString text("route");
  EXPECT_EQ(app->ExecuteCommand(kKnown, nullptr, 5, &text), 1);
  EXPECT_EQ(app->ExecuteCommand(kUnknown, nullptr, -1), 0);
  // One entry, not two: the unknown command reaches the engine but runs no handler. The two
  // recorded lines below also tell a missing text, written as null, from a quoted one.
  EXPECT_EQ(elements, std::vector<TElementoGPS*>{selected});
  EXPECT_EQ(Executed(),
            (std::vector<std::string>{"ExecuteCommand 900 \"route\" 5", "ExecuteCommand 901 null -1"}));
}

// The sender is the top page itself, so the reply arrives at once, without any page closing. Its
// result is the engine's answer: 1 for 900 and 0 for 901.
TEST_F(Commands, ReplyGoesToTheTopPageWhenItAsked) {
  FakeScreen* top = Open("TPageAsking");
  std::vector<std::string> seen;
  Watch(top, seen);
  for (int id : {kKnown, kUnknown}) {
    TPDAUIEngineCommand reply(top, "askEnd");
    app->ExecuteCommand(id, &reply, -1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"askEnd=1", "askEnd=0"}));
}

// The dialog's closeCommand is already taken by "pageDialogEnd", so the asker's reply cannot be
// stored there. It is delivered to the dialog straight away, still under the name "askEnd".
TEST_F(Commands, ReplyToALowerPageGoesToThePageAboveWhenThatPageHasAReplyOfItsOwn) {
  FakeScreen* asker = Open("TPageAsking");
  FakeScreen* dialog = Open("TPageDialog", "pageDialogEnd");
  std::vector<std::string> seenByAsker, seenByDialog;
  Watch(asker, seenByAsker);
  Watch(dialog, seenByDialog);
  TPDAUIEngineCommand reply(asker, "askEnd");
  app->ExecuteCommand(kKnown, &reply, -1);
  EXPECT_EQ(seenByDialog, std::vector<std::string>{"askEnd=1"});
  EXPECT_TRUE(seenByAsker.empty());
  EXPECT_STREQ(dialog->closeCommand.name.c_str(), "pageDialogEnd") << "its own reply stays";
}

// Here the dialog's closeCommand is free, so the reply is stored in it, with the dialog as its new
// sender, and goes down to the asker once the dialog has closed.
TEST_F(Commands, ReplyToALowerPageWaitsForThePageAboveToCloseWhenThatPageHasNoReply) {
  FakeScreen* asker = Open("TPageAsking");
  FakeScreen* dialog = Open("TPageDialog");
  std::vector<std::string> seenByAsker, seenByDialog;
  Watch(asker, seenByAsker);
  Watch(dialog, seenByDialog);
  TPDAUIEngineCommand reply(asker, "askEnd");
  // The unknown command answers 0 and the dialog later closes with 1. The "askEnd=1" seen at the
  // end can therefore only carry the close result, not the engine's answer.
  app->ExecuteCommand(kUnknown, &reply, -1);
  EXPECT_TRUE(seenByDialog.empty());
  EXPECT_TRUE(seenByAsker.empty());
  EXPECT_STREQ(dialog->closeCommand.name.c_str(), "askEnd");
  EXPECT_EQ(dialog->closeCommand.sender, dialog);

  TPDAUIEngineElement* senderSeen = nullptr;
  // Replaces the handler set by Watch, to note the sender as well.
  asker->onEvent = [&](TPDAUIEngineCommand& command) {
    seenByAsker.push_back(std::string(command.name.c_str()) + "=" + std::to_string(command.result));
    senderSeen = command.sender;
    return true;
  };
  // The address is taken before the close, and afterwards it is only compared, never followed.
  TPDAUIEngineElement* dialogAddress = dialog;
  dialog->Close(1);
  Tick();
  EXPECT_EQ(seenByAsker, std::vector<std::string>{"askEnd=1"}) << "with the dialog's close result";
  EXPECT_EQ(senderSeen, dialogAddress);
}

TEST_F(Commands, ReplyFromAnElementGoesToTheTopPage) {
  FakeScreen* lower = Open("TPageAsking");
  FakeScreen* top = Open("TPageDialog", "pageDialogEnd");
  std::vector<std::string> seenByLower, seenByTop;
  Watch(lower, seenByLower);
  Watch(top, seenByTop);
  // A bare element, not a page and not placed in one. Its reply goes to the top page even though
  // that page has a reply name of its own.
  TPDAUIEngineElement button;
  TPDAUIEngineCommand reply(&button, "buttonEnd");
  app->ExecuteCommand(kKnown, &reply, -1);
  EXPECT_EQ(seenByTop, std::vector<std::string>{"buttonEnd=1"});
  EXPECT_TRUE(seenByLower.empty());
}

// The command callback as the UI engine calls it for key commands and replies.
class CommandCallback : public Commands {
 protected:
  // Runs a text through the callback; answers the handled flag, starting from `handled`.
  bool Run(const char* text, DString& reply, int value = 0, bool handled = true) {
    // The flag is passed by address, so the start value matters: starting from false shows that
    // the callback set it, starting from true shows that it cleared it.
    ui().CallbackExecuteCommand(ui().callbackUserData, DString(text), reply, value, &handled);
    return handled;
  }
};

// Neither 905 nor 906 has a handler, yet the flag becomes true: handled means that the text was a
// command, not that the engine knew it. Without a parameter the caller's "aux" is passed on as the
// text.
TEST_F(CommandCallback, RunsTheIdentifierWithItsFirstParameterWordAndHandsItBack) {
  const struct {
    const char* text;
    const char* executed;
    const char* replyAfter;
  } cases[] = {
      {"OrvaEngCommand:905,12", "ExecuteCommand 905 \"12\" 7", "12"},
      {"OrvaEngCommand:905,12,30", "ExecuteCommand 905 \"12\" 7", "12"},
      {"OrvaEngCommand:906", "ExecuteCommand 906 \"aux\" 7", "aux"},
      {"OrvaEngCommand:xyz", "ExecuteCommand 0 \"aux\" 7", "aux"},
  };
  for (const auto& c : cases) {
    // Each row expects exactly one recorded line, so the lines of the row before must go first.
    engine_test::ClearRecorded();
    DString reply("aux");
    EXPECT_TRUE(Run(c.text, reply, 7, false)) << c.text;
    EXPECT_EQ(Executed(), std::vector<std::string>{c.executed}) << c.text;
    EXPECT_STREQ(reply.c_str(), c.replyAfter) << c.text;
  }
}

TEST_F(CommandCallback, WhileLockedOnlyTheLockCommandsPass) {
  RegisterNoticeScreens(app->screens);
  RegisterViewerScreens(app->screens);
  ui().inputLocked = true;
  // The order matters: 550 and 906 are tried while the lock still holds, and by the end of the
  // loop one of the later commands has lifted it.
  for (int id : {550, 906, 548, 551, 577}) {
    DString reply;
    bool handled = Run(("OrvaEngCommand:" + std::to_string(id)).c_str(), reply, 0, false);
    bool passes = id != 550 && id != 906;
    EXPECT_EQ(handled, passes) << id << ": a refused command leaves the flag alone";
  }
  // Even the commands that pass stay out of the engine; the application answers them itself.
  EXPECT_TRUE(Executed().empty());
  int statusPages = 0;
  std::vector<int> lockModes;
  // The stack is walked by rising index, so the modes come out in the order in which the blockers
  // were put on it.
  for (int i = 0; i < ui().pages.count; i++) {
    statusPages += AsScreen(ui().pages[i], "TPageUIEngineStatus") != nullptr;
    if (auto* blocker = dynamic_cast<TPageBlocker*>(ui().pages[i])) lockModes.push_back(blocker->mode);
  }
  EXPECT_EQ(lockModes, (std::vector<int>{BlockerReminder, BlockerUnlock})) << "the reminder and the unlock";
  EXPECT_FALSE(ui().inputLocked);
  EXPECT_EQ(statusPages, 1);
  EXPECT_FALSE(std::any_of(fakes.made.begin(), fakes.made.end(), [](const auto& made) {
    return made->className == "TPageMessageBox";
  })) << "no screenshot notice";
}

// The event leaves the flag at whatever it was, so it is run from both start values. Any other
// text that is no command sets the flag to false.
TEST_F(CommandCallback, TakesTheDataModifiedEventAndNoOtherText) {
  FakeScreen* top = Open("TPageAsking");
  DString reply;
  EXPECT_TRUE(Run("orvaEngine_datosModificados", reply, 0, true)) << "left as it was";
  EXPECT_FALSE(Run("orvaEngine_datosModificados", reply, 0, false)) << "left as it was";
  EXPECT_FALSE(Run("pageSomethingEnd", reply, 0, true));
  EXPECT_TRUE(Executed().empty());
  // Every page, bottom first, once per event.
  std::vector<std::string> rootEvents = fakes.made[0]->events;
  std::vector<std::string> topEvents = RecordOf(top)->events;
  // Two runs of the event give two entries on the root page and two on the top page;
  // "pageSomethingEnd" adds none.
  EXPECT_EQ(std::count(rootEvents.begin(), rootEvents.end(), "orvaEngine_datosModificados"), 2);
  EXPECT_EQ(std::count(topEvents.begin(), topEvents.end(), "orvaEngine_datosModificados"), 2);
}

// A close command's name goes through the same callback, so a page can name a command to run after
// it. The name holds no parameter here, so the engine gets an empty text.
TEST_F(CommandCallback, CloseCommandNamingACommandRunsItWhenItsPageCloses) {
  FakeScreen* dialog = Open("TPageDialog", "OrvaEngCommand:905");
  dialog->Close(0);
  Tick();
  EXPECT_EQ(Executed(), std::vector<std::string>{"ExecuteCommand 905 \"\" 0"});
  FakeScreen* silent = Open("TPageDialog");
  silent->Close(1);
  Tick();
  EXPECT_EQ(Executed().size(), 1u) << "an empty reply name sends nothing";
}

TEST_F(CommandCallback, EngineCommandsPostedFromFourThreadsRunInOrderOnTheNextTick) {
  constexpr int kThreads = 4, kEach = 25;
  std::vector<std::thread> threads;
  std::atomic<int> ready{0};
  for (int t = 0; t < kThreads; t++) {
    threads.emplace_back([this, t, &ready] {
      ready++;
      // Each thread waits until all four have started, so that their posts really overlap.
      while (ready < kThreads) {
      }
      // Thread t posts 25 numbers from 4000 + t * 100, so thread 2 posts 4200 to 4224. The blocks
      // are 100 apart and cannot overlap, which lets the check below find the thread from the
      // number alone.
      for (int i = 0; i < kEach; i++)
        EjecutaComandaCallback(app.get(), 4000 + t * 100 + i, std::to_string(t).c_str());
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(Executed().empty()) << "nothing runs on the posting threads";
  Tick();
  std::vector<std::string> executed = Executed();
  ASSERT_EQ(executed.size(), size_t{kThreads * kEach});
  // The index expected next from each thread: 4203 is accepted only after 4200, 4201 and 4202. How
  // the threads mix with one another is left open.
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : executed) {
    // stoi stops at the blank after the number, so the quoted parameter does not disturb it.
    int id = std::stoi(line.substr(std::string("ExecuteCommand ").size()));
    int t = (id - 4000) / 100;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    EXPECT_EQ(id, 4000 + t * 100 + next[t]++) << "in each thread's order";
    // The quotes are part of the search, so a digit of the command number cannot pass for the
    // parameter.
    EXPECT_NE(line.find("\"" + std::to_string(t) + "\""), std::string::npos) << line;
  }
}

TEST_F(CommandCallback, AnEngineCommandWithoutParameterPostsNoComma) {
  EjecutaComandaCallback(app.get(), 169, "");
  EjecutaComandaCallback(app.get(), 169, nullptr);
  EjecutaComandaCallback(app.get(), 905, "12,13");
  // Posted commands wait in the queue until the tick, so their names can be read here first.
  ASSERT_EQ(ui().postedCommands.count, 3);
  EXPECT_STREQ(ui().postedCommands[0].name.c_str(), "OrvaEngCommand:169");
  EXPECT_STREQ(ui().postedCommands[1].name.c_str(), "OrvaEngCommand:169");
  EXPECT_STREQ(ui().postedCommands[2].name.c_str(), "OrvaEngCommand:905,12,13");
  EXPECT_EQ(ui().postedCommands[0].sender, nullptr);
  Tick();
  // The name was posted with "12,13" whole, and the cut at the comma comes only when it runs, so
  // the engine gets "12".
  EXPECT_EQ(Executed(), std::vector<std::string>{"ExecuteCommand 905 \"12\" 0"})
      << "the skin reload (169) is the application's own";
}

}  // namespace
}  // namespace app_test
