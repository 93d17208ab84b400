// The built navigator as processes of their own, headless on a device root of the test's:
// SIGINT and SIGTERM end it through its normal close, a signal during the splash ends it
// before the root page, and a second start brings the first forward and ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Real time, for processes that run on the real clock; generous, as the sanitizers are slow.
constexpr int kPatienceMs = 60000;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs = kPatienceMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// One run of the program, its standard error kept in a file; killed if a test leaves it.
class Navigator {
 public:
  Navigator(const std::string& root, const std::string& errorFile, const std::string& demoClock,
            std::vector<std::string> arguments = {})
      : errorFile_(errorFile) {
    std::vector<std::string> args{LUMTRA_PROGRAM, "--root", root};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "LUMTRA_", 7) != 0) env.emplace_back(*e);
    for (const char* own : {"LUMTRA_HEADLESS=1", "LUMTRA_DEBUG_OUTPUT=1", "LUMTRA_SCREEN=480x800@192"})
      env.emplace_back(own);
    env.push_back("LUMTRA_DEMO_CLOCK=" + demoClock);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    if (posix_spawn(&pid_, LUMTRA_PROGRAM, &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Navigator() {
    if (pid_ <= 0 || exited_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  pid_t Pid() const { return pid_; }
  void Signal(int signal) { ::kill(pid_, signal); }
  // Whether it has ended, without waiting.
  bool Ended() {
    if (!exited_ && pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }
  // The exit code, or -1 when it did not end in time or ended by a signal.
  int WaitExit(int timeoutMs = kPatienceMs) {
    bool ended = WaitFor([&] { return Ended(); }, timeoutMs);
    return ended && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  std::string Errors() const { return ReadFile(errorFile_); }

 private:
  std::string errorFile_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// Each test runs with the demo's clock by day and by night: at night the first refresh
// switches the colours while the root page is still loading.
class ProgramProcess : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Clock() const { return GetParam(); }
  std::string Root() const { return temp / "device"; }
  std::string Log() const { return ReadFile(temp / "device/Storage Card/Lumtra/Lumtra.log"); }
  std::string Settings() const { return ReadFile(temp / "device/Storage Card/Lumtra/settings.txt"); }
  bool LogHas(const char* text) const { return Log().find(text) != std::string::npos; }
  bool OnTheRootPage() const { return LogHas("Opening the files of the last run"); }

  testing_support::TempDir temp;
};

TEST_P(ProgramProcess, SigtermAndSigintEndTheProgramThroughItsNormalClose) {
  struct Case {
    const char* name;
    std::vector<int> signals;
  };
  const Case cases[] = {{"SIGTERM", {SIGTERM}}, {"SIGINT", {SIGINT}}, {"twice", {SIGTERM, SIGINT}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Root());
    Navigator navigator(Root(), temp / "errors.txt", Clock());
    ASSERT_GT(navigator.Pid(), 0);
    ASSERT_TRUE(WaitFor([&] { return OnTheRootPage(); })) << navigator.Errors();
    for (int signal : c.signals) navigator.Signal(signal);
    EXPECT_EQ(navigator.WaitExit(), 0) << navigator.Errors();
    // The configuration was written whole, with the scale the window settled on at 192 ppi.
    std::string settings = Settings();
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(settings.back(), '\n');
    EXPECT_NE(settings.find("\nscale=2\n"), std::string::npos) << settings;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(temp / "device/Storage Card/Lumtra"))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Downloads", "Lumtra.log", "settings.txt"}));
  }
}

TEST_P(ProgramProcess, ASignalDuringTheSplashEndsTheProgramBeforeTheRootPage) {
  // Files to open keep the splash up for a while after the engine has started.
  std::vector<std::string> files;
  for (int i = 0; i < 6; i++) {
    files.push_back("\\My Documents\\trip" + std::to_string(i) + ".gpx");
    temp.Write("device/My Documents/trip" + std::to_string(i) + ".gpx", "<gpx/>");
  }
  Navigator navigator(Root(), temp / "errors.txt", Clock(), files);
  ASSERT_TRUE(WaitFor([&] { return LogHas("Opening the files of the command line: 6"); }))
      << navigator.Errors();
  navigator.Signal(SIGTERM);
  EXPECT_EQ(navigator.WaitExit(), 0) << navigator.Errors();
  EXPECT_FALSE(OnTheRootPage()) << Log();
  EXPECT_NE(Settings().find("scale=2\n"), std::string::npos);
}

TEST_P(ProgramProcess, ASecondStartBringsTheFirstForwardAndEnds) {
  temp.Write("device/Storage Card/Lumtra/settings.txt", "volume=33\n");
  Navigator first(Root(), temp / "first.txt", Clock());
  ASSERT_TRUE(WaitFor([&] { return OnTheRootPage(); })) << first.Errors();
  Navigator second(Root(), temp / "second.txt", Clock());
  EXPECT_EQ(second.WaitExit(), 0) << second.Errors();
  EXPECT_EQ(Settings(), "volume=33\n") << "the second start leaves the configuration alone";
  std::string forward = "Window ORVAPOCKETMAINW brought forward for process " + std::to_string(second.Pid());
  EXPECT_TRUE(WaitFor([&] { return first.Errors().find(forward) != std::string::npos; })) << first.Errors();

  first.Signal(SIGTERM);
  EXPECT_EQ(first.WaitExit(), 0) << first.Errors();
  EXPECT_NE(Settings().find("volume=33\n"), std::string::npos);
  // The window's socket went with it: a third start is a first start again.
  EXPECT_TRUE(fs::is_empty(temp / "device/.lumtra/windows"));
}

// The first start on a fresh device: the program's files on the card reach the system
// folder, which the device has from the start.
TEST(ProgramFirstStart, CopiesTheDeviceFilesIntoTheSystemFolder) {
  testing_support::TempDir temp;
  const char* const files[] = {"Tethra.exe", "OrvaHAL.dll", "PX210API.dll", "PR47UpdateAPI.dll"};
  for (const char* file : files) temp.Write(std::string("device/Storage Card/Lumtra/") + file, file);
  ASSERT_FALSE(fs::exists(temp / "device/System"));
  Navigator navigator(temp / "device", temp / "errors.txt", "10:00");
  ASSERT_GT(navigator.Pid(), 0);
  const std::string log = temp / "device/Storage Card/Lumtra/Lumtra.log";
  ASSERT_TRUE(WaitFor([&] {
    return ReadFile(log).find("Opening the files of the last run") != std::string::npos;
  })) << navigator.Errors();
  navigator.Signal(SIGTERM);
  EXPECT_EQ(navigator.WaitExit(), 0) << navigator.Errors();
  for (const char* file : files)
    EXPECT_EQ(ReadFile(temp / (std::string("device/System/") + file)), file) << file;
}

// Starts on one device root at the same moment, and a local client that holds the window's
// socket with a request it never ends.
class ProgramInstances : public ::testing::Test {
 protected:
  std::string Root() const { return temp / "device"; }
  std::string Log() const { return ReadFile(temp / "device/Storage Card/Lumtra/Lumtra.log"); }

  testing_support::TempDir temp;
};

// Before either has its window, the claim on the device root lets exactly one of them run:
// the other ends by itself at once, the one that runs ends only when told to.
TEST_F(ProgramInstances, OfTwoStartsAtTheSameMomentExactlyOneRuns) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(Root());
    Navigator a(Root(), temp / "a.txt", "10:00");
    Navigator b(Root(), temp / "b.txt", "10:00");
    ASSERT_GT(a.Pid(), 0);
    ASSERT_GT(b.Pid(), 0);
    ASSERT_TRUE(WaitFor([&] { return a.Ended() || b.Ended(); }, 20000)) << "both run";
    Navigator& ended = a.Ended() ? a : b;
    Navigator& running = a.Ended() ? b : a;
    EXPECT_EQ(ended.WaitExit(), 0) << ended.Errors();
    EXPECT_FALSE(running.Ended()) << running.Errors();
    running.Signal(SIGTERM);
    EXPECT_EQ(running.WaitExit(), 0) << running.Errors();
  }
}

// Sends a byte of a request now and then, never its end, for as long as it runs; a client
// the listener lets go connects again.
class DrippingClient {
 public:
  explicit DrippingClient(const std::string& socketPath)
      : thread_([this, socketPath] {
          while (!stop_) {
            int fd = Connect(socketPath);
            for (int sent = 0; fd >= 0 && !stop_ && ::send(fd, "f", 1, MSG_NOSIGNAL) == 1 && sent < 64;
                 ++sent)
              for (int waited = 0; waited < 15 && !stop_; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }) {}
  ~DrippingClient() {
    stop_ = true;
    thread_.join();
  }

 private:
  static int Connect(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A byte every 1.5 s once held the listener, and a start meanwhile ran as a second
// instance; now the second start is answered, brings the first forward and ends.
TEST_F(ProgramInstances, ADrippingClientLetsNoSecondInstanceStart) {
  Navigator first(Root(), temp / "first.txt", "10:00");
  ASSERT_TRUE(WaitFor([&] { return Log().find("Opening the files of the last run") != std::string::npos; }))
      << first.Errors();
  DrippingClient drip(temp / "device/.lumtra/windows/orvapocketmainw");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Navigator second(Root(), temp / "second.txt", "10:00");
  EXPECT_EQ(second.WaitExit(20000), 0) << second.Errors();
  std::string forward = "Window ORVAPOCKETMAINW brought forward for process " + std::to_string(second.Pid());
  EXPECT_TRUE(WaitFor([&] { return first.Errors().find(forward) != std::string::npos; }, 5000))
      << first.Errors();
  first.Signal(SIGTERM);
  EXPECT_EQ(first.WaitExit(), 0) << first.Errors();
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, ProgramProcess, ::testing::Values("10:00", "22:00"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] == '1' ? "Day" : "Night");
                         });

}  // namespace
}  // namespace app_test
