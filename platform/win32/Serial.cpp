/*
 * Maps Win32 serial port calls onto host terminals. SetSerialPortPath() records a name's host path
 * in the shared port table and registers an opener; opening the name runs OpenPort(), which marks
 * it held and wraps the descriptor in a SerialPort. The comm calls find that object again through
 * PortFor(). Settings go to the terminal through termios, while timeouts are just stored and
 * applied by Read() and Write() with poll(). Destroying the SerialPort restores the terminal and
 * frees the name.
 */
#include "platform/win32/Serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "platform/win32/Utf.h"

extern char** environ;

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct PortTable {
  std::mutex lock;
  std::map<std::u16string, std::string> paths;  // upper-case name → host path
  // Names with an open SerialPort: OpenPort() inserts them, the SerialPort destructor erases them.
  // Guarded by lock, like paths.
  std::set<std::u16string> held;
};

PortTable& Ports() {
  static PortTable table;
  return table;
}

// Changes ASCII letters only, so "com5:" becomes "COM5:". The table is keyed by this form, and
// OpenPort() looks names up as given.
std::u16string UpperName(std::u16string name) {
  for (auto& c : name)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return name;
}

struct BaudSpeed {
  DWORD baud;
  speed_t speed;
};

constexpr BaudSpeed kBaudSpeeds[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool SpeedForBaud(DWORD baud, speed_t* speed) {
  for (const auto& entry : kBaudSpeeds)
    if (entry.baud == baud) {
      *speed = entry.speed;
      return true;
    }
  return false;
}

// Answers 0 for a speed outside the table. SetState() refuses a baud rate of 0, so a caller that
// got one from GetState() must fill in a listed rate first.
DWORD BaudForSpeed(speed_t speed) {
  for (const auto& entry : kBaudSpeeds)
    if (entry.speed == speed) return entry.baud;
  return 0;
}

DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    // A terminal the host reports as busy gives the same error as a name already held in this
    // process.
    case EACCES:
    case EPERM:
    case EBUSY:
      return ERROR_ACCESS_DENIED;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Milliseconds left until a deadline, clamped for poll().
int MsUntil(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  // A deadline that has passed, or is less than a millisecond away, gives 0, which Read() and
  // Write() take as time run out. The upper bound keeps the value within int; a longer wait
  // continues because both loops work out the rest anew on each round.
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

class SerialPort : public FileObject {
 public:
  // Takes ownership of fd. The terminal's settings are saved before anything changes them, both
  // for the destructor and as the first answer of GetState(). Timeouts start at zero, so a read
  // waits until its count is reached.
  SerialPort(std::u16string name, int fd) : name_(std::move(name)), fd_(fd) {
    ::tcgetattr(fd_, &original_);
    dcb_ = DcbFromTermios(original_);
  }

  ~SerialPort() override {
    ::tcsetattr(fd_, TCSANOW, &original_);
    ::close(fd_);
    // The name is freed only after the settings are restored and the descriptor closed; otherwise
    // a new holder could have its own settings overwritten. The mutex is not recursive, so the
    // last reference to a port must not be dropped by a thread holding it.
    std::lock_guard<std::mutex> lock(Ports().lock);
    Ports().held.erase(name_);
  }

  BOOL Read(void* buffer, DWORD size, DWORD* read) override;
  BOOL Write(const void* buffer, DWORD size, DWORD* written) override;

  BOOL GetState(DCB* dcb) const {
    *dcb = dcb_;
    return TRUE;
  }
  BOOL SetState(const DCB& dcb);
  BOOL GetTimeouts(COMMTIMEOUTS* timeouts) const {
    *timeouts = timeouts_;
    return TRUE;
  }
  BOOL SetTimeouts(const COMMTIMEOUTS& timeouts) {
    // Takes effect from the next Read() or Write(), as each copies the limits when it starts.
    timeouts_ = timeouts;
    return TRUE;
  }
  BOOL Purge(DWORD flags);

 private:
  static DCB DcbFromTermios(const termios& tio);
  // The poll() events seen, 0 when the time ran out.
  short WaitFor(short events, int timeoutMs);
  void SetModemLines(const DCB& dcb);

  std::u16string name_;
  int fd_;
  termios original_{};
  DCB dcb_{};
  COMMTIMEOUTS timeouts_{};
};

DCB SerialPort::DcbFromTermios(const termios& tio) {
  DCB dcb{};
  dcb.DCBlength = sizeof(DCB);
  dcb.BaudRate = BaudForSpeed(cfgetospeed(&tio));
  dcb.fBinary = 1;
  dcb.fParity = (tio.c_cflag & PARENB) ? 1 : 0;
  dcb.fOutxCtsFlow = (tio.c_cflag & CRTSCTS) ? 1 : 0;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = (tio.c_cflag & CRTSCTS) ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  dcb.fOutX = (tio.c_iflag & IXON) ? 1 : 0;
  dcb.fInX = (tio.c_iflag & IXOFF) ? 1 : 0;
  switch (tio.c_cflag & CSIZE) {
    case CS5:
      dcb.ByteSize = 5;
      break;
    case CS6:
      dcb.ByteSize = 6;
      break;
    case CS7:
      dcb.ByteSize = 7;
      break;
    default:
      dcb.ByteSize = 8;
      break;
  }
  dcb.Parity = !(tio.c_cflag & PARENB) ? NOPARITY : (tio.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  dcb.StopBits = (tio.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  dcb.XonChar = static_cast<char>(tio.c_cc[VSTART]);
  dcb.XoffChar = static_cast<char>(tio.c_cc[VSTOP]);
  return dcb;
}

// Checks the whole DCB before touching the terminal, so a refused one leaves both the terminal and
// dcb_ as they were. 1.5 stop bits, mark and space parity and DSR output flow control are refused.
BOOL SerialPort::SetState(const DCB& dcb) {
  termios tio{};
  speed_t speed;
  static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  if (::tcgetattr(fd_, &tio) != 0 || !SpeedForBaud(dcb.BaudRate, &speed) || dcb.ByteSize < 5 ||
      dcb.ByteSize > 8 || dcb.Parity > EVENPARITY ||
      (dcb.StopBits != ONESTOPBIT && dcb.StopBits != TWOSTOPBITS) || dcb.fOutxDsrFlow) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ::cfmakeraw(&tio);
  // cfmakeraw() has just chosen 8 bits without parity, so the size and parity bits are cleared
  // before the requested ones are added. CLOCAL ignores the modem status lines and CREAD enables
  // the receiver.
  tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS)) | CLOCAL | CREAD;
  // The range check above keeps the index between 0 and 3: ByteSize 7 picks entry 2, CS7.
  tio.c_cflag |= kSizes[dcb.ByteSize - 5];
  if (dcb.Parity != NOPARITY) tio.c_cflag |= PARENB | (dcb.Parity == ODDPARITY ? PARODD : 0);
  if (dcb.StopBits == TWOSTOPBITS) tio.c_cflag |= CSTOPB;
  // termios has one flag for both directions, so asking for either CTS or RTS handshaking turns on
  // both.
  if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE) tio.c_cflag |= CRTSCTS;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (dcb.fOutX) tio.c_iflag |= IXON;
  if (dcb.fInX) tio.c_iflag |= IXOFF;
  tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar ? dcb.XonChar : 0x11);
  tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar ? dcb.XoffChar : 0x13);
  // Reads never block in the kernel: the timeouts are enforced with poll().
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  SetModemLines(dcb);
  // Kept as the caller gave it, so GetState() also returns fields that are not applied to the
  // terminal, and a zero XonChar stays zero there.
  dcb_ = dcb;
  return TRUE;
}

