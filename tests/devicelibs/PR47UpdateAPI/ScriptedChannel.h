// An in-memory stand-in for the chip's end of the line: reads take bytes queued by the
// test (fewer when the queue runs dry, as a time-out would), writes are recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "devicelibs/PR47UpdateAPI/Framing.h"

namespace pr47_test {

using Bytes = std::vector<uint8_t>;

// A whole frame for a payload, built independently of the library's framing.
inline Bytes FrameOf(const Bytes& payload) {
  Bytes frame;
  frame.reserve(payload.size() + 3);
  frame.push_back(static_cast<uint8_t>(payload.size() >> 8));
  frame.push_back(static_cast<uint8_t>(payload.size()));
  for (uint8_t b : payload) frame.push_back(b);
  unsigned sum = 0;
  for (uint8_t b : frame) sum += b;
  frame.push_back(static_cast<uint8_t>(-sum));
  return frame;
}

class ScriptedChannel : public pr47::ByteChannel {
 public:
  void Queue(const Bytes& bytes) { input.insert(input.end(), bytes.begin(), bytes.end()); }
  // The chip's side of one exchange: it accepts the request and answers with `reply`.
  void QueueReply(const Bytes& reply) {
    Queue({pr47::kAck});
    Queue(FrameOf(reply));
  }

  bool Read(uint8_t* data, uint32_t count, uint32_t* moved) override {
    *moved = std::min<uint32_t>(count, static_cast<uint32_t>(input.size()));
    std::copy_n(input.begin(), *moved, data);
    input.erase(input.begin(), input.begin() + *moved);
    return true;
  }

  bool Write(const uint8_t* data, uint32_t count, uint32_t* moved) override {
    written.insert(written.end(), data, data + count);
    *moved = count;
    return true;
  }

  std::deque<uint8_t> input;
  Bytes written;
};

}  // namespace pr47_test
