// The faults a device meets while it writes a file: a write limit reached mid-write (a full
// card), a folder it may not write in, and the process killed between writing and renaming.
// Each write runs in a child process, which takes the fault alone; the caller checks that
// the previous file stayed byte for byte and that the writer said so when it lived to.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/win32/WriteWhole.h"

namespace testing_support {

enum class Fault { kSizeLimit, kReadOnlyFolder, kKilledBeforeRename };
constexpr Fault kEveryFault[] = {Fault::kSizeLimit, Fault::kReadOnlyFolder, Fault::kKilledBeforeRename};

inline const char* NameOf(Fault fault) {
  switch (fault) {
    case Fault::kSizeLimit:
      return "size limit mid-write";
    case Fault::kReadOnlyFolder:
      return "read-only folder";
    default:
      return "killed before the rename";
  }
}

// Child exit codes.
constexpr int kToldOfFailure = 0;
constexpr int kClaimedSuccess = 1;
constexpr int kCouldNotDropRoot = 3;

inline void DieBeforeRename(const std::string&) {
  ::kill(::getpid(), SIGKILL);
}

// Runs `write` (true: it says it wrote) in a child under the fault, with `folder` (the
// target's) read-only for the read-only fault; answers the child's wait status.
inline int WriteUnderFault(Fault fault, const std::string& folder, const std::function<bool()>& write) {
  if (fault == Fault::kReadOnlyFolder) ::chmod(folder.c_str(), 0555);
  pid_t child = ::fork();
  if (child == 0) {
    if (fault == Fault::kSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit;
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 16;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    } else if (fault == Fault::kReadOnlyFolder) {
      // Root writes into read-only folders; an unprivileged user does not.
      if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(kCouldNotDropRoot);
    } else {
      platform::SetWriteWholeHookForTesting(&DieBeforeRename);
    }
    ::_exit(write() ? kClaimedSuccess : kToldOfFailure);
  }
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  return status;
}

inline bool LeavesNoTemporaryFile(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return false;
  return true;
}

// What the child's status must be: killed, or alive to say that it failed and tidy.
inline void ExpectFailureTold(Fault fault, int status, const std::string& folder) {
  if (fault == Fault::kKilledBeforeRename) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return;
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kToldOfFailure);
  EXPECT_TRUE(LeavesNoTemporaryFile(folder));
}

}  // namespace testing_support
