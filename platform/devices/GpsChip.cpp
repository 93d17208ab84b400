/*
 * Plays the chip's end of a serial link over a pseudo-terminal, on its own thread. Run reads
 * frames made of a two-byte length, a payload and a checksum; ServeFrame acknowledges a good one,
 * has Answer build the reply for the current stage, and SendReply frames it and records the host's
 * answer. Accepted requests move the stage from boot ROM to boot stage to loader and back. One
 * mutex guards what the thread shares with the accessors, and it is released during reads and
 * writes on the terminal, so a slow host does not hold up a caller.
 */
#include "platform/devices/GpsChip.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace platform::devices {

namespace {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
// The host's frames are never longer; anything longer is line noise.
constexpr size_t kLongestFrame = 4096;
constexpr size_t kOversizedLength = 1498;
constexpr uint32_t kMaxPiece = 1024;
constexpr uint32_t kStatusBadRequest = 2;
constexpr uint32_t kStatusOutOfRange = 3;
constexpr int kFrameGapMs = 500;
constexpr int kHostAnswerMs = 2500;

// Numbers travel high byte first: 00 01 C2 00 is 115200. The caller must have checked that four
// bytes are there.
uint32_t U32(const std::vector<uint8_t>& p, size_t at) {
  return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) | p[at + 3];
}

uint16_t U16(const std::vector<uint8_t>& p, size_t at) {
  return static_cast<uint16_t>((p[at] << 8) | p[at + 1]);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// Yields the byte that brings the sum to zero modulo 256: 00 01 2C adds up to 2D, so the result is
// D3.
uint8_t Negated(const uint8_t* bytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<uint8_t>(-sum);
}

speed_t SpeedOf(uint32_t rate) {
  switch (rate) {
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    default:
      return B0;
  }
}

using Steady = std::chrono::steady_clock;

}  // namespace

// A failed step returns early with portPath_ empty and no thread, and the destructor copes with
// that partly made state. flash_ takes its sizes from config_, which must stay declared before it.
GpsChip::GpsChip(GpsChipConfig config)
    : config_(std::move(config)), flash_(config_.flashSize, config_.sectorSetSize) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128];
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
      ::ptsname_r(master_, name, sizeof name) != 0)
    return;
  // Holding the terminal side open keeps the master readable while the host has it closed.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave_ < 0 || ::tcgetattr(slave_, &tio) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) return;
  ::cfmakeraw(&tio);
  ::cfsetispeed(&tio, B38400);
  ::cfsetospeed(&tio, B38400);
  ::tcsetattr(slave_, TCSANOW, &tio);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  portPath_ = name;
  thread_ = std::thread([this] { Run(); });
}

