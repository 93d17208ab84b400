/*
 * Runs opens and requests on a simulated driver through common steps: look for a script step,
 * otherwise let the subclass model answer, and log the outcome. Register puts an opener in the
 * platform's table; each successful open yields a handle that forwards to Request and reports its
 * end through Closed. One mutex guards script, log, handle count and model state. It is held while
 * Handle runs, so a model must not call the locking accessors from there. Instances must be owned
 * by a shared_ptr, because Register and Open call shared_from_this.
 */
#include "platform/devices/SimulatedDriver.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/Kernel.h"
#include "platform/win32/System.h"

namespace platform::devices {

// Owns a share of the driver, so an open handle keeps working after the driver is unregistered or
// its set replaced. The destructor takes lock_ through Closed, so the last reference must not be
// dropped while lock_ is held.
class SimulatedDriver::DriverHandle : public FileObject {
 public:
  explicit DriverHandle(std::shared_ptr<SimulatedDriver> driver) : driver_(std::move(driver)) {}
  ~DriverHandle() override { driver_->Closed(); }

  BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                 DWORD* returned) override {
    return driver_->Request(code, in, inSize, out, outSize, returned);
  }

 private:
  std::shared_ptr<SimulatedDriver> driver_;
};

namespace {

std::vector<uint8_t> BytesOf(const void* data, DWORD size) {
  if (!data) return {};
  auto p = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(p, p + size);
}

template <class T>
void Keep(std::deque<T>& log, T entry) {
  log.push_back(std::move(entry));
  if (log.size() > kRecordLimit) log.pop_front();
}

}  // namespace

void SimulatedDriver::FailOpen(int times, DWORD error) {
  std::lock_guard<std::mutex> lock(lock_);
  script_.push_back({Step::kFailOpen, kAnyCode, times, error, 0, {}});
}

void SimulatedDriver::FailRequest(DWORD code, int times, DWORD error) {
  std::lock_guard<std::mutex> lock(lock_);
  script_.push_back({Step::kFail, code, times, error, 0, {}});
}

void SimulatedDriver::ReturnShort(DWORD code, DWORD bytes, int times) {
  std::lock_guard<std::mutex> lock(lock_);
  script_.push_back({Step::kShort, code, times, 0, bytes, {}});
}

void SimulatedDriver::Answer(DWORD code, std::vector<uint8_t> bytes, int times) {
  std::lock_guard<std::mutex> lock(lock_);
  script_.push_back({Step::kAnswer, code, times, 0, 0, std::move(bytes)});
}

void SimulatedDriver::ClearScript() {
  std::lock_guard<std::mutex> lock(lock_);
  script_.clear();
}

std::vector<DriverRequest> SimulatedDriver::Requests() const {
  std::lock_guard<std::mutex> lock(lock_);
  return {requests_.begin(), requests_.end()};
}

std::vector<DriverRequest> SimulatedDriver::RequestsWith(DWORD code) const {
  std::vector<DriverRequest> matching;
  // Requests() locks and returns a copy, so no lock is taken here; holding the non-recursive mutex
  // across that call would deadlock.
  for (auto& request : Requests())
    if (request.code == code) matching.push_back(request);
  return matching;
}

std::vector<DriverOpen> SimulatedDriver::Opens() const {
  std::lock_guard<std::mutex> lock(lock_);
  return {opens_.begin(), opens_.end()};
}

int SimulatedDriver::OpenHandles() const {
  std::lock_guard<std::mutex> lock(lock_);
  return openHandles_;
}

bool SimulatedDriver::Running() const {
  std::lock_guard<std::mutex> lock(lock_);
  return running_;
}

void SimulatedDriver::ClearLog() {
  std::lock_guard<std::mutex> lock(lock_);
  requests_.clear();
  opens_.clear();
}

void SimulatedDriver::Register() {
  // A weak pointer keeps the table from prolonging the driver's life; an open after its
  // destruction yields null.
  std::weak_ptr<SimulatedDriver> self = shared_from_this();
  RegisterStreamDevice(name_,
                       [self](DWORD access, DWORD share, DWORD creation) -> std::shared_ptr<FileObject> {
                         auto driver = self.lock();
                         return driver ? driver->Open(access, share, creation) : nullptr;
                       });
}

