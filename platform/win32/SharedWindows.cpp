#include "platform/win32/SharedWindows.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WindowObject.h"
#include "platform/win32/WindowRequests.h"

namespace platform {

namespace {

constexpr int kAnswerTimeoutMs = 2000;
constexpr uintptr_t kFirstOtherHandle = 0x70000000;
constexpr uintptr_t kOtherHandleStep = 16;

std::string WindowsFolder() {
  return DeviceRoot() + "/.lumtra/windows";
}

uint64_t NowMs() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

// Class names compare without regard to case, so the socket is named in lower case; only
// plain characters reach the file name.
std::string SocketName(const std::u16string& className) {
  std::string name;
  for (char16_t c : className) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
    name += plain ? static_cast<char>(c) : '_';
  }
  return name.empty() ? std::string("_") : name;
}

// A socket address for a folder of any path length: the folder is reached through a
// descriptor of this process, which keeps the address short.
class FolderAddress {
 public:
  explicit FolderAddress(const std::string& folder)
      : fd_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderAddress() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderAddress(const FolderAddress&) = delete;
  FolderAddress& operator=(const FolderAddress&) = delete;

  bool Make(const std::string& name, sockaddr_un& address, socklen_t& length) const {
    if (fd_ < 0) return false;
    std::string path = "/proc/self/fd/" + std::to_string(fd_) + "/" + name;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
  }

