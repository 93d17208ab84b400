/*
 * Starts, lists, waits for and ends programs behind Win32 process calls, on top of Linux
 * processes. The calls at the end look up handles or go through CurrentTable, which answers the
 * installed ProcessTable or else the system's own. The system table reads /proc and spawns
 * programs, while the fake one keeps its processes in memory and ends them by the clock. Both hand
 * out ProcessObjects, which carry waiting, termination and exit codes. Settings reach a started
 * program through environment variables that ChildEnvironment and Launch write.
 */
#include "platform/win32/Process.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Module.h"
#include "platform/win32/Utf.h"

extern char** environ;

namespace platform {

namespace {

// Guards the g_table pointer, not the table behind it.
std::mutex g_lock;
// Not owned; null selects the system table.
ProcessTable* g_table = nullptr;
// Carries a started program's start-up show mode into it.
constexpr char kShowCommandVariable[] = "LUMTRA_SHOW_COMMAND";

// Built on the first call, so no other static object's construction order matters. The variable is
// the one ChildEnvironment writes for a started program.
FolderList& ProgramFolderList() {
  static FolderList folders("LUMTRA_PROGRAM_PATH");
  return folders;
}

// The regular-file test is needed because a directory can also pass the X_OK check.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool EndsWithExe(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".exe") == 0;
}

// Works for narrow and UTF-16 text and accepts both separators. A path without one is returned
// whole, and one that ends in a separator gives an empty name.
template <class Text>
Text FileName(const Text& path) {
  size_t slash = path.find_last_of(Text{'/', '\\'});
  return slash == Text::npos ? path : path.substr(slash + 1);
}

// Parts of the path that don't exist are allowed; on an error the path comes back unchanged.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : canonical.string();
}

// Folders are made absolute because the program that reads the list may be started in another
// working folder.
std::string JoinFolders(const std::vector<std::string>& folders) {
  std::string joined;
  for (const std::string& folder : folders) joined += (joined.empty() ? "" : ":") + Absolute(folder);
  return joined;
}

// The signed difference survives the wrap of the 32-bit clock: for a time of 0xFFFFFFF0 and a
// clock at 0x10 it is 32, so the time is reached. This holds while the two are less than 2^31 ms
// apart, about 24 days.
bool ClockReached(uint32_t atMs) {
  return static_cast<int32_t>(CurrentClock().NowMs() - atMs) >= 0;
}

// ---- processes of the system ----

