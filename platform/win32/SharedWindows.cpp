#include "platform/win32/SharedWindows.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WindowObject.h"

namespace platform {

namespace {

constexpr int kAnswerTimeoutMs = 2000;
constexpr size_t kLongestLine = 64;
constexpr uintptr_t kFirstOtherHandle = 0x70000000;
constexpr uintptr_t kOtherHandleStep = 16;

std::string WindowsFolder() {
  return DeviceRoot() + "/.lumtra/windows";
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

// One line without its end, read within the time limit; empty when none came.
std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (line.size() < kLongestLine && WaitReadable(fd, kAnswerTimeoutMs) && ::read(fd, &c, 1) == 1) {
    if (c == '\n') return line;
    line += c;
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
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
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
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 8) == 0) return fd;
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

  void Run() {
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
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      char drained[16];
      if (fds[0].revents)
        while (::read(wake_[0], drained, sizeof(drained)) > 0) {
        }
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & POLLIN)) continue;
        int client = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client, classes[i]);
        ::close(client);
      }
    }
  }

  static void Serve(int client, const std::u16string& className) {
    std::string request = ReadLine(client);
    HWND window = FindWindowInProcess(className.c_str(), nullptr);
    if (window && request == "find") {
      WriteLine(client, "yes");
    } else if (window && request == "forward") {
      bool posted = PostMessageW(window, BringForwardMessage(), 0, static_cast<LPARAM>(PeerProcess(client)));
      WriteLine(client, posted ? "ok" : "no");
    } else {
      WriteLine(client, "no");
    }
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