GpsChip::~GpsChip() {
  if (thread_.joinable()) {
    const char stop = 1;
    // The byte is never read out of the pipe, so later polls see it too and the thread gets out of
    // nested waits. The join has to come before the descriptors are closed, since the thread uses
    // them.
    while (::write(wake_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : {master_, slave_, wake_[0], wake_[1]})
    if (fd >= 0) ::close(fd);
}

void GpsChip::InjectFault(uint8_t request, GpsChipFault fault, int occurrence, uint32_t status) {
  std::lock_guard<std::mutex> lock(lock_);
  faults_.push_back({request, fault, std::max(occurrence, 1), status});
}

void GpsChip::FillFlash(uint32_t start, const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(lock_);
  flash_.Fill(start, bytes);
}

std::vector<uint8_t> GpsChip::Requests() const {
  std::lock_guard<std::mutex> lock(lock_);
  return requests_;
}

std::vector<std::vector<uint8_t>> GpsChip::PayloadsOf(uint8_t request) const {
  std::lock_guard<std::mutex> lock(lock_);
  std::vector<std::vector<uint8_t>> found;
  // A multimap keeps equal keys in insertion order, so the payloads come out oldest first.
  auto range = payloads_.equal_range(request);
  for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
  return found;
}

std::vector<int> GpsChip::HostAnswers(size_t count) const {
  std::unique_lock<std::mutex> lock(lock_);
  // The chip's thread may record an answer after the host has already moved on, hence the wait. On
  // a timeout the list comes back shorter than `count`.
  changed_.wait_for(lock, std::chrono::seconds(1), [&] { return hostAnswers_.size() >= count; });
  return hostAnswers_;
}

std::vector<uint8_t> GpsChip::Flash() const {
  std::lock_guard<std::mutex> lock(lock_);
  return flash_.Bytes();
}

std::vector<uint8_t> GpsChip::BootStage() const {
  std::lock_guard<std::mutex> lock(lock_);
  return bootStage_;
}

std::vector<uint8_t> GpsChip::Loader() const {
  std::lock_guard<std::mutex> lock(lock_);
  return loader_;
}

uint32_t GpsChip::LineRate() const {
  std::lock_guard<std::mutex> lock(lock_);
  return rate_;
}

int GpsChip::GarbledFrames() const {
  std::lock_guard<std::mutex> lock(lock_);
  return garbled_;
}

int GpsChip::NaksSent() const {
  std::lock_guard<std::mutex> lock(lock_);
  return naks_;
}

// Waits for `count` bytes; false when they do not come in time (timeoutMs < 0: no limit)
// or the chip is being stopped.
bool GpsChip::ReadExactly(uint8_t* data, size_t count, int timeoutMs) {
  // One deadline covers the whole count, not each byte: with 500 ms allowed and 200 spent, the
  // next poll waits at most 300. Bytes taken before a timeout are not put back.
  const auto deadline = Steady::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::read(master_, data + got, count - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
      continue;
    }
    // The master does not block, so EAGAIN just means that nothing has come yet; like EINTR and
    // EIO it leads on to the poll.
    if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) return false;
    int wait = -1;
    if (timeoutMs >= 0) {
      wait = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count());
      if (wait <= 0) return false;
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, wait) < 0 && errno != EINTR) return false;
    if (fds[1].revents) return false;
  }
  return true;
}

bool GpsChip::WriteAll(const uint8_t* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(master_, data + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    // There is no time limit here: a host that does not read holds the thread until the wake pipe
    // is written.
    pollfd fds[2] = {{master_, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return false;
    if (fds[1].revents) return false;
  }
  return true;
}

// Swallows input until the line has been quiet for 50 ms, so that reading resumes at a new frame
// and not inside a bad one.
void GpsChip::Drain() {
  uint8_t scrap[256];
  while (ReadExactly(scrap, 1, 50)) {
  }
}

// A pseudo-terminal passes bytes whatever rate is set, so a mismatch is found by comparing the
// terminal's output speed with rate_. Takes lock_ itself; the caller must not hold it.
bool GpsChip::HostRateMatches() const {
  termios tio{};
  if (::tcgetattr(slave_, &tio) != 0) return false;
  std::lock_guard<std::mutex> lock(lock_);
  return ::cfgetospeed(&tio) == SpeedOf(rate_);
}

void GpsChip::Run() {
  for (;;) {
    uint8_t header[2];
    if (!ReadExactly(header, 1, -1)) return;
    // A late answer to a reply the chip no longer waits for; no frame starts so.
    if (header[0] == kAck || header[0] == kNak) continue;
    if (!ReadExactly(header + 1, 1, kFrameGapMs)) continue;
    const size_t length = (size_t{header[0]} << 8) | header[1];
    if (length > kLongestFrame) {
      Drain();
      continue;
    }
    std::vector<uint8_t> body(length + 1);
    if (!ReadExactly(body.data(), body.size(), kFrameGapMs)) {
      Drain();
      continue;
    }
    // Checked only once the whole frame is read, so that none of its bytes are left to be taken
    // for the next one.
    if (!HostRateMatches()) {
      std::lock_guard<std::mutex> lock(lock_);
      ++garbled_;
      continue;
    }
    unsigned sum = header[0] + header[1];
    for (uint8_t b : body) sum += b;
    // Length, payload and checksum must add up to 0 modulo 256, as 00 01 2C D3 does. An empty
    // payload is refused too, because ServeFrame reads its first byte.
    if ((sum & 0xFF) != 0 || length == 0) {
      WriteAll(&kNak, 1);
      std::lock_guard<std::mutex> lock(lock_);
      ++naks_;
      continue;
    }
    body.pop_back();
    ServeFrame(body);
  }
}

bool GpsChip::TakeFault(uint8_t request, Fault* fault) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    // The short circuit counts down only faults for this id: a lone one set for the third request
    // drops to 2, to 1, and hits at 0. The caller holds lock_.
    if (it->request != request || --it->remaining > 0) continue;
    *fault = *it;
    faults_.erase(it);
    return true;
  }
  return false;
}

