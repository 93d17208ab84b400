// The program's callbacks: every registration fired through the test interface reaches
// its handler with its arguments, requests are answered by their End calls, and the three
// posting callbacks fired from threads reach the UI engine's command callback in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/MonitorProc.h"
#include "platform/win32/Win32.h"
#include "uiengine/EngineWinCE.h"

namespace engine_testing {
namespace {

using engine_test::CallKind;

// What reached the handlers: one line per call, "name arguments".
struct Handlers {
  // Kept in call order and compared as a whole, so a missing, extra or misplaced call fails the
  // test. There is no lock: it serves the tests that fire from a single thread.
  std::vector<std::string> calls;
  void Add(std::string line) { calls.push_back(std::move(line)); }
};

// The handlers capture nothing, so the user pointer given at registration is their only way to the
// record. The Handlers object has to stay alive as long as a callback can fire.
Handlers& Of(void* user) {
  return *static_cast<Handlers*>(user);
}

// The quotes keep an empty text visible in the recorded line and show where one argument ends and
// the next begins.
std::string Text(const DString& text) {
  return std::string("\"") + text.c_str() + "\"";
}

// Installs a handler for each callback with the same user pointer. Handlers with a result return
// distinctive values such as 6, 3 or 4096, so a test can tell that the handler's own value
// travelled back to the caller.
void RegisterAll(TOrvaneEngineInterface& e, Handlers& h) {
  e.SetCallbackMessageBox(
      [](void* u, const DString& text, const DString& caption, int32_t flags, int32_t seconds,
         TMessageBoxCallbackRecord* record) {
        Of(u).Add("MessageBox " + Text(text) + " " + Text(caption) + " " + std::to_string(flags) + " " +
                  std::to_string(seconds) + (record ? " record" : " none"));
        // Answers 7 through the record while the function returns 6, so the two ways of answering
        // can be told apart.
        if (record) record->Answer(7);
        return 6;
      },
      &h);
  e.SetCallbackProperties(
      [](void* u, TElementoGPS* element, int32_t mode) {
        Of(u).Add("Properties " + std::string(element ? "element " : "null ") + std::to_string(mode));
        return 0;
      },
      &h);
  e.SetCallbackListas(
      [](void* u, TElementoGPS*, int32_t flags, const int32_t* filter, int32_t menu, const DString& title) {
        // Only the first entry of the filter is written down, and a null filter reads as "any".
        Of(u).Add("Listas " + std::to_string(flags) + " " + (filter ? std::to_string(filter[0]) : "any") +
                  " " + std::to_string(menu) + " " + Text(title));
        return 0;
      },
      &h);
  e.SetCallbackFileOpen(
      [](void* u, TOpenFileNameOrva& request) {
        Of(u).Add("FileOpen " + Text(request.title) + " " + std::to_string(request.wait));
        // The answer is written into the request itself; the test reads this path back from the
        // last file request.
        request.path = "\\My Documents\\chosen.gpx";
        return 0;
      },
      &h);
  e.SetCallbackInputText(
      [](void* u, const DString& title, const DString& prompt, const DString& value, int32_t mode, bool all) {
        Of(u).Add("InputText " + Text(title) + " " + Text(prompt) + " " + Text(value) + " " +
                  std::to_string(mode) + " " + std::to_string(all));
        return 0;
      },
      &h);
  e.SetCallbackAskRadio(
      [](void* u, const DString& title, const DString& text, const Vector<DString>& options,
         int32_t selected) {
        std::string line = "AskRadio " + Text(title) + " " + Text(text);
        for (int i = 0; i < options.count; i++) line += " " + Text(options[i]);
        Of(u).Add(line + " " + std::to_string(selected));
        return 0;
      },
      &h);
  e.SetCallbackAskGeoCode(
      [](void* u, const DString& title, int32_t flags, const DString& file) {
        Of(u).Add("AskGeoCode " + Text(title) + " " + std::to_string(flags) + " " + Text(file));
        return 0;
      },
      &h);
  // The comma expression records the call first and then yields the return value.
  e.SetCallbackActuScreen([](void* u) { return Of(u).Add("ActuScreen"), 1; }, &h);
  e.SetCallbackInvalidate([](void* u, bool now) { Of(u).Add("Invalidate " + std::to_string(now)); }, &h);
  e.SetCallbackQuit([](void* u) { Of(u).Add("Quit"); }, &h);
  e.SetCallbackDatosModif([](void* u) { Of(u).Add("DatosModif"); }, &h);
  e.SetCallbackClosePage([](void* u) { Of(u).Add("ClosePage"); }, &h);
  e.SetCallbackActuChecks([](void* u) { Of(u).Add("ActuChecks"); }, &h);
  e.SetCallbackObjetoSelecc([](void* u) { Of(u).Add("ObjetoSelecc"); }, &h);
  e.SetCallbackFotoViews(
      [](void* u, const DString& file, const DString& text, int32_t mode) {
        Of(u).Add("FotoViews " + Text(file) + " " + Text(text) + " " + std::to_string(mode));
        return true;
      },
      &h);
  e.SetCallbackTextViews(
      [](void* u, const DString& text, const DString& title, int32_t mode) {
        Of(u).Add("TextViews " + Text(text) + " " + Text(title) + " " + std::to_string(mode));
        return true;
      },
      &h);
  e.SetCallbackSkinChanged([](void* u) { Of(u).Add("SkinChanged"); }, &h);
  e.SetCallbackLanguageChanged([](void* u) { Of(u).Add("LanguageChanged"); }, &h);
  e.SetCallbackGetUIEngineMemoryUsed([](void* u) { return Of(u).Add("GetUIEngineMemoryUsed"), 4096; }, &h);
  e.SetCallBackCPU100mode([](void* u, bool on) { Of(u).Add("CPU100mode " + std::to_string(on)); }, &h);
  e.SetCallBackZoomToItModal([](void* u) { Of(u).Add("ZoomToItModal"); }, &h);
  e.SetCallBackWakeUp([](void* u) { return Of(u).Add("WakeUp"), true; }, &h);
  e.SetCallBackChangeUITheme(
      [](void* u, const DString& theme) { return Of(u).Add("ChangeUITheme " + Text(theme)), 1; }, &h);
  e.SetCallBackEjecutaComanda(
      [](void* u, int32_t id, const char* parameter) {
        // A null parameter is spelled out as "null", because building a string from a null pointer
        // is undefined.
        Of(u).Add("EjecutaComanda " + std::to_string(id) + " " + (parameter ? parameter : "null"));
      },
      &h);
  // This registration takes two handlers, one for progress and one for its message boxes, and both
  // get the same user pointer.
  e.SetCallbackProcesosLentos(
      [](void* u, TMonitorProc* monitor, const char* text, const char* title, bool* cancel, int32_t mode,
         bool full) {
        Of(u).Add("ProcesosLentos " + std::string(text) + " " + title + " " + std::to_string(mode) + " " +
                  std::to_string(full) + (monitor && cancel ? " monitor" : " none"));
        return 3;
      },
      [](void* u, const DString& text, const DString&, int32_t flags, int32_t, TMessageBoxCallbackRecord*) {
        Of(u).Add("ProcesosLentosMessageBox " + Text(text) + " " + std::to_string(flags));
        return 2;
      },
      &h);
}

using CallbacksTest = EngineFixture;

TEST_F(CallbacksTest, EveryRegistrationReachesItsHandlerWithItsArguments) {
  Handlers h;
  TOrvaneEngineInterface& e = Start();
  RegisterAll(e, h);
  using namespace engine_test;
  // The two flags arrive combined, as 4097 in the expected line. The last argument asks for a
  // record, so the handler's answer of 7 goes through it while the call returns 6.
  EXPECT_EQ(RaiseMessageBox(e, "Text", "Caption", MessageBoxDoNotWait | MessageBoxButtonsOkCancel, 10, true),
            6);
  EXPECT_EQ(RaiseSlowProcessMessageBox(e, "Slow text", "", 4, 0), 2);
  RaiseProperties(e, nullptr, 2);
  // The value -1 ends the list, so the filter names the single type 3.
  const int32_t types[] = {3, -1};
  RaiseListas(e, nullptr, 0x91, types, 4, "Lists");
  TOpenFileNameOrva request;
  request.title = "Open";
  RaiseFileOpen(e, request);
  RaiseInputText(e, "Name", "Type it", "old", 1, true);
  RaiseAskRadio(e, "Pick", "Which one", {"a", "b"}, 1);
  RaiseAskGeoCode(e, "Where", 0x18, "Noms de lieux IGN.vmap");
  EXPECT_EQ(FireActuScreen(e), 1);
  FireInvalidate(e, true);
  FireQuit(e);
  FireDatosModif(e);
  FireClosePage(e);
  FireActuChecks(e);
  FireObjetoSelecc(e);
  EXPECT_TRUE(RaiseFotoView(e, "\\p.jpg", "Photo", 1));
  EXPECT_TRUE(RaiseTextView(e, "Body", "Title", 1));
  FireSkinChanged(e);
  FireLanguageChanged(e);
  EXPECT_EQ(FireGetUIEngineMemoryUsed(e), 4096);
  FireCPU100mode(e, true);
  FireZoomToItModal(e);
  EXPECT_TRUE(FireWakeUp(e));
  EXPECT_EQ(FireChangeUITheme(e, "blue"), 1);
  FireEjecutaComanda(e, 240, "12");
  FireEjecutaComanda(e, 169, nullptr);
  // The 100 is not among the arguments the handler writes down; its line shows mode 0, the full
  // flag as 1, and that both the monitor and the cancel flag were passed.
  EXPECT_EQ(RaiseSlowProcess(e, "Reading", "Maps", 100, 0, true), 3);
  const std::vector<std::string> expected = {
      "MessageBox \"Text\" \"Caption\" 4097 10 record",
      "ProcesosLentosMessageBox \"Slow text\" 4",
      "Properties null 2",
      "Listas 145 3 4 \"Lists\"",
      "FileOpen \"Open\" 0",
      "InputText \"Name\" \"Type it\" \"old\" 1 1",
      "AskRadio \"Pick\" \"Which one\" \"a\" \"b\" 1",
      "AskGeoCode \"Where\" 24 \"Noms de lieux IGN.vmap\"",
      "ActuScreen",
      "Invalidate 1",
      "Quit",
      "DatosModif",
      "ClosePage",
      "ActuChecks",
      "ObjetoSelecc",
      "FotoViews \"\\p.jpg\" \"Photo\" 1",
      "TextViews \"Body\" \"Title\" 1",
      "SkinChanged",
      "LanguageChanged",
      "GetUIEngineMemoryUsed",
      "CPU100mode 1",
      "ZoomToItModal",
      "WakeUp",
      "ChangeUITheme \"blue\"",
      "EjecutaComanda 240 12",
      "EjecutaComanda 169 null",
      "ProcesosLentos Reading Maps 0 1 monitor",
  };
  EXPECT_EQ(h.calls, expected);
  // The record's function is the library's: the box's answer came back through it.
  EXPECT_EQ(RecordedLines(CallKind::Call).back(), "MessageBoxRecord 7");
  // The library's own record of callbacks must agree in number with what the handlers saw.
  EXPECT_EQ(RecordedLines(CallKind::Callback).size(), expected.size());
  EXPECT_STREQ(LastFileRequest(e)->path.c_str(), "\\My Documents\\chosen.gpx");
}

TEST_F(CallbacksTest, FiringWithoutARegistrationDoesNothing) {
  TOrvaneEngineInterface& e = Start();
  EXPECT_EQ(engine_test::RaiseMessageBox(e, "x", "", MessageBoxDoNotWait, 0, false), 0);
  EXPECT_EQ(engine_test::FireGetUIEngineMemoryUsed(e), 0);
  EXPECT_FALSE(engine_test::FireWakeUp(e));
  engine_test::FireDatosModif(e);
  // The box was raised as one that does not wait, yet with no handler to show it no request may
  // stay open for an End call.
  EXPECT_EQ(engine_test::OpenRequestCount(e, "MessageBox"), 0);
  for (const auto& call : engine_test::Recorded(CallKind::Callback)) EXPECT_FALSE(call.result) << call.name;
}

// Each End call completes the latest open request of its kind; answers to nothing, or a
// second answer to one request, are recorded as ignored.
TEST_F(CallbacksTest, EndCallsAnswerTheirRequestsOnce) {
  Handlers h;
  TOrvaneEngineInterface& e = Start();
  RegisterAll(e, h);
  // Its handler's return value closes this one at once, so the first EndMessageBox below finds
  // only the modeless box open.
  engine_test::RaiseMessageBox(e, "modal", "", 0, 0, false);  // answered by its return
  engine_test::RaiseMessageBox(e, "modeless", "", MessageBoxDoNotWait, 0, false);
  engine_test::RaiseInputText(e, "", "", "", 0, false);
  engine_test::RaiseAskRadio(e, "", "", {"x"}, 0);
  TOpenFileNameOrva waiting;
  waiting.wait = 1;
  // With wait set, the path the handler leaves in the request is the answer, so the later
  // EndFileOpen has nothing to complete and is recorded as ignored.
  engine_test::RaiseFileOpen(e, waiting);  // answered through the record
  engine_test::RaiseListas(e, nullptr, 0, nullptr, 0, "");
  engine_test::RaiseProperties(e, nullptr, 0);
  engine_test::RaiseAskGeoCode(e, "", 1, "");
  // Empties the record of calls but not the open requests, which the End calls below still find.
  engine_test::ClearRecorded();
  e.EndMessageBox(6);
  e.EndMessageBox(7);
  e.EndInputText(true, "typed");
  e.EndAskRadio(false, -1);
  e.EndFileOpen(true, "\\x.gpx", 1);
  e.EndLists(nullptr, 0, nullptr);
  // Repeats the call above on purpose: the single Lists request is already answered, so this one
  // must be marked as ignored.
  e.EndLists(nullptr, 0, nullptr);
  e.EndProperties(nullptr, 1);
  e.EndAskGeoCode(false, TGeoCode());
  auto ends = engine_test::Recorded(CallKind::End);
  std::vector<std::string> lines;
  for (const auto& call : ends)
    lines.push_back(call.name + " " + call.arguments + (call.ignored ? " ignored" : ""));
  const std::vector<std::string> expected = {
      "EndMessageBox 6",
      "EndMessageBox 7 ignored",
      "EndInputText 1 \"typed\"",
      "EndAskRadio 0 -1",
      "EndFileOpen 1 \"\\x.gpx\" 1 ignored",
      "EndLists null 0 null",
      "EndLists null 0 null ignored",
      "EndProperties null 1",
      "EndAskGeoCode 0",
  };
  EXPECT_EQ(lines, expected);
  for (const char* kind :
       {"MessageBox", "InputText", "AskRadio", "FileOpen", "Lists", "Properties", "AskGeoCode"})
    EXPECT_EQ(engine_test::OpenRequestCount(e, kind), 0) << kind;
}

// The program's posting handlers, as the application writes them: they only post to the
// UI engine's queue.
struct Poster {
  // Set before the callbacks are registered and only read afterwards, so the firing threads can
  // share one Poster without a lock.
  TPDAUIEngine* ui = nullptr;

