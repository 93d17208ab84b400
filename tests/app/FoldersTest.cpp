// A device root or a temporary folder the program cannot use ends it at once with a
// message naming the folder and exit code 1, before any window or skin.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Runs the built program in a child process and judges it by its exit code and what it writes to
// standard error. RunProgram forks, replaces the child with the program, reads its errors through
// a pipe until they end and then collects its status. The test gives it device roots and temporary
// folders that cannot be used, and expects code 1 and the matching message for each.
struct Finished {
  // Stays -1 when the pipe fails, and a child ended by a signal gives -1 as well, so neither
  // passes for the expected 1.
  int exitCode = -1;
  std::string errors;
};

// Runs the program with the arguments and environment, as an unprivileged user when asked
// (root ignores folder permissions).
Finished RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                    bool unprivileged) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    // Code 99 here and 98 after a failed execve keep a broken set-up apart from the program's own
    // 1.
    if (unprivileged && ::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(99);
    std::vector<char*> argv{const_cast<char*>(LUMTRA_PROGRAM)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // This list is the child's whole environment; execve passes on nothing else from the test's
    // own.
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(LUMTRA_PROGRAM, argv.data(), envp.data());
    ::_exit(98);
  }
  ::close(pipeFds[1]);
  Finished run;
  char buffer[512];
  // The read ends only when no write end is open, hence the parent's own close above. Reading
  // before waitpid keeps a child from blocking for good on a full pipe.
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) run.errors.append(buffer, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ProgramFolders, AnUnusableFolderEndsTheProgramNamingIt) {
  testing_support::TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  std::string file = dir.Write("file", "not a folder");
  // Mode 0700 shuts out a child that has changed user, while 0755 on the folder above lets it get
  // that far.
  std::string closed = dir / "closed";
  ::mkdir(closed.c_str(), 0700);
  const std::string headless = "LUMTRA_HEADLESS=1";
  struct Case {
    const char* name;
    std::vector<std::string> arguments, environment;
    bool unprivileged;
    std::string message;
  } cases[] = {
      {"device root through a file",
       {"--root", file + "/device"},
       {headless, "TMPDIR=" + dir.path()},
       false,
       "the device folder '" + file + "/device' cannot be used"},
      {"device root without permission",
       {"--root", closed + "/device"},
       {headless, "TMPDIR=" + dir.path()},
       true,
       "the device folder '" + closed + "/device' cannot be used"},
      {"no temporary folder",
       {"--root", dir / "device"},
       {headless, "TMPDIR=" + dir / "missing"},
       false,
       "the temporary folder '" + dir / "missing" + "' cannot be used"},
      {"temporary folder is a file",
       {"--root", dir / "device"},
       {headless, "TMPDIR=" + file},
       false,
       "the temporary folder '" + file + "' cannot be used"},
  };
  for (const Case& c : cases) {
    Finished run = RunProgram(c.arguments, c.environment, c.unprivileged);
    EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << ": " << run.errors;
  }
}

}  // namespace
