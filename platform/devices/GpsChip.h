// A simulated GPS chip on the far end of a pseudo-terminal: a thread that speaks the boot
// ROM's and then the flash loader's side of the framed protocol, with an in-memory flash.
// The host opens PortPath() as its serial port. Tests set the chip up, inject faults into
// chosen requests and read back what the chip was sent.
//
// The chip follows the host's line speed: a frame that arrives while the host's terminal
// is set to another rate than the chip's is garbled and goes unanswered.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/GpsChipFlash.h"

namespace platform::devices {

// What the boot ROM takes first: payload '$' 'S' 0, the stage's length, the stage, 0 0 0 0.
constexpr uint8_t kGpsBootStageRequest = '$';

enum class GpsChipFault {
  kNak,              // answers the request with 0x15 and drops it
  kSilence,          // neither acknowledges nor answers
  kBadChecksum,      // the reply's checksum is off by one
  kWrongReply,       // the reply's id is not the request's plus one
  kExtraByte,        // the reply carries one byte too many
  kOversizedLength,  // the reply's length says more than a frame buffer holds
  kTruncated,        // sends the length and half the body, then stops
  kErrorStatus,      // the reply's status word is the fault's status
  kWrongCrc,         // the CRC reply is not the flash's
};

struct GpsChipConfig {
  uint8_t kind = '0';
  uint8_t variant = 0;
  uint16_t clockRegister = 0x3000;    // R: field 3 defers to S
  uint16_t secondClockRegister = 29;  // S: 24 553 500 Hz for a variant 0 chip
  uint32_t flashSize = 64 * 1024;
  uint32_t sectorSetSize = 8 * 1024;
  uint32_t w1 = 2;
  uint32_t w2 = 0x5A;
  std::string name1 = "SIMFLASH";
  std::string name2 = "GSC";
  std::string text = "SIMULATED LOADER";
};

class GpsChip {
 public:
  explicit GpsChip(GpsChipConfig config = {});
  ~GpsChip();
  GpsChip(const GpsChip&) = delete;
  GpsChip& operator=(const GpsChip&) = delete;

  // The terminal the host opens; empty when no pseudo-terminal could be made.
  const std::string& PortPath() const { return portPath_; }

  // The fault hits the `occurrence`-th request with this id from now on (1 = the next).
  void InjectFault(uint8_t request, GpsChipFault fault, int occurrence = 1, uint32_t status = 1);
  // Flash contents as they are, before the host comes.
  void FillFlash(uint32_t start, const std::vector<uint8_t>& bytes);

  // Ids of the requests the chip acknowledged, oldest first.
  std::vector<uint8_t> Requests() const;
  // Payloads (id included) of the acknowledged requests with this id.
  std::vector<std::vector<uint8_t>> PayloadsOf(uint8_t request) const;
  // The host's answers (0x06 / 0x15, or -1 for none) to the chip's replies but the last
  // of a session, waiting up to a second for the first `count` of them.
  std::vector<int> HostAnswers(size_t count) const;
  std::vector<uint8_t> Flash() const;
  std::vector<uint8_t> BootStage() const;
  std::vector<uint8_t> Loader() const;
  uint32_t LineRate() const;
  int GarbledFrames() const;
  int NaksSent() const;

 private:
  enum class Stage { kBootRom, kBootStage, kLoader };
  struct Fault {
    uint8_t request;
    GpsChipFault kind;
    int remaining;
    uint32_t status;
  };

  void Run();
  bool ReadExactly(uint8_t* data, size_t count, int timeoutMs);
  bool WriteAll(const uint8_t* data, size_t count);
  void Drain();
  bool HostRateMatches() const;
  void ServeFrame(const std::vector<uint8_t>& payload);
  bool TakeFault(uint8_t request, Fault* fault);
  void SendReply(std::vector<uint8_t> reply, const Fault* fault, bool awaitAnswer);
  std::vector<uint8_t> Answer(const std::vector<uint8_t>& payload, bool* answered);
  std::vector<uint8_t> AnswerBootRom(const std::vector<uint8_t>& payload, bool* answered);
  std::vector<uint8_t> AnswerBootStage(const std::vector<uint8_t>& payload, bool* answered);
  std::vector<uint8_t> AnswerLoader(const std::vector<uint8_t>& payload, bool* answered);
  std::vector<uint8_t> FlashDescription() const;

  GpsChipConfig config_;
  std::string portPath_;
  int master_ = -1;
  int slave_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  GpsChipFlash flash_;
  Stage stage_ = Stage::kBootRom;
  uint32_t rate_ = 38400;
  std::vector<Fault> faults_;
  std::vector<uint8_t> requests_;
  std::multimap<uint8_t, std::vector<uint8_t>> payloads_;
  std::vector<int> hostAnswers_;
  std::vector<uint8_t> bootStage_;
  std::vector<uint8_t> loader_;
  int garbled_ = 0;
  int naks_ = 0;
};

}  // namespace platform::devices