  static void DataModified(void* user) {
    static_cast<Poster*>(user)->ui->PostCommand(TPDAUIEngineCommand(nullptr, "orvaEngine_datosModificados"));
  }
  static void Command(void* user, int32_t id, const char* parameter) {
    // The command is the id, then a comma and the parameter if there is one. Id 1003 without a
    // parameter gives "OrvaEngCommand:1003", and 169 with "t2-4" gives "OrvaEngCommand:169,t2-4".
    // An empty parameter is treated like a null one.
    std::string text = "OrvaEngCommand:" + std::to_string(id);
    if (parameter != nullptr && *parameter != 0) text += std::string(",") + parameter;
    static_cast<Poster*>(user)->ui->PostCommand(TPDAUIEngineCommand(nullptr, text.c_str()));
  }
  // The theme travels as the command's parameter here, so that the test can tell threads.
  static int Theme(void* user, const DString& theme) {
    Command(user, 169, theme.c_str());
    return 1;
  }
};

// Points at the running test's local list, as ReceiveCommand makes no use of its user pointer. It
// must be set before a tick delivers commands, and it is cleared at the end because the list dies
// with the test.
std::vector<std::string>* g_received = nullptr;

void ReceiveCommand(void*, const DString& command, DString&, int, bool* taken) {
  g_received->push_back(command.c_str());
  if (taken != nullptr) *taken = true;
}

TEST_F(CallbacksTest, PostingCallbacksFromFourThreadsArriveInPerThreadOrderAfterOneTick) {
  TOrvaneEngineInterface& e = Start();
  TPDAUIEngineWinCE ui(nullptr, "ORVAPOCKETMAINW_ENGINE", "Lumtra", WindowModeWindowedTaskBar, false, 1.0f, 0,
                       0, -1, -1, 0, "", "");
  ASSERT_NE(ui.window, nullptr);
  std::vector<std::string> received;
  g_received = &received;
  ui.CallbackExecuteCommand = &ReceiveCommand;
  Poster poster{&ui};
  e.SetCallbackDatosModif(&Poster::DataModified, &poster);
  e.SetCallBackEjecutaComanda(&Poster::Command, &poster);
  e.SetCallBackChangeUITheme(&Poster::Theme, &poster);
  constexpr int kThreads = 4, kEach = 60;
  // A starting gate: each thread adds one and then spins until all four have arrived, so their
  // posts overlap instead of running one thread after another.
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++) {
    // The thread number is captured by value because the loop goes on changing its own; the rest
    // is captured by reference, which holds because the threads are joined before the test ends.
    threads.emplace_back([&, t] {
      ready++;
      while (ready < kThreads) std::this_thread::yield();
      for (int i = 0; i < kEach; i++) {
        // The remainder picks one of three callbacks, 20 calls of each per thread. The id packs
        // thread and step: thread 2 at step 3 sends 3003, which is unpacked below as 3003 / 1000 -
        // 1 = 2 and 3003 % 1000 = 3. Steps must stay below 1000 for this to work.
        if (i % 3 == 0) engine_test::FireEjecutaComanda(e, 1000 * (t + 1) + i, nullptr);
        if (i % 3 == 1)
          engine_test::FireChangeUITheme(e, ("t" + std::to_string(t) + "-" + std::to_string(i)).c_str());
        if (i % 3 == 2) engine_test::FireDatosModif(e);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(received.empty());  // nothing acts before the UI thread's tick
  clock->Advance(TPDAUIEngineWinCE::kTimerPeriodMs);
  // Advances the test clock by one period and delivers the timer message by hand, so the commands
  // run on this thread. This single tick has to drain all 4 * 60 = 240 of them.
  SendMessageW(ui.window, WM_TIMER, TPDAUIEngineWinCE::kTimerId, 0);
  ASSERT_EQ(received.size(), size_t(kThreads * kEach));
  std::map<int, std::vector<int>> order;  // per thread, the i of each of its commands
  int modified = 0;
  for (const std::string& command : received) {
    int t = -1, i = -1;
    if (command == "orvaEngine_datosModificados") {
      // These commands carry neither thread nor step, so they can only be counted: 240 / 3 = 80.
      modified++;
    } else if (std::sscanf(command.c_str(), "OrvaEngCommand:169,t%d-%d", &t, &i) == 2) {
      // The theme form is tried before the plain number, which would also match it and file id 169
      // under thread 169 / 1000 - 1 = -1.
      order[t].push_back(i);
    } else if (std::sscanf(command.c_str(), "OrvaEngCommand:%d", &i) == 1) {
      order[i / 1000 - 1].push_back(i % 1000);
    }
  }
  EXPECT_EQ(modified, kThreads * kEach / 3);
  for (int t = 0; t < kThreads; t++) {
    // Two of every three steps carry a number, so each thread should account for 60 * 2 / 3 = 40
    // commands.
    ASSERT_EQ(order[t].size(), size_t(kEach * 2 / 3)) << t;
    // Steps must rise within one thread; how the threads interleave is left open, since it depends
    // on scheduling.
    EXPECT_TRUE(std::is_sorted(order[t].begin(), order[t].end())) << t;
  }
  g_received = nullptr;
}

}  // namespace
}  // namespace engine_testing
