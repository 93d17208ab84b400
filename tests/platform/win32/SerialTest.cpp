/*
 * Checks the Win32 serial port calls against a POSIX pseudo-terminal, so no hardware is needed.
 * The fixture binds the terminal side to COM9: before a test and unbinds it afterwards; what a
 * test writes to the master end arrives as port input, and what WriteFile sends is read back
 * there. A second descriptor on the terminal shows which termios settings the port calls applied.
 * The last test works without the fixture: it starts this program again with a port named in the
 * environment and judges the child by its exit code.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Serial.h"

namespace {

using Steady = std::chrono::steady_clock;

// A pseudo-terminal whose terminal side is bound to "COM9:"; the test holds the other end
// and a second descriptor on the terminal to look at its settings.
class SerialTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body, but TearDown still runs; the descriptors start at
  // -1, so closing one that was never opened just fails.
  void SetUp() override {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The terminal side cannot be opened until the master has been granted and unlocked.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    char name[128];
    ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
    terminal = ::open(name, O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // Raw mode at 9600 is the known starting point: GetCommState has to report that speed first,
    // and closing the port has to bring it back.
    termios tio{};
    ::tcgetattr(terminal, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    ::tcsetattr(terminal, TCSANOW, &tio);
    platform::SetSerialPortPath(u"COM9:", name);
  }

  void TearDown() override {
    // An empty path removes the binding, so COM9: does not go on naming a terminal that is about
    // to close.
    platform::SetSerialPortPath(u"COM9:", "");
    ::close(terminal);
    ::close(master);
  }

  HANDLE Open(const char16_t* name = u"COM9:") {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }

  // Termios settings belong to the terminal and not to a descriptor, so changes made through the
  // port show up here.
  termios Settings() const {
    termios tio{};
    ::tcgetattr(terminal, &tio);
    return tio;
  }

  void FromChip(const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // The terminal takes the bytes over asynchronously: wait until they are there.
    pollfd p{terminal, POLLIN, 0};
    // Without this wait, an immediate read or a purge could run before the bytes have arrived.
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
  }

  // Returns the elapsed milliseconds and puts the bytes read into got. A timeout counts as success
  // with a smaller n, and count must not exceed the 64 bytes of the buffer.
  static long ReadTimed(HANDLE port, DWORD count, std::string* got) {
    char buffer[64] = {};
    DWORD n = 0;
    auto start = Steady::now();
    EXPECT_TRUE(ReadFile(port, buffer, count, &n, nullptr));
    *got = std::string(buffer, n);
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
  }

  int master = -1;
  int terminal = -1;
};

TEST_F(SerialTest, CommStateSetsUpTheTerminalRaw8N1) {
  HANDLE port = Open();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  DCB dcb{};
  ASSERT_TRUE(GetCommState(port, &dcb));
  EXPECT_EQ(dcb.BaudRate, 9600u);
  dcb.BaudRate = CBR_38400;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fOutX = dcb.fInX = dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = 0;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  ASSERT_TRUE(SetCommState(port, &dcb));
  termios tio = Settings();
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B38400));
  EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B38400));
  // 8N1 in termios terms is CS8 with PARENB clear for no parity and CSTOPB clear for one stop bit;
  // CRTSCTS, IXON and IXOFF clear mean no flow control.
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);

  dcb.BaudRate = CBR_115200;
  ASSERT_TRUE(SetCommState(port, &dcb));
  tio = Settings();
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B115200));
  DCB back{};
  GetCommState(port, &back);
  EXPECT_EQ(back.BaudRate, 115200u);

  // A rate with no termios constant is refused instead of being rounded to a near one.
  dcb.BaudRate = 12345;
  EXPECT_FALSE(SetCommState(port, &dcb));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  CloseHandle(port);
  tio = Settings();
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600)) << "the terminal's own settings come back";
}

TEST_F(SerialTest, BytesTravelBothWays) {
  HANDLE port = Open();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  // Reads may take one second in total; zero write timeouts set no limit on writing.
  COMMTIMEOUTS t{0, 0, 1000, 0, 0};
  SetCommTimeouts(port, &t);
  DWORD n = 0;
  // These are bytes a cooked terminal would tamper with, such as LF becoming CR LF. The leading
  // NUL is why lengths are passed explicitly throughout.
  ASSERT_TRUE(WriteFile(port, "\x00\x0D\x0A\xFF", 4, &n, nullptr));
  EXPECT_EQ(n, 4u);
  char back[4] = {};
  ASSERT_EQ(::read(master, back, 4), 4);
  EXPECT_EQ(std::string(back, 4), std::string("\x00\x0D\x0A\xFF", 4)) << "no line translation";

  // 0x11 and 0x13 are XON and XOFF, which software flow control would swallow, and CR could be
  // turned into LF on input.
  FromChip(std::string("\x11\x13\x0D", 3));
  std::string got;
  ReadTimed(port, 3, &got);
  EXPECT_EQ(got, std::string("\x11\x13\x0D", 3));
  CloseHandle(port);
}

TEST_F(SerialTest, ReadsEndAtTheirTimeouts) {
  HANDLE port = Open();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  std::string got;

  COMMTIMEOUTS total{0, 10, 50, 0, 0};  // 10 ms per byte + 50 ms
  SetCommTimeouts(port, &total);
  long ms = ReadTimed(port, 5, &got);
  EXPECT_EQ(got, "");
  // Five bytes at 10 ms plus 50 ms make 100 ms; the lower bound leaves 5 ms of slack.
  EXPECT_GE(ms, 95);
  EXPECT_LT(ms, 1000);

  // Only the gap after a byte is limited, to 60 ms. Nothing limits the wait for the first byte, so
  // the input has to be there before the read starts.
  COMMTIMEOUTS interval{60, 0, 0, 0, 0};
  SetCommTimeouts(port, &interval);
  FromChip("ab");
  ms = ReadTimed(port, 10, &got);
  EXPECT_EQ(got, "ab");
  EXPECT_GE(ms, 55);
  EXPECT_LT(ms, 1000);

  // MAXDWORD with both read totals at zero makes a read return at once with whatever has arrived,
  // here nothing.
  COMMTIMEOUTS immediate{MAXDWORD, 0, 0, 0, 0};
  SetCommTimeouts(port, &immediate);
  ms = ReadTimed(port, 10, &got);
  EXPECT_EQ(got, "");
  EXPECT_LT(ms, 50);

  COMMTIMEOUTS back{};
  GetCommTimeouts(port, &back);
  EXPECT_EQ(back.ReadIntervalTimeout, MAXDWORD);
  CloseHandle(port);
}

TEST_F(SerialTest, PurgeDropsWhatArrived) {
  HANDLE port = Open();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  FromChip("junk");
  EXPECT_TRUE(PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR));
  COMMTIMEOUTS immediate{MAXDWORD, 0, 0, 0, 0};
  SetCommTimeouts(port, &immediate);
  std::string got;
  ReadTimed(port, 4, &got);
  EXPECT_EQ(got, "");
  // A bit outside the four purge flags makes the call fail.
  EXPECT_FALSE(PurgeComm(port, 0x100));
  EXPECT_TRUE(SetupComm(port, 4096, 4096));
  CloseHandle(port);
}

TEST_F(SerialTest, APortIsHeldByOneHandleAtATime) {
  // The lower-case name reaches the same port, so the second open below collides with it.
  HANDLE first = Open(u"com9:");
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(first);
  HANDLE second = Open();
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  CloseHandle(second);
}

TEST_F(SerialTest, OnlyBoundNamesOpen) {
  EXPECT_EQ(Open(u"COM8:"), INVALID_HANDLE_VALUE);
  // A bound name whose path cannot be opened fails like a missing file.
  platform::SetSerialPortPath(u"COM8:", "/nonexistent/tty");
  EXPECT_EQ(Open(u"COM8:"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  platform::SetSerialPortPath(u"COM8:", "");
  platform::SetSerialPortPath(u"COM9:", "");
  EXPECT_EQ(Open(), INVALID_HANDLE_VALUE);
  DCB dcb{};
  EXPECT_FALSE(GetCommState(INVALID_HANDLE_VALUE, &dcb));
}

// Ports named in the environment are bound when the library loads, so the check runs in
// a child process of this test program started with such a variable.
TEST(SerialEnvironment, BindsPortsNamedInTheEnvironment) {
  // This branch runs in the child. It has to come first, or the child would spawn another child in
  // turn.
  if (const char* path = std::getenv("LUMTRA_SERIAL_COM3")) {
    HANDLE port = CreateFileW(u"COM3:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << path;
    CloseHandle(port);
    return;
  }
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  // envp points into this string, so it has to live until the spawn is done.
  const std::string variable = std::string("LUMTRA_SERIAL_COM3=") + ::ptsname(master);
  char self[] = "/proc/self/exe";
  char filter[] = "--gtest_filter=SerialEnvironment.BindsPortsNamedInTheEnvironment";
  char* argv[] = {self, filter, nullptr};
  // The child gets this one variable and nothing else of the parent's environment.
  char* envp[] = {const_cast<char*>(variable.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, self, nullptr, nullptr, argv, envp), 0);
  int status = 0;
  // The master stays open until the child has ended, as closing it would hang up the terminal
  // under test.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(master);
}

}  // namespace