void GpsChip::ServeFrame(const std::vector<uint8_t>& payload) {
  const uint8_t id = payload[0];
  Fault fault{};
  bool faulted;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // Looked up before the acknowledgement, because a NAK or silence fault must drop the request
    // before it is recorded or changes the stage.
    faulted = TakeFault(id, &fault);
    if (faulted && fault.kind == GpsChipFault::kNak) ++naks_;
  }
  if (faulted && fault.kind == GpsChipFault::kSilence) return;
  if (faulted && fault.kind == GpsChipFault::kNak) {
    WriteAll(&kNak, 1);
    return;
  }
  WriteAll(&kAck, 1);

  bool answered = false;
  std::vector<uint8_t> reply;
  uint32_t rateAfter = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    requests_.push_back(id);
    payloads_.emplace(id, payload);
    reply = Answer(payload, &answered);
    // Answer has checked the size, so bytes 1 to 4 are there. The rate is only noted here: the
    // reply goes out and the host's answer is awaited before the chip switches. 0 means no change.
    if (answered && stage_ == Stage::kBootStage && id == 0) rateAfter = U32(payload, 1);
    if (answered && id == 34) rateAfter = 38400;
  }
  // A request the stage does not accept has been acknowledged and recorded all the same.
  if (!answered) return;
  // After the session's last reply the chip starts over at once, as a reset boot ROM.
  SendReply(std::move(reply), faulted ? &fault : nullptr, id != 34);
  if (rateAfter) {
    std::lock_guard<std::mutex> lock(lock_);
    rate_ = rateAfter;
  }
}

void GpsChip::SendReply(std::vector<uint8_t> reply, const Fault* fault, bool awaitAnswer) {
  const GpsChipFault kind = fault ? fault->kind : GpsChipFault::kNak;
  if (fault && kind == GpsChipFault::kWrongReply) reply[0] = static_cast<uint8_t>(reply[0] + 2);
  if (fault && kind == GpsChipFault::kExtraByte) reply.push_back(0);
  // The status follows the id, high byte first; a reply under 5 bytes has no room for one and goes
  // out unchanged.
  if (fault && kind == GpsChipFault::kErrorStatus && reply.size() >= 5)
    for (int i = 0; i < 4; ++i) reply[1 + i] = static_cast<uint8_t>(fault->status >> (24 - 8 * i));
  // In a CRC reply byte 0 is the id, 1 to 4 the status and 5 and 6 the CRC, so this flips its low
  // byte.
  if (fault && kind == GpsChipFault::kWrongCrc && reply.size() >= 7) reply[6] ^= 0xFF;

  std::vector<uint8_t> frame;
  if (fault && kind == GpsChipFault::kOversizedLength) {
    PutU16(frame, kOversizedLength);
    frame.resize(frame.size() + kOversizedLength + 1, 0x55);
  } else {
    PutU16(frame, static_cast<uint16_t>(reply.size()));
    frame.insert(frame.end(), reply.begin(), reply.end());
    frame.push_back(Negated(frame.data(), frame.size()));
    if (fault && kind == GpsChipFault::kBadChecksum) frame.back() = static_cast<uint8_t>(frame.back() + 1);
  }
  // The length still announces the full reply: of 9 bytes only 4 follow it, with no checksum.
  if (fault && kind == GpsChipFault::kTruncated) frame.resize(2 + reply.size() / 2);

  int answer = -1;
  uint8_t byte = 0;
  const bool written = WriteAll(frame.data(), frame.size());
  if (!awaitAnswer) return;
  // A truncated frame gets no wait; it, a failed write and a timeout are all recorded as -1.
  if (written && !(fault && kind == GpsChipFault::kTruncated) && ReadExactly(&byte, 1, kHostAnswerMs))
    answer = byte;
  std::lock_guard<std::mutex> lock(lock_);
  hostAnswers_.push_back(answer);
  changed_.notify_all();
}

