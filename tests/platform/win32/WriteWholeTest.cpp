#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win32/WriteWhole.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

size_t EntriesIn(const std::string& folder) {
  size_t n = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST(WriteWhole, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  TempDir dir;
  dir.Write("settings.txt", "old");
  std::string error;
  EXPECT_TRUE(platform::WriteFileWhole(dir / "settings.txt", std::string("new content"), &error)) << error;
  EXPECT_EQ(dir.Read("settings.txt"), "new content");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// Root writes into read-only folders, so the write is tried by an unprivileged child there.
TEST(WriteWhole, ReadOnlyFolderKeepsThePreviousFile) {
  TempDir dir;
  dir.Write("d/keys.cxml", "previous");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir / "d").c_str(), 0555);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
    std::string error;
    bool written = platform::WriteFileWhole(dir / "d/keys.cxml", std::string("next"), &error);
    ::_exit(written ? 1 : error.find("keys.cxml") == std::string::npos ? 2 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod((dir / "d").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("d/keys.cxml"), "previous");
}

TEST(WriteWhole, MissingFolderIsReported) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(platform::WriteFileWhole(dir / "absent/file", std::string("x"), &error));
  EXPECT_FALSE(error.empty());
}

// A size limit reached mid-write (a full card behaves the same) fails the write, removes the
// partial temporary file and leaves the target byte for byte.
TEST(WriteWhole, SizeLimitMidWriteKeepsThePreviousFile) {
  TempDir dir;
  std::string previous(3000, 'p');
  dir.Write("page.cpage", previous);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  bool written = platform::WriteFileWhole(dir / "page.cpage", std::string(10000, 'n'), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.Read("page.cpage"), previous);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