int OpenPidfd(pid_t pid) {
  // Answers a negative value where the kernel lacks the call, and SystemProcess then falls back to
  // the pid. A descriptor keeps meaning the same process even after its pid is reused.
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// One process of the system. A child is watched with waitpid, which also yields its exit status;
// another process is watched through its descriptor, or by probing the pid if there is none. Once
// seen, the end is remembered.
class SystemProcess : public ProcessObject {
 public:
  SystemProcess(pid_t pid, bool child) : pid_(pid), child_(child), pidfd_(OpenPidfd(pid)) {}
  ~SystemProcess() override {
    if (pidfd_ >= 0) ::close(pidfd_);
    Ended();  // collects a child that has already exited
  }

  DWORD Id() const override { return static_cast<DWORD>(pid_); }

  bool Wait(DWORD timeoutMs) override {
    if (Ended()) return true;
    // On a manual clock a limited wait moves the clock by the whole timeout instead of blocking,
    // then looks once. An INFINITE wait does block, since only the real process can end it.
    if (CurrentClock().IsManual() && timeoutMs != INFINITE) {
      CurrentClock().SleepMs(timeoutMs);
      return Ended();
    }
    BlockUntilEnded(timeoutMs);
    // Blocking may also stop at the timeout, so the answer comes from a fresh look.
    return Ended();
  }

  BOOL Terminate(UINT exitCode) override {
    // Ending the own process leaves at once, without destructors or exit handlers. An exit status
    // carries 8 bits, hence the mask.
    if (pid_ == ::getpid()) ::_exit(static_cast<int>(exitCode & 0xFF));
    if (Ended() || !Kill()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // Taken only now because Ended locks the same mutex, which is not recursive. SIGKILL carries
    // no exit code, so the requested one is kept here for ExitCode.
    std::lock_guard<std::mutex> lock(lock_);
    terminated_ = true;
    terminationCode_ = exitCode;
    return TRUE;
  }

  // Stays STILL_ACTIVE after a Terminate until the process is really gone.
  DWORD ExitCode() override {
    if (!Ended()) return STILL_ACTIVE;
    std::lock_guard<std::mutex> lock(lock_);
    // Comes before the wait status, which would report the SIGKILL as 137 instead of the code that
    // was asked for.
    if (terminated_) return terminationCode_;
    // No status is known for a process that isn't a child, or for a child collected elsewhere.
    if (!haveStatus_) return 0;
    if (WIFEXITED(status_)) return static_cast<DWORD>(WEXITSTATUS(status_));
    // Death by a signal is reported as 128 plus its number, so SIGSEGV (11) gives 139.
    if (WIFSIGNALED(status_)) return 128u + static_cast<DWORD>(WTERMSIG(status_));
    return 0;
  }

 private:
  // Looks without waiting; a child that has ended is collected here.
  bool Ended() {
    std::lock_guard<std::mutex> lock(lock_);
    // Must come first: once a child has been collected its pid may belong to another process and
    // can't be asked about again.
    if (ended_) return true;
    if (child_) {
      int status = 0;
      pid_t result = ::waitpid(pid_, &status, WNOHANG);
      if (result == pid_) {
        haveStatus_ = true;
        status_ = status;
      }
      // A result of 0 means the child still runs. ECHILD means there is nothing left to collect,
      // so the child counts as ended without a status.
      ended_ = result == pid_ || (result < 0 && errno == ECHILD);
    } else if (pidfd_ >= 0) {
      // A process descriptor becomes readable when its process ends; the zero timeout makes this a
      // mere look.
      pollfd fd{pidfd_, POLLIN, 0};
      ended_ = ::poll(&fd, 1, 0) > 0;
    } else {
      // Signal 0 sends nothing and just tests the pid. Failing with EPERM still means that the
      // process exists, so ESRCH alone counts as its end.
      ended_ = ::kill(pid_, 0) != 0 && errno == ESRCH;
    }
    return ended_;
  }

  // Runs without holding the lock, so that other threads can query or terminate the process
  // meanwhile.
  void BlockUntilEnded(DWORD timeoutMs) {
    if (pidfd_ >= 0) {
      // For poll, -1 waits without limit. Other timeouts are capped because it takes an int.
      int timeout = timeoutMs == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX));
      pollfd fd{pidfd_, POLLIN, 0};
      while (::poll(&fd, 1, timeout) < 0 && errno == EINTR) {
      }
      return;
    }
    // Without process descriptors (old kernels): look every 10 ms.
    auto start = std::chrono::steady_clock::now();
    while (!Ended()) {
      auto waited = std::chrono::steady_clock::now() - start;
      if (timeoutMs != INFINITE && waited >= std::chrono::milliseconds(timeoutMs)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  bool Kill() {
    // Signalling through the descriptor can't hit a later process that got the same pid.
    if (pidfd_ >= 0) return ::syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) == 0;
    return ::kill(pid_, SIGKILL) == 0;
  }

  const pid_t pid_;
  const bool child_;
  const int pidfd_;
  // Guards the fields below; the three above are fixed at construction.
  std::mutex lock_;
  bool ended_ = false;
  bool haveStatus_ = false;
  int status_ = 0;
  bool terminated_ = false;
  UINT terminationCode_ = 0;
};

// The folders whose programs the device sees, canonical.
std::vector<std::string> VisibleFolders() {
  // Canonical paths matter because IsVisible compares them as text with the targets of
  // /proc/<pid>/exe.
  std::vector<std::string> folders{Absolute(ProgramFolder())};
  for (const std::string& folder : ProgramFolders()) folders.push_back(Absolute(folder));
  return folders;
}

// A program counts if it lies directly in one of the folders or at any depth below the root. The
// slash added to the root keeps /data/root2/app from matching /data/root.
bool IsVisible(const std::string& exe, const std::vector<std::string>& folders, const std::string& root) {
  std::string folder = exe.substr(0, exe.find_last_of('/'));
  if (std::find(folders.begin(), folders.end(), folder) != folders.end()) return true;
  return exe.compare(0, root.size() + 1, root + "/") == 0;
}

std::string ReadLink(const std::string& path) {
  char buffer[4096];
  // readlink writes no terminating zero, so the text is built from the returned length. Failure,
  // such as a process that has just ended, gives an empty string.
  ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Parent id and thread count from /proc/<pid>/stat (fields 4 and 20; the name in
// parentheses before them may hold blanks).
void ReadStat(const std::string& folder, ProcessEntry* entry) {
  std::ifstream in(folder + "/stat");
  std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searches for the last parenthesis because the program name may itself contain one. If the file
  // can't be read, the entry keeps the values it came with.
  size_t close = line.rfind(')');
  if (close == std::string::npos) return;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  // The first field after the name is number 3. In "42 (a b) S 7" the S is field 3 and 7 is field
  // 4, the parent.
  for (int i = 3; fields >> field; ++i) {
    if (i == 4) entry->parentProcessId = static_cast<DWORD>(std::strtoul(field.c_str(), nullptr, 10));
    if (i == 20) entry->threadCount = static_cast<DWORD>(std::strtoul(field.c_str(), nullptr, 10));
  }
}

// Copies the environment without the layer's own variables and adds the folder settings as they
// stand now, which may have been changed by calls since the start. The show command is dropped
// too, because Launch appends its own and a name must not appear twice.
std::vector<std::string> ChildEnvironment() {
  static const char* const kOwn[] = {
      "LUMTRA_DEVICE_ROOT=", "LUMTRA_LIBRARY_PATH=", "LUMTRA_PROGRAM_PATH=", "LUMTRA_SHOW_COMMAND="};
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    bool own = std::any_of(std::begin(kOwn), std::end(kOwn), [&](const char* prefix) {
      return std::strncmp(*e, prefix, std::strlen(prefix)) == 0;
    });
    if (!own) env.emplace_back(*e);
  }
  env.push_back("LUMTRA_DEVICE_ROOT=" + Absolute(DeviceRoot()));
  std::string libraries = JoinFolders(LibraryFolders());
  // With no folders the variable is left out altogether.
  if (!libraries.empty()) env.push_back("LUMTRA_LIBRARY_PATH=" + libraries);
  std::string programs = JoinFolders(ProgramFolders());
  if (!programs.empty()) env.push_back("LUMTRA_PROGRAM_PATH=" + programs);
  return env;
}

// The pointers lead into the strings, so texts must outlive them and stay unchanged while they are
// used. The closing null is how exec-style calls find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

class SystemProcessTable : public ProcessTable {
 public:
  // Lists the running programs of the same user that lie in visible folders, ordered by id. A
  // process that ends during the walk is skipped once its folder or exe link can't be read.
  std::vector<ProcessEntry> Snapshot() override {
    std::vector<ProcessEntry> entries;
    std::vector<std::string> folders = VisibleFolders();
    std::string root = Absolute(DeviceRoot());
    DIR* proc = ::opendir("/proc");
    if (!proc) return entries;
    while (dirent* d = ::readdir(proc)) {
      char* end = nullptr;
      unsigned long pid = std::strtoul(d->d_name, &end, 10);
      // Process folders have purely numeric names; the other entries of /proc are passed over.
      if (!*d->d_name || *end) continue;
      std::string folder = std::string("/proc/") + d->d_name;
      struct stat st;
      if (::stat(folder.c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
      std::string exe = ReadLink(folder + "/exe");
      if (exe.empty() || !IsVisible(exe, folders, root)) continue;
      // Parent 0 and one thread are the fallback if ReadStat finds nothing.
      ProcessEntry entry{static_cast<DWORD>(pid), 0, 1, ToUtf16(FileName(exe))};
      // Host programs usually have no extension, so calc is listed as calc.exe. A name that
      // contains a dot is kept.
      if (entry.exeFile.find(u'.') == std::u16string::npos) entry.exeFile += u".exe";
      ReadStat(folder, &entry);
      entries.push_back(std::move(entry));
    }
    ::closedir(proc);
    std::sort(entries.begin(), entries.end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.processId < b.processId; });
    return entries;
  }

  // Searching a snapshot limits opening to the processes a caller can also list. The object isn't
  // marked as a child, so its exit code reads 0 unless it was terminated through this same object.
  std::shared_ptr<ProcessObject> Open(DWORD processId) override {
    for (const ProcessEntry& entry : Snapshot()) {
      if (entry.processId == processId)
        return std::make_shared<SystemProcess>(static_cast<pid_t>(processId), false);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }

  std::shared_ptr<ProcessObject> Launch(const LaunchRequest& request) override {
    std::vector<std::string> args{request.hostProgram};
    std::string commandLine = ToUtf8(request.commandLine);
    // The command line travels as one argument, unsplit. CommandLineFromArguments in the started
    // program then gets it back as it was.
    if (!commandLine.empty()) args.push_back(commandLine);
    std::vector<std::string> env = ChildEnvironment();
    env.push_back(std::string(kShowCommandVariable) + "=" + std::to_string(request.show));
    // Pointers are taken after the last push_back, since growing the vectors could move the
    // strings.
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request.workingFolder.empty())
      posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // A spawned program inherits blocked and ignored signals. It is given an empty mask and
    // default handling so that it doesn't depend on the state of its starter.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int error =
        ::posix_spawn(&pid, request.hostProgram.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno.
    if (error != 0) {
      SetLastError(ErrorFromErrno(error));
      return nullptr;
    }
    // Marked as a child, so that Ended collects it and learns its exit status.
    return std::make_shared<SystemProcess>(pid, true);
  }
};

ProcessTable& CurrentTable() {
  static SystemProcessTable system;
  // The lock covers just the choice. The reference is used after it is released, so an installed
  // table has to outlive the calls made through it.
  std::lock_guard<std::mutex> lock(g_lock);
  return g_table ? *g_table : system;
}

// ---- snapshots ----

class SnapshotObject : public KernelObject {
 public:
  // Holds a fixed copy of the list, so programs that start or end later don't disturb a walk
  // through it.
  explicit SnapshotObject(std::vector<ProcessEntry> entries) : entries_(std::move(entries)) {}

  // The caller must set dwSize beforehand. The position moves only on success, so asking again at
  // the end reports ERROR_NO_MORE_FILES again.
  BOOL Take(size_t index, PROCESSENTRY32W* entry) {
    if (!entry || entry->dwSize < sizeof(PROCESSENTRY32W)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (index >= entries_.size()) {
      SetLastError(ERROR_NO_MORE_FILES);
      return FALSE;
    }
    next_ = index + 1;
    Fill(entries_[index], entry);
    return TRUE;
  }
  size_t Next() const { return next_; }

 private:
  static void Fill(const ProcessEntry& from, PROCESSENTRY32W* to) {
    // Saved because the memset clears the caller's dwSize along with the rest.
    DWORD size = to->dwSize;
    std::memset(to, 0, sizeof(PROCESSENTRY32W));
    to->dwSize = size;
    to->cntUsage = 1;
    to->th32ProcessID = from.processId;
    to->th32ParentProcessID = from.parentProcessId;
    to->cntThreads = from.threadCount;
    // One place is left free so that the zero from the memset ends a name that was cut.
    size_t n = std::min(from.exeFile.size(), static_cast<size_t>(MAX_PATH - 1));
    std::copy_n(from.exeFile.data(), n, to->szExeFile);
  }

  std::vector<ProcessEntry> entries_;
  size_t next_ = 0;
};

// ---- starting programs ----

std::shared_ptr<ProcessObject> StartProgram(const std::u16string& image, const std::u16string& commandLine,
                                            const char16_t* workingFolder, int show) {
  std::string program = ResolveProgram(image);
  if (program.empty()) {
    std::string host = HostPath(image.c_str());
    // Tells a file that exists but can't be run from one that isn't there; ShellExecuteEx turns
    // the two into different codes.
    SetLastError(::access(host.c_str(), F_OK) == 0 ? ERROR_NO_ASSOCIATION : ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // An empty folder makes Launch leave the working folder as inherited.
  std::string folder = workingFolder && *workingFolder ? HostPath(workingFolder) : std::string();
  return CurrentTable().Launch(LaunchRequest{image, program, commandLine, folder, show});
}

}  // namespace

// The table stays the caller's property. Null brings the system's table back, and objects already
// opened keep working with the table they came from.
void SetProcessTable(ProcessTable* table) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_table = table;
}

void SetProgramFolders(std::vector<std::string> hostFolders) {
  ProgramFolderList().Set(std::move(hostFolders));
}

std::vector<std::string> ProgramFolders() {
  return ProgramFolderList().Get();
}

// Tries the file itself first. For a name ending in .exe it then drops the extension, so
// /apps/calc.exe may be served by /apps/calc, and last looks for calc in the program's own folder
// and the configured ones, in that order. An empty result means nothing runnable was found.
std::string ResolveProgram(const std::u16string& image) {
  if (image.empty()) return std::string();
  std::string host = HostPath(image.c_str());
  if (IsExecutableFile(host)) return host;
  if (!EndsWithExe(host)) return std::string();
  std::string stem = host.substr(0, host.size() - 4);
  if (IsExecutableFile(stem)) return stem;
  std::vector<std::string> folders{ProgramFolder()};
  for (const std::string& folder : ProgramFolders()) folders.push_back(folder);
  for (const std::string& folder : folders) {
    std::string candidate = HostPath(folder + "/" + FileName(stem));
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::string();
}

int StartupShowCommand() {
  const char* given = std::getenv(kShowCommandVariable);
  // An empty value needs this test: strtol would read it as 0, which is SW_HIDE, and the program
  // would start hidden.
  if (given == nullptr || *given == '\0') return SW_SHOW;
  char* end = nullptr;
  long show = std::strtol(given, &end, 10);
  // Trailing characters or a number outside the show modes fall back to SW_SHOW, so "5x" is not
  // taken as 5.
  return *end == '\0' && show >= SW_HIDE && show <= SW_RESTORE ? static_cast<int>(show) : SW_SHOW;
}

std::u16string CommandLineFromArguments(int argc, char** argv) {
  std::string line;
  // Starts at 1 to leave out the program's own name; blanks go between arguments, not before the
  // first.
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  return ToUtf16(line);
}

// ---- the fake table ----

struct FakeProcessTable::State {
  // A process of the fake table. It stays in the list after its end, so its exit code can still be
  // asked for.
  struct Process {
    DWORD id;
    std::u16string exeFile;
    uint32_t endsAtMs;
    bool terminated = false;
    UINT exitCode = 0;

    // Worked out on demand from the clock. kRunsOn is tested first because it is a marker, not a
    // time.
    bool Ended() const { return terminated || (endsAtMs != kRunsOn && ClockReached(endsAtMs)); }
  };

  // The pointer leads into the vector, so it is good only while the lock is held and nothing is
  // added.
  Process* Find(DWORD id) {
    for (Process& p : processes)
      if (p.id == id) return &p;
    return nullptr;
  }

  // Guards everything below. Find and Ended don't lock, so their callers must hold it.
  std::mutex lock;
  std::vector<Process> processes;
  std::vector<Termination> terminations;
  std::vector<LaunchRequest> launches;
  int snapshots = 0;
  DWORD nextId = 1000;
};

namespace {

// Shares the table's state rather than pointing at the table, so it remains usable after the table
// is destroyed.
class FakeProcess : public ProcessObject {
 public:
  FakeProcess(std::shared_ptr<FakeProcessTable::State> state, DWORD id) : state_(std::move(state)), id_(id) {}

  DWORD Id() const override { return id_; }

  // Never blocks: a wait that the process's end falls into moves the clock to that end.
  bool Wait(DWORD timeoutMs) override {
    uint32_t endsAt;
    {
      std::lock_guard<std::mutex> lock(state_->lock);
      auto* p = state_->Find(id_);
      if (!p || p->Ended()) return true;
      // Copied out so that the clock is moved without holding the lock.
      endsAt = p->endsAtMs;
    }
    // The unsigned difference stays right when the clock wraps between now and the end.
    uint32_t left = endsAt == FakeProcessTable::kRunsOn ? INFINITE : endsAt - CurrentClock().NowMs();
    // With 300 ms left, a timeout of 500 moves the clock by 300 and answers true, while a timeout
    // of 200 moves it by 200 and answers false. An endless wait for a process that runs on answers
    // false at once.
    if (left != INFINITE && (timeoutMs == INFINITE || left <= timeoutMs)) {
      CurrentClock().SleepMs(left);
      return true;
    }
    if (timeoutMs != INFINITE) CurrentClock().SleepMs(timeoutMs);
    return false;
  }

  BOOL Terminate(UINT exitCode) override {
    std::lock_guard<std::mutex> lock(state_->lock);
    auto* p = state_->Find(id_);
    // An ended process can't be terminated, as in SystemProcess, so a termination is recorded at
    // most once per process.
    if (!p || p->Ended()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    p->terminated = true;
    p->exitCode = exitCode;
    state_->terminations.push_back({id_, exitCode});
    return TRUE;
  }

  DWORD ExitCode() override {
    std::lock_guard<std::mutex> lock(state_->lock);
    auto* p = state_->Find(id_);
    if (!p) return 0;
    if (!p->Ended()) return STILL_ACTIVE;
    // A process that ended by the clock reports 0.
    return p->terminated ? p->exitCode : 0;
  }

 private:
  std::shared_ptr<FakeProcessTable::State> state_;
  DWORD id_;
};

}  // namespace

FakeProcessTable::FakeProcessTable() : state_(std::make_shared<State>()) {}
FakeProcessTable::~FakeProcessTable() = default;

// Ids rise from 1000 and are shared with Launch, which keeps snapshots in id order without
// sorting.
DWORD FakeProcessTable::Add(const std::u16string& exeFile, uint32_t endsAtMs) {
  std::lock_guard<std::mutex> lock(state_->lock);
  DWORD id = state_->nextId++;
  state_->processes.push_back({id, exeFile, endsAtMs});
  return id;
}

// Answers a copy, so the caller can read it without the lock.
std::vector<FakeProcessTable::Termination> FakeProcessTable::Terminations() const {
  std::lock_guard<std::mutex> lock(state_->lock);
  return state_->terminations;
}

std::vector<LaunchRequest> FakeProcessTable::Launches() const {
  std::lock_guard<std::mutex> lock(state_->lock);
  return state_->launches;
}

int FakeProcessTable::SnapshotCount() const {
  std::lock_guard<std::mutex> lock(state_->lock);
  return state_->snapshots;
}

std::vector<ProcessEntry> FakeProcessTable::Snapshot() {
  std::lock_guard<std::mutex> lock(state_->lock);
  // Counts direct snapshots alone: Open searches the state itself and doesn't add to the number.
  state_->snapshots++;
  std::vector<ProcessEntry> entries;
  for (const State::Process& p : state_->processes) {
    if (!p.Ended()) entries.push_back({p.id, 0, 1, p.exeFile});
  }
  return entries;
}

std::shared_ptr<ProcessObject> FakeProcessTable::Open(DWORD processId) {
  std::lock_guard<std::mutex> lock(state_->lock);
  auto* p = state_->Find(processId);
  if (!p || p->Ended()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return std::make_shared<FakeProcess>(state_, processId);
}

// Succeeds without starting anything: the request is recorded and a process named after the image
// is added, which runs until it is terminated.
std::shared_ptr<ProcessObject> FakeProcessTable::Launch(const LaunchRequest& request) {
  DWORD id;
  {
    std::lock_guard<std::mutex> lock(state_->lock);
    state_->launches.push_back(request);
    id = state_->nextId++;
    state_->processes.push_back({id, FileName(request.image), kRunsOn});
  }
  return std::make_shared<FakeProcess>(state_, id);
}

}  // namespace platform

using platform::ProcessObject;

// Accepts no verb or "open" in any case. The outcome is given both as the return value and in
// hInstApp, where values above 32 mean success.
BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFO) || !info->lpFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Cleared early, so a failure or a call that didn't ask for a handle leaves null here.
  info->hProcess = nullptr;
  if (info->lpVerb && *info->lpVerb && strcasecmp(platform::ToUtf8(info->lpVerb).c_str(), "open") != 0) {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(SE_ERR_NOASSOC));
    SetLastError(ERROR_NO_ASSOCIATION);
    return FALSE;
  }
  auto process = platform::StartProgram(info->lpFile, info->lpParameters ? info->lpParameters : u"",
                                        info->lpDirectory, info->nShow);
  if (!process) {
    // Relies on the last error that StartProgram has just set, so nothing that changes it may come
    // in between.
    int code = GetLastError() == ERROR_FILE_NOT_FOUND  ? SE_ERR_FNF
               : GetLastError() == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED
                                                       : SE_ERR_NOASSOC;
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(code));
    return FALSE;
  }
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(33));
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS) info->hProcess = platform::AddHandle(process);
  return TRUE;
}

BOOL CreateProcessW(LPCWSTR imageName, LPCWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD, LPVOID, LPCWSTR currentDirectory, STARTUPINFOW*,
                    LPPROCESS_INFORMATION processInformation) {
  // The image name is required; it is not taken from the command line. The unnamed parameters,
  // start-up information included, have no effect, and the program starts with SW_SHOW.
  if (!imageName || !*imageName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto process =
      platform::StartProgram(imageName, commandLine ? commandLine : u"", currentDirectory, SW_SHOW);
  if (!process) return FALSE;
  if (processInformation) {
    processInformation->hProcess = platform::AddHandle(process);
    // The thread handle stands for the process object as well, as threads have no objects of their
    // own here.
    processInformation->hThread = platform::AddHandle(process);
    processInformation->dwProcessId = process->Id();
    processInformation->dwThreadId = process->Id();  // a process's first thread has its id
  }
  return TRUE;
}

// Access rights and inheritance are ignored. On failure the table has set the last error.
HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
  auto process = platform::CurrentTable().Open(processId);
  return process ? platform::AddHandle(process) : nullptr;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  // A handle to another kind of object is treated like an unknown one.
  auto object = platform::FindHandleAs<ProcessObject>(process);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Terminate(exitCode);
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  auto object = platform::FindHandleAs<ProcessObject>(process);
  if (!object || !exitCode) {
    // A bad handle is reported ahead of a missing result pointer.
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = object->ExitCode();
  return TRUE;
}

DWORD GetCurrentProcessId() {
  return static_cast<DWORD>(::getpid());
}

DWORD GetCurrentThreadId() {
  // For the first thread this equals the process id, which agrees with what CreateProcessW
  // reports.
  return static_cast<DWORD>(::gettid());
}

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
  if (!(flags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    // Failure is INVALID_HANDLE_VALUE here, not null as in OpenProcess.
    return INVALID_HANDLE_VALUE;
  }
  return platform::AddHandle(std::make_shared<platform::SnapshotObject>(platform::CurrentTable().Snapshot()));
}

BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  auto object = platform::FindHandleAs<platform::SnapshotObject>(snapshot);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Index 0 also rewinds, so a snapshot can be walked again from the start.
  return object->Take(0, entry);
}

BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  auto object = platform::FindHandleAs<platform::SnapshotObject>(snapshot);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Continues after the last entry delivered; without an earlier Process32FirstW it begins with
  // the first.
  return object->Take(object->Next(), entry);
}

BOOL CloseToolhelp32Snapshot(HANDLE snapshot) {
  return CloseHandle(snapshot);
}
