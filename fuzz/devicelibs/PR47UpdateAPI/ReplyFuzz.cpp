// The chip's replies as the updater receives them: the first byte picks an operation, the
// rest is what the line delivers (acknowledgements and reply frames).
#include <cstdint>

#include "devicelibs/PR47UpdateAPI/ChipMessages.h"
#include "devicelibs/PR47UpdateAPI/ScriptedChannel.h"

// Queues everything after the first byte as the line's incoming data before any request is made,
// then runs the one operation that byte selects over the link. Results are ignored, so a refused
// exchange is as good an outcome as a completed one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  pr47_test::ScriptedChannel channel;
  // A one-byte input leaves this queue empty, so the operation runs with no reply at all.
  channel.Queue(pr47_test::Bytes(data + 1, data + size));
  pr47::FrameLink link(&channel);
  pr47::ChipMessages chip(link);
  uint8_t buffer[2048] = {};
  pr47::FlashDescription description;
  uint32_t a = 0, b = 0;
  uint16_t c = 0;
  uint8_t d = 0;
  char text[64];
  // The modulus must equal the number of cases: with 12, a first byte of 13 picks case 1.
  switch (data[0] % 12) {
    case 0: {
      size_t length = 0;
      link.Receive(&length);
      break;
    }
    case 1:
      chip.OpenFlash(0, 0, &description);
      break;
    case 2:
      chip.CheckBlank(0, 100);
      break;
    case 3:
      chip.GetSectorSetInfo(1, &a, &b);
      break;
    case 4:
      chip.ComputeFlashCrc(0, 100, 0xFFFF, &c);
      break;
    case 5:
      chip.ReadFlash(0, buffer, 1500);
      break;
    case 6:
      chip.RequestText(text, sizeof text);
      break;
    case 7:
      chip.WriteFlash(0, buffer, sizeof buffer);
      break;
    case 8:
      chip.SendBootStage(buffer, 100);
      break;
    case 9:
      // The second request reads whatever the first left in the queue.
      chip.RequestChipKind(&d);
      chip.RequestClockRegister(&c);
      break;
    case 10:
      chip.UploadFlashLoader(buffer, sizeof buffer);
      break;
    case 11:
      chip.OpenFlashWithDescription(0, 0, description);
      break;
  }
  return 0;
}
