// Requests to a window class's listener over any bytes, sent in pieces (each piece's
// length is taken from the input as it goes), as another process of the device root sends
// them: the answer is "yes" to "find", "ok" to "forward" and "no" to any other whole line,
// nothing to a line cut short, too long or holding a zero byte; the line reader agrees on
// its own; and however the client sent, the listener answers the next client at once.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/ScratchFolder.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/SharedWindows.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WindowRequests.h"

namespace {

const char16_t kClass[] = u"FuzzRequests";
constexpr int kPatienceMs = 5000;

std::string SocketPath() {
  return fuzz_support::ScratchFolder::Path() + "/.lumtra/windows/fuzzrequests";
}

void OpenWindow() {
  platform::SetDeviceRoot(fuzz_support::ScratchFolder::Path());
  platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  if (!CreateWindowExW(0, kClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                       nullptr))
    std::abort();
}

int Connect() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = SocketPath();
  if (path.size() >= sizeof address.sun_path) std::abort();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  return fd;
}

// Everything the listener writes until it closes the connection. libFuzzer's timer signal
// interrupts the wait now and then; it goes on waiting.
std::string Answer(int fd) {
  std::string answer;
  char chunk[64];
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int ready = ::poll(&p, 1, kPatienceMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(chunk, static_cast<size_t>(n));
  }
  return answer;
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool opened = (OpenWindow(), true);
  (void)opened;
  platform::RequestLine line;
  int fd = Connect();
  for (size_t at = 0; at < size;) {
    const size_t piece = std::min<size_t>(1 + data[at] % 16, size - at - 1);
    ++at;
    if (piece == 0) break;
    line.Add(reinterpret_cast<const char*>(data) + at, piece);
    (void)!::send(fd, data + at, piece, MSG_NOSIGNAL);
    at += piece;
  }
  ::shutdown(fd, SHUT_WR);
  const std::string answer = Answer(fd);
  ::close(fd);
  Pump();

  const std::string& request = line.Line();
  if (line.Current() == platform::RequestLine::kComplete) {
    const char* expected = request == "find" ? "yes\n" : request == "forward" ? "ok\n" : "no\n";
    if (answer != expected || request.size() > platform::kLongestRequest) std::abort();
  } else if (!answer.empty()) {
    std::abort();
  }
  int next = Connect();
  (void)!::send(next, "find\n", 5, MSG_NOSIGNAL);
  const auto asked = std::chrono::steady_clock::now();
  const std::string nextAnswer = Answer(next);
  ::close(next);
  if (nextAnswer != "yes\n") {
    const auto waited = std::chrono::steady_clock::now() - asked;
    std::fprintf(
        stderr, "the next client was answered \"%s\" after %lld ms\n", nextAnswer.c_str(),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
    std::abort();
  }
  return 0;
}
