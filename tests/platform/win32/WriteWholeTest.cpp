#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/win32/WriteWhole.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

size_t TemporaryFilesIn(const std::string& folder, const std::string& target) {
  size_t n = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(target + ".tmp-", 0) == 0) ++n;
  return n;
}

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

TEST(WriteWhole, ARemakeableFileIsReplacedWholeToo) {
  TempDir dir;
  dir.Write("walk.gpx", "old");
  std::string error;
  EXPECT_TRUE(platform::WriteRemakeableFileWhole(dir / "walk.gpx", std::string("<gpx/>"), &error)) << error;
  EXPECT_EQ(dir.Read("walk.gpx"), "<gpx/>");
  EXPECT_EQ(TemporaryFilesIn(dir.path(), "walk.gpx"), 0u);
  EXPECT_FALSE(platform::WriteRemakeableFileWhole(dir / "absent/walk.gpx", std::string("x"), &error));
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

void DieBeforeRename(const std::string&) {
  ::kill(::getpid(), SIGKILL);
}

// A writer killed at any moment leaves its temporary file; the next write of the same
// target removes every one of them, but neither a temporary file a live writer holds nor
// one of another target. Half the writers die at a moment of the clock's choosing while
// they write a large file, half (the last among them) just before the rename.
TEST(WriteWhole, TemporaryFilesOfKilledWritersGoWithTheNextWrite) {
  TempDir dir;
  const std::string target = dir / "settings.txt";
  const std::string big(256 << 10, 's');
  std::mt19937 random(58);
  for (int i = 0; i < 200; ++i) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (i % 2 == 1) platform::SetWriteWholeHookForTesting(&DieBeforeRename);
      platform::WriteFileWhole(target, big);
      ::_exit(0);
    }
    if (i % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      ::kill(child, SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
  }
  EXPECT_EQ(TemporaryFilesIn(dir.path(), "settings.txt"), 1u) << "the last writer's only";

  const std::string other = dir.Write("other.txt.tmp-Ab12Cd", "another target's");
  const std::string held = dir.Write("settings.txt.tmp-Live01", "a live writer's");
  int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  std::string error;
  ASSERT_TRUE(platform::WriteFileWhole(target, std::string("whole"), &error)) << error;
  EXPECT_EQ(dir.Read("settings.txt"), "whole");
  EXPECT_EQ(TemporaryFilesIn(dir.path(), "settings.txt"), 1u) << "the live writer's only";
  EXPECT_TRUE(std::filesystem::exists(held));
  EXPECT_TRUE(std::filesystem::exists(other));

  // The sweep at start takes every target's, still not a live writer's.
  EXPECT_EQ(platform::RemoveStaleTemporaryFiles(dir.path()), 1);
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(held));
  ::close(holder);
  EXPECT_EQ(platform::RemoveStaleTemporaryFiles(dir.path()), 1);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
