// Base of the simulated stream drivers. A driver is registered under its name ("BAK1:");
// every CreateFileW of the name opens a handle on the one driver. The driver records every
// open and request, lets a script fail an open or a request, cut an answer short or give a
// fixed answer, and otherwise answers from its hardware model (the subclass).
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/Files.h"
#include "platform/win32/Win32Types.h"

namespace platform::devices {

struct DriverRequest {
  DWORD code;
  std::vector<uint8_t> input;
  DWORD outputSize;
  std::vector<uint8_t> outputSent;  // the output buffer as handed over: setters carry their value here
  std::vector<uint8_t> output;      // the output buffer after the request
  DWORD returned;
  bool ok;
  uint32_t timeMs;  // the shared clock when the request came
};

struct DriverOpen {
  DWORD access;
  DWORD share;
  DWORD creation;
  bool ok;
};

// Matches every request code in a script step.
constexpr DWORD kAnyCode = 0xFFFFFFFFu;
// A script step that stays until ClearScript.
constexpr int kAlways = -1;

class SimulatedDriver : public std::enable_shared_from_this<SimulatedDriver> {
 public:
  explicit SimulatedDriver(std::u16string name) : name_(std::move(name)) {}
  virtual ~SimulatedDriver() = default;
  SimulatedDriver(const SimulatedDriver&) = delete;
  SimulatedDriver& operator=(const SimulatedDriver&) = delete;

  const std::u16string& name() const { return name_; }

  // Script. Each step applies `times` times (kAlways: until cleared); the earliest step
  // that matches a request wins.
  void FailOpen(int times = kAlways, DWORD error = ERROR_FILE_NOT_FOUND);
  void FailRequest(DWORD code, int times = kAlways, DWORD error = ERROR_GEN_FAILURE);
  // The model answers, but only the first `bytes` bytes reach the caller.
  void ReturnShort(DWORD code, DWORD bytes, int times = kAlways);
  // A fixed answer instead of the model's: the bytes (cut to the output size) and success.
  void Answer(DWORD code, std::vector<uint8_t> bytes, int times = kAlways);
  void ClearScript();

  // Log, oldest first; it keeps the latest platform::kRecordLimit entries.
  std::vector<DriverRequest> Requests() const;
  std::vector<DriverRequest> RequestsWith(DWORD code) const;
  std::vector<DriverOpen> Opens() const;
  int OpenHandles() const;
  void ClearLog();

  // Whether the driver's start request came after its last stop request.
  bool Running() const;

  // Registers the name with the platform's driver table, and removes it again.
  void Register();
  void Unregister();

  // What a handle on the driver calls.
  BOOL Request(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned);

 protected:
  // The hardware model for a request the script leaves alone; called with lock_ held.
  // Answers false with the last error set when the request fails.
  virtual bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
                      DWORD* returned) = 0;

  static uint32_t GetU32(const uint8_t* p);
  static void PutU32(uint8_t* p, uint32_t v);
  static void PutFloat(uint8_t* p, float v);
  static void PutDouble(uint8_t* p, double v);
  // Fails the request unless the buffer holds at least `size` bytes.
  static bool Needs(const uint8_t* buffer, DWORD have, DWORD size);
  static bool Unsupported();
  // Takes the driver's start or stop request; false for any other code.
  bool StartOrStop(DWORD code, DWORD start, DWORD stop);

  mutable std::mutex lock_;
  bool running_ = false;

 private:
  struct Step {
    enum Kind { kFailOpen, kFail, kShort, kAnswer } kind;
    DWORD code;
    int times;
    DWORD error;
    DWORD bytes;
    std::vector<uint8_t> answer;
  };

  class DriverHandle;
  std::shared_ptr<FileObject> Open(DWORD access, DWORD share, DWORD creation);
  void Closed();
  // Takes one use of the first matching step into `taken`; false when none matches.
  bool TakeStep(bool open, DWORD code, Step* taken);
  void Log(DriverRequest request);

  std::u16string name_;
  std::vector<Step> script_;
  std::deque<DriverRequest> requests_;
  std::deque<DriverOpen> opens_;
  int openHandles_ = 0;
};

}  // namespace platform::devices
