/*
 * Takes blocked SIGINT and SIGTERM from a signalfd on one thread, which also polls an eventfd that
 * tells it to stop. The signal and the target may come in either order: each side records its half
 * under g_lock and then tries the delivery, which succeeds once per process.
 */
#include "platform/win32/QuitSignals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace platform {

namespace {

std::mutex g_lock;
std::function<void()> g_target;
bool g_signalled = false;
bool g_delivered = false;

sigset_t QuitSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// Needs g_lock held. The lock stays held while the target runs, so the target must not call
// SetQuitSignalTarget.
void DeliverLocked() {
  if (!g_signalled || g_delivered || !g_target) return;
  g_delivered = true;
  g_target();
}

void OnSignal() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_signalled = true;
  DeliverLocked();
}

}  // namespace

QuitSignalWatcher::QuitSignalWatcher() {
  sigset_t set = QuitSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signalFd_ = ::signalfd(-1, &set, SFD_CLOEXEC);
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (Ok()) thread_ = std::thread([this] { Run(); });
}

QuitSignalWatcher::~QuitSignalWatcher() {
  if (thread_.joinable()) {
    uint64_t one = 1;
    (void)!::write(stopFd_, &one, sizeof(one));
    // Joined before the descriptors are closed, because Run polls both.
    thread_.join();
  }
  if (signalFd_ >= 0) ::close(signalFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
}

void QuitSignalWatcher::Run() {
  for (;;) {
    pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    signalfd_siginfo info;
    if (::read(signalFd_, &info, sizeof(info)) == static_cast<ssize_t>(sizeof(info))) OnSignal();
  }
}

void SetQuitSignalTarget(std::function<void()> target) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_target = std::move(target);
  DeliverLocked();
}

}  // namespace platform
