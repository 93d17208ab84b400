// The check that the engine library is the one the program was built against, and the
// library's two start stages: each failure is logged and shown as the start-up says, the
// splash closes with 0 and Run ends the program before the root page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartupFixture.h"

namespace app_test {
namespace {

// Starts the program against an engine library whose reported identity or start stage is made to
// fail, and checks what is logged, shown and left undone. Each row of kCases holds one such
// failure with the log line and message it must give, and both tests set it up before the start,
// as the check runs within it. The first test follows Run to its end; the second stops after Init,
// while the splash is still there to be read.
struct EngineCheckCase {
  const char* name;
  engine_test::LibraryIdentity identity;
  const char* failStage1;
  const char* failStage2;
  const char* logLine;  // null: no log line
  const char* message;
};

// Begins with the default identity, the one that passes, so a row fails only for the fields its
// lambda changes.
engine_test::LibraryIdentity Identity(void (*change)(engine_test::LibraryIdentity&)) {
  engine_test::LibraryIdentity identity;
  change(identity);
  return identity;
}

// In a size line the library's figure comes first and the expected one second: datos = 2068 gives
// 2068:2064. The mask line has them the other way round, 282 expected and 283 found. Lines are
// compared whole, so trailing spaces count.
const EngineCheckCase kCases[] = {
    {"data set size", Identity([](auto& i) { i.datos = 2068; }), nullptr, nullptr,
     "Error sizeof dll datos: 2068:2064 ", "Error: sizeof error dll"},
    {"viewer size", Identity([](auto& i) { i.visor = 4540; }), nullptr, nullptr,
     "Error sizeof dll visor: 4540:4544 ", "Error: sizeof error dll"},
    {"facade size", Identity([](auto& i) { i.engineInterface = 84; }), nullptr, nullptr,
     "Error sizeof dll engineinterface: 84:80 ", "Error: sizeof error dll"},
    {"time size", Identity([](auto& i) { i.tiempoUTC = 32; }), nullptr, nullptr,
     "Error sizeof dll temps utc: 32:28 ", "Error: sizeof error dll"},
    {"configuration size", Identity([](auto& i) { i.configuracion = 18548; }), nullptr, nullptr,
     "Error sizeof dll config: 18548:18544 ", "Error: sizeof error dll"},
    {"two sizes, in the fixed order", Identity([](auto& i) {
       i.configuracion = 1;
       i.datos = 2;
     }),
     nullptr, nullptr, "Error sizeof dll datos: 2:2064 config: 1:18544 ", "Error: sizeof error dll"},
    {"the switches' mask", Identity([](auto& i) { i.mask = 283; }), nullptr, nullptr,
     "Error sizeof dll mask 1:282 2: 283", "Error: sizeof error dll"},
    {"a version differing only in case", Identity([](auto& i) { i.version = "_version__2.4.3"; }), nullptr,
     nullptr, nullptr, "Error: Incorrect dll-exe versions"},
    {"the first stage", engine_test::LibraryIdentity(), "No language texts", nullptr, nullptr,
     "Error: No language texts"},
    {"the second stage", engine_test::LibraryIdentity(), nullptr, "No maps", nullptr, "No maps"},
};

class EngineCheck : public StartupTest, public ::testing::WithParamInterface<EngineCheckCase> {};

TEST_P(EngineCheck, FailsLoggedAndShownAndEndsBeforeTheRootPage) {
  const EngineCheckCase& c = GetParam();
  engine_test::SetLibraryIdentity(c.identity);
  engine_test::FailInicializa1(c.failStage1);
  engine_test::FailInicializa2(c.failStage2);
  FakeStartupScreens();

  EXPECT_FALSE(StartAndQuitAfter(500));
  EXPECT_EQ(Splash(), nullptr) << "Run deleted the closed splash";
  EXPECT_EQ(app->engine.viewer, nullptr);
  EXPECT_FALSE(rootOnTopWhenQuitting) << "the main loop never ran";
  EXPECT_FALSE(Root()->shown);
  // The start-up screens are fakes here, so an empty list means that none of them was created.
  EXPECT_TRUE(fakes.made.empty());
  EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{c.message});
  // Other lines may be logged in the same run; rfind from position 0 keeps those that begin with
  // the prefix.
  std::vector<std::string> sizeLines;
  for (const std::string& line : Logs())
    if (line.rfind("Error sizeof dll", 0) == 0) sizeLines.push_back(line);
  EXPECT_EQ(sizeLines, c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
  // The other failures must stop the start before the second stage, so only the row that fails in
  // that stage reaches it.
  EXPECT_EQ(CallCount("Inicializa2"), c.failStage2 ? 1 : 0);
  EXPECT_EQ(CallCount("Lee"), 0) << "no command list is read";
  EXPECT_TRUE(Launches().empty());
}

TEST_P(EngineCheck, TheSplashClosesWithZero) {
  const EngineCheckCase& c = GetParam();
  engine_test::SetLibraryIdentity(c.identity);
  engine_test::FailInicializa1(c.failStage1);
  engine_test::FailInicializa2(c.failStage2);
  EXPECT_TRUE(app->Init()) << "the splash's result does not change Init's";
  ASSERT_NE(Splash(), nullptr);
  EXPECT_EQ(Splash()->result, 0);
  EXPECT_EQ(Splash()->state, TPageSplash::kInitialising);
}

INSTANTIATE_TEST_SUITE_P(Failures, EngineCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EngineCheckCase>& info) {
                           // GoogleTest accepts no spaces or punctuation in a test name, so "data
                           // set size" becomes datasetsize. Row names must still differ once
                           // stripped.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
}  // namespace app_test