std::vector<uint8_t> GpsChip::Answer(const std::vector<uint8_t>& payload, bool* answered) {
  switch (stage_) {
    case Stage::kBootRom:
      return AnswerBootRom(payload, answered);
    case Stage::kBootStage:
      return AnswerBootStage(payload, answered);
    case Stage::kLoader:
      return AnswerLoader(payload, answered);
  }
  return {};
}

std::vector<uint8_t> GpsChip::AnswerBootRom(const std::vector<uint8_t>& p, bool* answered) {
  if (p.size() < 11 || p[0] != kGpsBootStageRequest || p[1] != 'S' || p[2] != 0) return {};
  const uint32_t length = U32(p, 3);
  // Three fixed bytes, four of length, the stage and four zeros make 11 + length. The 64-bit sum
  // keeps a huge length from wrapping, and the size test must precede the read of the last four
  // bytes.
  if (p.size() != 11 + uint64_t{length} || U32(p, 7 + length) != 0) return {};
  bootStage_.assign(p.begin() + 7, p.begin() + 7 + length);
  loader_.clear();
  stage_ = Stage::kBootStage;
  *answered = true;
  return {'%', Negated(bootStage_.data(), bootStage_.size())};
}

std::vector<uint8_t> GpsChip::AnswerBootStage(const std::vector<uint8_t>& p, bool* answered) {
  const uint8_t id = p[0];
  std::vector<uint8_t> reply{static_cast<uint8_t>(id + 1)};
  bool ok = false;
  switch (id) {
    case 0:
      ok = p.size() == 7;
      break;
    case 2:
      // Pieces must come in order without gaps or repeats: after a first one of 1024 bytes the
      // next must give offset 1024.
      ok = p.size() >= 5 && p.size() <= 5 + kMaxPiece && U32(p, 1) == loader_.size();
      if (ok) loader_.insert(loader_.end(), p.begin() + 5, p.end());
      break;
    case 4:
      ok = p.size() == 5 && U32(p, 1) == 0;
      if (ok) stage_ = Stage::kLoader;
      break;
    case 38:
      ok = p.size() == 2;
      break;
    case 40:
    case 42:
      ok = p.size() == 12 && U16(p, 1) == 0x0500;
      break;
    case 44:
      ok = p.size() == 1;
      reply.push_back(config_.kind);
      break;
    case 46:
      ok = p.size() == 1;
      reply.push_back(config_.variant);
      break;
    case 48:
      ok = p.size() == 1;
      PutU16(reply, config_.clockRegister);
      break;
    case 50:
      ok = p.size() == 1;
      PutU16(reply, config_.secondClockRegister);
      break;
    default:
      break;
  }
  *answered = ok;
  return reply;
}

std::vector<uint8_t> GpsChip::FlashDescription() const {
  std::vector<uint8_t> reply{7};
  PutU32(reply, 0);
  PutU32(reply, config_.w1);
  PutU32(reply, config_.w2);
  PutText(reply, config_.name1);
  PutText(reply, config_.name2);
  PutU16(reply, 1);
  PutU16(reply, 2);
  PutU32(reply, flash_.Size());
  // At most 15 sets are listed; the default 64 KiB in sets of 8 KiB gives 8 pairs of start and
  // size.
  const uint32_t count = std::min<uint32_t>(flash_.SectorSetCount(), 15);
  reply.push_back(static_cast<uint8_t>(count));
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t start = 0, size = 0;
    flash_.SectorSet(i, &start, &size);
    PutU32(reply, start);
    PutU32(reply, size);
  }
  reply.push_back(0xFF);
  PutU16(reply, 3);
  return reply;
}