// Puts each line in exactly one of two masks, since TIOCMBIS and TIOCMBIC change only the bits
// they are given. Every mode but DISABLE raises the line: DTR disabled with RTS handshake gives
// clear = TIOCM_DTR and set = TIOCM_RTS.
void SerialPort::SetModemLines(const DCB& dcb) {
  int set = 0, clear = 0;
  (dcb.fDtrControl == DTR_CONTROL_DISABLE ? clear : set) |= TIOCM_DTR;
  (dcb.fRtsControl == RTS_CONTROL_DISABLE ? clear : set) |= TIOCM_RTS;
  // Pseudo-terminals have no modem lines; a port without them simply ignores the setting.
  ::ioctl(fd_, TIOCMBIS, &set);
  ::ioctl(fd_, TIOCMBIC, &clear);
}

// A timeout of -1 waits without limit. poll() may also report POLLHUP, POLLERR or POLLNVAL
// unasked, so callers must test for them.
short SerialPort::WaitFor(short events, int timeoutMs) {
  pollfd p{fd_, events, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    return r > 0 ? p.revents : 0;
  }
}

// Takes what has arrived, then waits for the nearer of the total and interval limits and tries
// again. With multiplier 10, constant 100 and size 20 the total is 300 ms; if one byte comes at 20
// ms and the interval is 50 ms, the wait is min(280, 50) and the read ends near 70 ms with one
// byte.
BOOL SerialPort::Read(void* buffer, DWORD size, DWORD* read) {
  const COMMTIMEOUTS t = timeouts_;
  const bool immediate = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                         t.ReadTotalTimeoutConstant == 0;
  const bool hasTotal = t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0;
  // MAXDWORD is not a real interval: with a total set, the total alone limits the read.
  const bool hasInterval = t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MAXDWORD;
  const auto start = SteadyClock::now();
  const auto totalDeadline =
      start + std::chrono::milliseconds(static_cast<uint64_t>(t.ReadTotalTimeoutMultiplier) * size +
                                        t.ReadTotalTimeoutConstant);
  auto lastByte = start;
  auto* bytes = static_cast<uint8_t*>(buffer);
  DWORD got = 0;
  while (got < size) {
    ssize_t n = ::read(fd_, bytes + got, size - got);
    if (n > 0) {
      got += static_cast<DWORD>(n);
      lastByte = SteadyClock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      // A failing read still reports the bytes placed in the buffer before the error.
      if (read) *read = got;
      SetLastError(ErrorFromErrno(errno));
      return FALSE;
    }
    // Reached when read() gave 0 or EAGAIN; with VMIN and VTIME at 0, a result of 0 means nothing
    // has arrived yet, not the end of the stream.
    if (immediate) break;
    int waitMs = -1;
    if (hasTotal) waitMs = MsUntil(totalDeadline);
    // The interval counts from the last byte, so it cannot end a read that has received none.
    if (hasInterval && got > 0) {
      int interval = MsUntil(lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout));
      waitMs = waitMs < 0 ? interval : std::min(waitMs, interval);
    }
    // Running out of time is a success with a short count. After a wait expires the loop calls
    // read() once more before coming here, so late bytes are still taken.
    if (waitMs == 0) break;
    short seen = WaitFor(POLLIN, waitMs);
    if ((seen & (POLLHUP | POLLERR | POLLNVAL)) && !(seen & POLLIN)) {
      if (read) *read = got;
      SetLastError(ERROR_BROKEN_PIPE);
      return FALSE;
    }
  }
  if (read) *read = got;
  return TRUE;
}