void SimulatedDriver::Unregister() {
  UnregisterStreamDevice(name_);
}

std::shared_ptr<FileObject> SimulatedDriver::Open(DWORD access, DWORD share, DWORD creation) {
  std::lock_guard<std::mutex> lock(lock_);
  Step step;
  bool fail = TakeStep(true, kAnyCode, &step);
  // Refused opens are logged too, with ok false, but do not raise the handle count.
  Keep(opens_, DriverOpen{access, share, creation, !fail});
  if (fail) {
    SetLastError(step.error);
    return nullptr;
  }
  ++openHandles_;
  return std::make_shared<DriverHandle>(shared_from_this());
}

void SimulatedDriver::Closed() {
  std::lock_guard<std::mutex> lock(lock_);
  --openHandles_;
}

bool SimulatedDriver::TakeStep(bool open, DWORD code, Step* taken) {
  for (auto it = script_.begin(); it != script_.end(); ++it) {
    if (open != (it->kind == Step::kFailOpen)) continue;
    if (!open && it->code != kAnyCode && it->code != code) continue;
    *taken = *it;
    // The step is copied out first because erase destroys it. A count of 2 drops to 1, then to 0
    // and is erased, so the third matching call passes on to later steps or the model; kAlways is
    // negative and does not count down.
    if (it->times > 0 && --it->times == 0) script_.erase(it);
    return true;
  }
  return false;
}

BOOL SimulatedDriver::Request(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                              DWORD* returned) {
  std::lock_guard<std::mutex> lock(lock_);
  // The output buffer is copied before the model can overwrite it, since a short answer restores
  // bytes from this copy.
  DriverRequest record{code,  BytesOf(in, inSize), outSize, BytesOf(out, outSize), {}, 0,
                       false, GetTickCount()};
  auto* output = static_cast<uint8_t*>(out);
  DWORD done = 0;
  Step step;
  bool scripted = TakeStep(false, code, &step);
  if (scripted && step.kind == Step::kFail) {
    SetLastError(step.error);
  } else if (scripted && step.kind == Step::kAnswer) {
    // A scripted answer bypasses the model: 8 bytes for a 4-byte buffer return 4 and succeed; a
    // null buffer returns 0 and also succeeds.
    done = output ? std::min<DWORD>(outSize, static_cast<DWORD>(step.answer.size())) : 0;
    if (done) std::memcpy(output, step.answer.data(), done);
    record.ok = true;
  } else {
    record.ok = Handle(code, static_cast<const uint8_t*>(in), inSize, output, outSize, &done);
    // The model has already run in full, so its state changes stand. With 424 bytes written and a
    // limit of 100, bytes 100 to 423 get their old contents back and 100 is reported.
    if (scripted && step.kind == Step::kShort && done > step.bytes) {
      // Only the first bytes arrive: the rest of the buffer stays as the caller left it.
      std::copy(record.outputSent.begin() + step.bytes, record.outputSent.begin() + done,
                output + step.bytes);
      done = step.bytes;
    }
  }
  if (returned) *returned = done;
  record.returned = done;
  record.output = BytesOf(out, outSize);
  BOOL ok = record.ok ? TRUE : FALSE;
  Keep(requests_, std::move(record));
  return ok;
}

uint32_t SimulatedDriver::GetU32(const uint8_t* p) {
  // memcpy works at any alignment of p; the byte order is the host's.
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void SimulatedDriver::PutU32(uint8_t* p, uint32_t v) {
  std::memcpy(p, &v, 4);
}
void SimulatedDriver::PutFloat(uint8_t* p, float v) {
  std::memcpy(p, &v, 4);
}
void SimulatedDriver::PutDouble(uint8_t* p, double v) {
  std::memcpy(p, &v, 8);
}

bool SimulatedDriver::Needs(const uint8_t* buffer, DWORD have, DWORD size) {
  if (buffer && have >= size) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

bool SimulatedDriver::StartOrStop(DWORD code, DWORD start, DWORD stop) {
  // Sets no error for other codes, which leaves the subclass free to handle them.
  if (code != start && code != stop) return false;
  running_ = code == start;
  return true;
}

bool SimulatedDriver::Unsupported() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

}  // namespace platform::devices