// There are two ways to refuse: with ok false ServeFrame sends no reply at all, while a nonzero
// status word goes back to the host in an ordinary reply.
std::vector<uint8_t> GpsChip::AnswerLoader(const std::vector<uint8_t>& p, bool* answered) {
  const uint8_t id = p[0];
  std::vector<uint8_t> reply{static_cast<uint8_t>(id + 1)};
  auto sized = [&](size_t size) { return p.size() == size; };
  bool ok = true;
  switch (id) {
    case 6:
      ok = sized(17);
      reply = FlashDescription();
      break;
    case 8:
    case 22: {
      ok = p.size() >= 9;
      if (!ok) break;
      const uint32_t offset = U32(p, 1), length = U32(p, 5);
      // Testing the limit first keeps 9 + length from wrapping. A malformed request never reaches
      // Program.
      const bool wellFormed = length <= kMaxPiece && p.size() == 9 + length;
      const uint8_t* data = p.data() + 9;
      PutU32(reply, !wellFormed                            ? kStatusBadRequest
                    : flash_.Program(offset, data, length) ? 0
                                                           : kStatusOutOfRange);
      break;
    }
    case 10: {
      ok = sized(9) && U32(p, 5) <= kMaxPiece;
      if (!ok) break;
      const uint32_t offset = U32(p, 1), length = U32(p, 5);
      const bool inside = flash_.Contains(offset, length);
      PutU32(reply, inside ? 0 : kStatusOutOfRange);
      // Outside the flash the reply keeps its full length, with zeros for data.
      for (uint32_t i = 0; i < length; ++i) reply.push_back(inside ? flash_.Bytes()[offset + i] : 0);
      break;
    }
    case 12:
      ok = sized(9);
      if (ok) PutU32(reply, flash_.Erase(U32(p, 1), U32(p, 5)) ? 0 : kStatusOutOfRange);
      break;
    case 14:
    case 52:
      ok = sized(1);
      PutU32(reply, 0);
      break;
    case 16:
    case 18:
      ok = sized(1);
      PutU32(reply, 0);
      PutU32(reply, 0x1234u + id);
      break;
    case 20: {
      ok = sized(5);
      uint32_t start = 0, size = 0;
      // Testing ok first guards the read of the index; for an unknown one start and size stay 0.
      const bool known = ok && flash_.SectorSet(U32(p, 1), &start, &size);
      PutU32(reply, known ? 0 : kStatusOutOfRange);
      PutU32(reply, start);
      PutU32(reply, size);
      break;
    }
    case 24: {
      ok = sized(9);
      if (!ok) break;
      const uint32_t start = U32(p, 1), length = U32(p, 5);
      // IsBlank does no range check of its own, so Contains must come first. 12 reports a range
      // holding something other than 0xFF.
      PutU32(reply, !flash_.Contains(start, length) ? kStatusOutOfRange
                    : flash_.IsBlank(start, length) ? 0
                                                    : 12);
      break;
    }
    case 26:
      ok = sized(5);
      PutU32(reply, 0);
      break;
    case 28:
      ok = sized(1);
      PutU32(reply, 0);
      PutText(reply, config_.text);
      break;
    case 30: {
      ok = sized(11);
      if (!ok) break;
      const uint32_t start = U32(p, 1), length = U32(p, 5);
      const bool inside = flash_.Contains(start, length);
      PutU32(reply, inside ? 0 : kStatusOutOfRange);
      // The host supplies the starting value, so it can carry a CRC on from one range to the next.
      PutU16(reply, inside ? flash_.Crc(start, length, U16(p, 9)) : 0);
      break;
    }
    case 32:
      ok = p.size() >= 17;
      PutU32(reply, 0);
      PutU32(reply, config_.w1);
      PutU32(reply, config_.w2);
      break;
    case 34:
      ok = sized(1);
      // The next session must begin with a boot stage again. The flash contents stay, and
      // ServeFrame puts the rate back to 38400.
      if (ok) stage_ = Stage::kBootRom;
      break;
    default:
      ok = false;
      break;
  }
  *answered = ok;
  return reply;
}

}  // namespace platform::devices
