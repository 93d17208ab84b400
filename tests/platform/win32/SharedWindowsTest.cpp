// Top-level windows across the processes of a device root: the listener this process keeps
// for its classes is asked as another process asks it (a process may ask itself), so the
// find, the bringing forward and the clean-up are seen from both sides.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/SharedWindows.h"
#include "platform/win32/Utf.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SharedWindowsTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    platform::SetDeviceRoot(root.path());
    WindowTest::SetUp();
    platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
  }
  void TearDown() override {
    WindowTest::TearDown();
    platform::SetDebugSink(nullptr);
    platform::SetDeviceRoot("");
  }
  std::string SocketPath() {
    std::string name = platform::ToUtf8(className);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return root / (".lumtra/windows/" + name);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  testing_support::TempDir root;
  std::vector<std::string> debugLines;
};

TEST_F(SharedWindowsTest, AWindowIsFoundAndBroughtForwardThroughItsClassesSocket) {
  testing_support::MessageLog log;
  Create(&log);
  EXPECT_TRUE(fs::exists(SocketPath()));

  HWND found = platform::FindWindowOfOtherProcess(className);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(platform::IsOtherProcessWindow(found));
  EXPECT_FALSE(IsWindow(found)) << "only a stand-in for the other process's window";
  EXPECT_EQ(platform::FindWindowOfOtherProcess(className), found) << "one handle per class";

  // The device's form of the handle, with its lowest bit set.
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(found) | 1)));
  Pump();
  ASSERT_EQ(debugLines.size(), 1u);
  EXPECT_NE(debugLines[0].find("brought forward for process " + std::to_string(getpid())), std::string::npos)
      << debugLines[0];
}

TEST_F(SharedWindowsTest, TheForwardRequestActivatesTheWindowOnItsOwnThread) {
  testing_support::MessageLog log;
  HWND window = Create(&log);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"SharedWindowsOther";
  RegisterClassW(&wc);
  HWND other = CreateWindowExW(0, u"SharedWindowsOther", u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_EQ(GetForegroundWindow(), other);
  HWND found = platform::FindWindowOfOtherProcess(className);
  ASSERT_TRUE(platform::BringOtherProcessWindowForward(found));
  EXPECT_EQ(GetForegroundWindow(), other) << "nothing happens on the asking thread";
  Pump();
  EXPECT_EQ(GetForegroundWindow(), window);
  EXPECT_FALSE(log.Only(WM_ACTIVATE).empty());
  DestroyWindow(other);
  UnregisterClassW(u"SharedWindowsOther", nullptr);
}

TEST_F(SharedWindowsTest, TheLastWindowOfAClassTakesItsSocketAlong) {
  testing_support::MessageLog log;
  HWND first = Create(&log);
  HWND second = Create(&log);
  DestroyWindow(second);
  EXPECT_TRUE(fs::exists(SocketPath())) << "a window of the class is left";
  EXPECT_NE(platform::FindWindowOfOtherProcess(className), nullptr);
  DestroyWindow(first);
  EXPECT_FALSE(fs::exists(SocketPath()));
  EXPECT_EQ(platform::FindWindowOfOtherProcess(className), nullptr);
  EXPECT_EQ(FindWindowW(className.c_str(), nullptr), nullptr);
}

TEST_F(SharedWindowsTest, ASocketLeftByADeadProcessIsTakenOver) {
  fs::create_directories(root / ".lumtra/windows");
  int dead = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = SocketPath();
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  close(dead);  // bound, never listened to, and left behind
  EXPECT_EQ(platform::FindWindowOfOtherProcess(className), nullptr);

  testing_support::MessageLog log;
  Create(&log);
  EXPECT_NE(platform::FindWindowOfOtherProcess(className), nullptr);
}

TEST_F(SharedWindowsTest, TheFolderAndTheSocketAreTheOwnersAlone) {
  testing_support::MessageLog log;
  Create(&log);
  struct stat st;
  for (const std::string& folder : {root / ".lumtra", root / ".lumtra/windows"}) {
    ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  ASSERT_EQ(::stat(SocketPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Another user's process gets no answer: the folder keeps it out, and where the folder and
// the socket were opened up to everyone, the listener refuses a peer of another user id.
// The tests run as root; the other user is a child that drops to nobody.
TEST_F(SharedWindowsTest, AProcessOfAnotherUserIsNotAnswered) {
  testing_support::MessageLog log;
  Create(&log);
  ASSERT_NE(platform::FindWindowOfOtherProcess(className), nullptr) << "this user is answered";
  ::chmod(root.path().c_str(), 0755);
  for (bool openedUp : {false, true}) {
    SCOPED_TRACE(openedUp ? "opened up" : "as made");
    if (openedUp) {
      ::chmod((root / ".lumtra").c_str(), 0777);
      ::chmod((root / ".lumtra/windows").c_str(), 0777);
      ::chmod(SocketPath().c_str(), 0666);
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
      ::prctl(PR_SET_DUMPABLE, 1);  // its own /proc/self/fd, through which it addresses the socket
      ::_exit(platform::FindWindowOfOtherProcess(className) == nullptr ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A client that sends its request a byte at a time, or never ends it, holds up no other:
// each is served side by side, and one that runs out of time is let go.
TEST_F(SharedWindowsTest, ASlowClientHoldsUpNoOther) {
  testing_support::MessageLog log;
  Create(&log);
  int slow = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(SocketPath().size(), sizeof(address.sun_path));
  strcpy(address.sun_path, SocketPath().c_str());
  ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  std::atomic<bool> dripping{true};
  std::thread drip([&] {
    for (const char* byte = "findfindfindfind"; dripping && *byte; ++byte) {
      send(slow, byte, 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  });
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(platform::FindWindowOfOtherProcess(className), nullptr) << i;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << i;
  }
  pollfd ended{slow, POLLIN, 0};
  EXPECT_EQ(poll(&ended, 1, 4000), 1) << "let go within its time";
  char byte;
  EXPECT_EQ(read(slow, &byte, 1), 0) << "without an answer";
  dripping = false;
  drip.join();
  close(slow);
}

TEST_F(SharedWindowsTest, OtherProcessesAreAskedForAClassOnly) {
  EXPECT_EQ(FindWindowW(u"NoSuchClassAnywhere", nullptr), nullptr);
  EXPECT_EQ(FindWindowW(nullptr, u"Some title"), nullptr);
  EXPECT_EQ(SetForegroundWindow(reinterpret_cast<HWND>(0x7fff0000)), FALSE);
}

}  // namespace