// Writes until all is queued or the total limit passes: multiplier 2 and constant 50 give 100
// bytes 250 ms. Reaching the limit answers TRUE with a short count, so callers must compare it
// with the size.
BOOL SerialPort::Write(const void* buffer, DWORD size, DWORD* written) {
  const COMMTIMEOUTS t = timeouts_;
  const bool hasTotal = t.WriteTotalTimeoutMultiplier != 0 || t.WriteTotalTimeoutConstant != 0;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(
                                                 static_cast<uint64_t>(t.WriteTotalTimeoutMultiplier) * size +
                                                 t.WriteTotalTimeoutConstant);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  DWORD done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<DWORD>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      if (written) *written = done;
      SetLastError(ErrorFromErrno(errno));
      return FALSE;
    }
    int waitMs = hasTotal ? MsUntil(deadline) : -1;
    if (waitMs == 0) break;
    if (WaitFor(POLLOUT, waitMs) & (POLLHUP | POLLERR | POLLNVAL)) {
      if (written) *written = done;
      SetLastError(ERROR_BROKEN_PIPE);
      return FALSE;
    }
  }
  if (written) *written = done;
  return TRUE;
}

BOOL SerialPort::Purge(DWORD flags) {
  if (flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Reads and writes are synchronous, so there is never a pending one to abort.
  bool in = flags & PURGE_RXCLEAR, out = flags & PURGE_TXCLEAR;
  // Abort flags alone succeed without discarding anything.
  if (!in && !out) return TRUE;
  if (::tcflush(fd_, in && out ? TCIOFLUSH : in ? TCIFLUSH : TCOFLUSH) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

// Expects the upper-case name. The lock is released while the terminal is opened, so held is
// checked twice: first to leave a port in use untouched, then by the insert, which decides between
// two simultaneous opens.
std::shared_ptr<FileObject> OpenPort(const std::u16string& name) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(Ports().lock);
    auto it = Ports().paths.find(name);
    if (it == Ports().paths.end()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    if (Ports().held.count(name)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    path = it->second;
  }
  // O_NOCTTY stops the port from becoming the controlling terminal. O_NONBLOCK keeps open() from
  // waiting for a carrier and lets a full output queue answer EAGAIN, which Write() turns into a
  // timed wait.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(Ports().lock);
  if (!Ports().held.insert(name).second) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return std::make_shared<SerialPort>(name, fd);
}

// The returned shared_ptr keeps the port alive for the length of the call, even if its handle is
// closed meanwhile.
std::shared_ptr<SerialPort> PortFor(HANDLE handle) {
  auto port = FindHandleAs<SerialPort>(handle);
  if (!port) SetLastError(ERROR_INVALID_HANDLE);
  return port;
}

// LUMTRA_SERIAL_COM5=/dev/ttyUSB0 binds "COM5:" when the library loads.
struct EnvironmentPorts {
  EnvironmentPorts() {
    static const char kPrefix[] = "LUMTRA_SERIAL_";
    for (char** entry = environ; entry && *entry; ++entry) {
      std::string text(*entry);
      size_t equals = text.find('=');
      if (text.rfind(kPrefix, 0) != 0 || equals == std::string::npos) continue;
      // sizeof counts the terminating zero, so the prefix is 14 characters long. In
      // "LUMTRA_SERIAL_COM5=/dev/ttyUSB0" the equals sign is at 18, which leaves the four
      // characters "COM5" and the path from 19 on.
      std::string name = text.substr(sizeof kPrefix - 1, equals - (sizeof kPrefix - 1));
      if (!name.empty()) SetSerialPortPath(ToUtf16(name + ":"), text.substr(equals + 1));
    }
  }
} g_environmentPorts;

}  // namespace

// A port already open keeps its terminal when its name is bound anew or unbound; the path is
// looked up at each open.
void SetSerialPortPath(const std::u16string& portName, const std::string& hostPath) {
  std::u16string name = UpperName(portName);
  {
    std::lock_guard<std::mutex> lock(Ports().lock);
    if (hostPath.empty())
      Ports().paths.erase(name);
    else
      Ports().paths[name] = hostPath;
  }
  if (hostPath.empty()) {
    UnregisterStreamDevice(name);
    return;
  }
  // The three arguments are ignored: the terminal is opened for reading and writing whatever
  // access was asked for.
  RegisterStreamDevice(name, [name](DWORD, DWORD, DWORD) { return OpenPort(name); });
}

}  // namespace platform

BOOL GetCommState(HANDLE port, LPDCB dcb) {
  auto object = platform::PortFor(port);
  return object && dcb ? object->GetState(dcb) : FALSE;
}

BOOL SetCommState(HANDLE port, LPDCB dcb) {
  auto object = platform::PortFor(port);
  return object && dcb ? object->SetState(*dcb) : FALSE;
}

BOOL GetCommTimeouts(HANDLE port, LPCOMMTIMEOUTS timeouts) {
  auto object = platform::PortFor(port);
  return object && timeouts ? object->GetTimeouts(timeouts) : FALSE;
}

BOOL SetCommTimeouts(HANDLE port, LPCOMMTIMEOUTS timeouts) {
  auto object = platform::PortFor(port);
  return object && timeouts ? object->SetTimeouts(*timeouts) : FALSE;
}

BOOL PurgeComm(HANDLE port, DWORD flags) {
  auto object = platform::PortFor(port);
  return object ? object->Purge(flags) : FALSE;
}

BOOL SetupComm(HANDLE port, DWORD, DWORD) {
  return platform::PortFor(port) ? TRUE : FALSE;
}