 private:
  int fd_;
};

int NewSocket() {
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// A connected socket to the class's listener, or -1.
int Connect(const std::string& folder, const std::string& name) {
  FolderAddress folderAddress(folder);
  sockaddr_un address;
  socklen_t length;
  if (!folderAddress.Make(name, address, length)) return -1;
  int fd = NewSocket();
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
  ::close(fd);
  return -1;
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  int n;
  do {
    n = ::poll(&p, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  return n > 0;
}

// One line without its end, read within the time limit for the whole line; empty when
// none came.
std::string ReadLine(int fd) {
  RequestLine line;
  const uint64_t deadline = NowMs() + kAnswerTimeoutMs;
  char chunk[kLongestRequest];
  for (uint64_t now = NowMs(); now < deadline; now = NowMs()) {
    if (!WaitReadable(fd, static_cast<int>(deadline - now))) break;
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    RequestLine::State state = line.Add(chunk, static_cast<size_t>(n));
    if (state == RequestLine::kComplete) return line.Line();
    if (state == RequestLine::kRefused) break;
  }
  return std::string();
}

bool WriteLine(int fd, const std::string& text) {
  std::string line = text + "\n";
  return ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
}

std::string Ask(const std::string& folder, const std::string& name, const char* request) {
  int fd = Connect(folder, name);
  if (fd < 0) return std::string();
  std::string answer = WriteLine(fd, request) ? ReadLine(fd) : std::string();
  ::close(fd);
  return answer;
}

DWORD PeerProcess(int fd) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 ? static_cast<DWORD>(peer.pid) : 0;
}

// Only processes of this process's user may ask: the windows are the user's.
bool PeerIsOwnUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

enum class FolderState { kOwn, kOtherUsers, kUnusable };

// The folders ".lumtra" and, with `windows`, ".lumtra/windows" below the device root, made
// for the owner alone; a link there is not followed.
FolderState MakeOwnerFolders(bool windows) {
  std::string made = DeviceRoot();
  for (const char* part : {"/.lumtra", "/windows"}) {
    if (part[1] == 'w' && !windows) break;
    made += part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return FolderState::kUnusable;
    struct stat st;
    if (::lstat(made.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return FolderState::kUnusable;
    if (st.st_uid != ::geteuid()) return FolderState::kOtherUsers;
    if ((st.st_mode & 077) != 0 && ::chmod(made.c_str(), 0700) != 0) return FolderState::kUnusable;
  }
  return FolderState::kOwn;
}

std::mutex g_claimLock;
// Lock files this process holds, by path; their descriptors stay open to the process's end.
std::map<std::string, int>& Claimed() {
  static std::map<std::string, int> claimed;
  return claimed;
}

// Listens for the classes this process publishes and answers other processes on a
// thread of its own. It lives to the end of the process.
class Listeners {
 public:
  static Listeners& Get() {
    static Listeners* listeners = new Listeners;
    return *listeners;
  }

  void Publish(const std::u16string& className) {
    std::string folder = WindowsFolder();
    std::string name = SocketName(className);
    if (MakeOwnerFolders(true) != FolderState::kOwn) return;
    int fd = Listen(folder, name);
    if (fd < 0) return;
    std::lock_guard<std::mutex> lock(lock_);
    entries_.push_back(Entry{className, folder + "/" + name, fd});
    StartLocked();
  }

  void Withdraw(const std::u16string& className) {
    std::lock_guard<std::mutex> lock(lock_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->className != className) continue;
      ::unlink(it->path.c_str());
      closing_.push_back(it->fd);
      entries_.erase(it);
      Wake();
      return;
    }
  }

 private:
  struct Entry {
    std::u16string className;
    std::string path;
    int fd;
  };

  Listeners() {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  }

  // A listening socket, or -1 when another process already answers for the class.
  static int Listen(const std::string& folder, const std::string& name) {
    int other = Connect(folder, name);
    if (other >= 0) {
      ::close(other);
      return -1;
    }
    FolderAddress folderAddress(folder);
    sockaddr_un address;
    socklen_t length;
    if (!folderAddress.Make(name, address, length)) return -1;
    ::unlink(address.sun_path);  // left by a process that ended without withdrawing
    int fd = NewSocket();
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::chmod(address.sun_path, 0600) == 0 && ::listen(fd, 8) == 0)
      return fd;
    ::close(fd);
    return -1;
  }

  void StartLocked() {
    if (started_ || wake_[0] < 0) {
      Wake();
      return;
    }
    started_ = true;
    std::thread([this] { Run(); }).detach();
  }

  void Wake() {
    if (wake_[1] >= 0) (void)!::write(wake_[1], "w", 1);
  }

  // A client whose request is still coming.
  struct Client {
    int fd;
    std::u16string className;
    RequestLine line;
    uint64_t deadline;
  };

  // Serves every client side by side, each within its time limit, so that one that sends
  // slowly (or not at all) holds up no other.
  void Run() {
    std::vector<Client> clients;
    for (;;) {
      std::vector<pollfd> fds{{wake_[0], POLLIN, 0}};
      std::vector<std::u16string> classes{std::u16string()};
      {
        std::lock_guard<std::mutex> lock(lock_);
        for (int fd : closing_) ::close(fd);
        closing_.clear();
        for (const Entry& entry : entries_) {
          fds.push_back({entry.fd, POLLIN, 0});
          classes.push_back(entry.className);
        }
      }
      const size_t firstClient = fds.size();
      for (const Client& client : clients) fds.push_back({client.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), WaitMs(clients)) < 0) continue;
      char drained[16];
      if (fds[0].revents)
        while (::read(wake_[0], drained, sizeof(drained)) > 0) {
        }
      ServeClients(clients, fds, firstClient);
      for (size_t i = 1; i < firstClient; ++i)
        if (fds[i].revents & POLLIN) Accept(fds[i].fd, classes[i], clients);
    }
  }

  static int WaitMs(const std::vector<Client>& clients) {
    if (clients.empty()) return -1;
    uint64_t now = NowMs();
    uint64_t first = clients.front().deadline;
    for (const Client& client : clients) first = std::min(first, client.deadline);
    return first <= now ? 0 : static_cast<int>(first - now);
  }

  static void Accept(int listener, const std::u16string& className, std::vector<Client>& clients) {
    int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;
    if (!PeerIsOwnUser(client)) {
      ::close(client);
      return;
    }
    clients.push_back(Client{client, className, RequestLine(), NowMs() + kAnswerTimeoutMs});
  }

  // Reads what came; a client is answered once its line is whole, and let go when it ends,
  // sends too much or runs out of time.
  static void ServeClients(std::vector<Client>& clients, const std::vector<pollfd>& fds, size_t first) {
    const uint64_t now = NowMs();
    std::vector<Client> kept;
    for (size_t i = 0; i < clients.size(); ++i) {
      Client& client = clients[i];
      RequestLine::State state = RequestLine::kWaiting;
      if (fds[first + i].revents != 0) {
        char chunk[kLongestRequest];
        ssize_t n = ::read(client.fd, chunk, sizeof chunk);
        if (n > 0)
          state = client.line.Add(chunk, static_cast<size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
          state = RequestLine::kRefused;
      }
      if (state == RequestLine::kComplete) Answer(client.fd, client.line.Line(), client.className);
      if (state == RequestLine::kWaiting && now < client.deadline) {
        kept.push_back(client);
        continue;
      }
      ::close(client.fd);
    }
    clients.swap(kept);
  }

  static void Answer(int client, const std::string& request, const std::u16string& className) {
    HWND window = FindWindowInProcess(className.c_str(), nullptr);
    bool posted = false;
    if (window && request == "forward")
      posted = PostMessageW(window, BringForwardMessage(), 0, static_cast<LPARAM>(PeerProcess(client)));
    WriteLine(client, AnswerTo(request, window != nullptr, posted));
  }

  std::mutex lock_;
  std::vector<Entry> entries_;
  std::vector<int> closing_;  // closed by the thread, which may be polling them
  int wake_[2];
  bool started_ = false;
};

// Handles of windows of other processes: where to ask and for which class.
struct OtherWindow {
  std::string folder;
  std::u16string className;
};

std::mutex g_otherLock;
std::map<uintptr_t, OtherWindow>& OtherWindows() {
  static std::map<uintptr_t, OtherWindow> windows;
  return windows;
}

}  // namespace

void PublishWindowClass(const std::u16string& className) {
  Listeners::Get().Publish(className);
}

void WithdrawWindowClass(const std::u16string& className) {
  Listeners::Get().Withdraw(className);
}

bool ClaimInstance(const std::u16string& kind) {
  const std::string path = DeviceRoot() + "/.lumtra/" + SocketName(kind) + ".lock";
  std::lock_guard<std::mutex> lock(g_claimLock);
  if (Claimed().count(path) > 0) return true;
  FolderState folder = MakeOwnerFolders(false);
  if (folder != FolderState::kOwn) return folder == FolderState::kUnusable;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno != EACCES && errno != EPERM;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    Claimed()[path] = fd;
    return true;
  }
  ::close(fd);
  return false;
}

HWND FindWindowOfOtherProcess(const std::u16string& className) {
  std::string folder = WindowsFolder();
  if (Ask(folder, SocketName(className), "find") != "yes") return nullptr;
  std::lock_guard<std::mutex> lock(g_otherLock);
  auto& windows = OtherWindows();
  for (const auto& [handle, window] : windows) {
    if (window.folder == folder && window.className == className) return reinterpret_cast<HWND>(handle);
  }
  uintptr_t handle = kFirstOtherHandle + windows.size() * kOtherHandleStep;
  windows[handle] = OtherWindow{folder, className};
  return reinterpret_cast<HWND>(handle);
}

bool IsOtherProcessWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_otherLock);
  return OtherWindows().count(reinterpret_cast<uintptr_t>(hwnd)) > 0;
}

bool BringOtherProcessWindowForward(HWND hwnd) {
  OtherWindow window;
  {
    std::lock_guard<std::mutex> lock(g_otherLock);
    auto it = OtherWindows().find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == OtherWindows().end()) return false;
    window = it->second;
  }
  return Ask(window.folder, SocketName(window.className), "forward") == "ok";
}

UINT BringForwardMessage() {
  static const UINT message = RegisterWindowMessageW(u"LumtraBringForward");
  return message;
}

}  // namespace platform
