// The chip's replies to every request the updater sends, as the line delivers them: the
// first byte picks a request (or the clock set-up a session runs for the chip it finds),
// the rest is what comes back. Replies that are short, long, of another request or broken
// must end in a refused exchange, never outside a buffer.
#include <cstddef>
#include <cstdint>

#include "devicelibs/PR47UpdateAPI/ChipMessages.h"
#include "devicelibs/PR47UpdateAPI/ClockSetup.h"
#include "devicelibs/PR47UpdateAPI/ScriptedChannel.h"

namespace {

// What a session does once the boot stage is in: the chip's kind, its variant and clock
// registers, the clock blocks for the crystal they name, and the move to the working rate.
void ClockSetUp(pr47::ChipMessages& chip, uint32_t rate) {
  uint8_t kind = 0, variant = 0;
  uint16_t r = 0, s = 0;
  if (!chip.RequestChipKind(&kind)) return;
  if (kind == '#') {
    chip.SendBootSetting(0);
  } else if (chip.RequestChipVariant(&variant) && chip.RequestClockRegister(&r)) {
    uint32_t crystal = kind == '&'                           ? pr47::CrystalForAmpersandChip(r)
                       : kind == '5'                         ? pr47::CrystalForFiveChip(r)
                       : chip.RequestSecondClockRegister(&s) ? pr47::CrystalForZeroChip(variant, r, s)
                                                             : 0;
    uint8_t block[8];
    if (pr47::ClockBlockA(crystal, kind == '&', block)) chip.SendClockSetup(kind == '&' ? 40 : 42, 8, block);
    if (pr47::ClockBlockB(crystal, block)) chip.SendClockSetup(42, 7, block);
  }
  chip.SendBaudChange(rate, pr47::BaudDivisor(kind, rate));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  pr47_test::ScriptedChannel channel;
  channel.Queue(pr47_test::Bytes(data + 2, data + size));
  pr47::FrameLink link(&channel);
  pr47::ChipMessages chip(link);
  uint8_t buffer[2048] = {};
  pr47::FlashDescription description;
  uint32_t a = 0, b = 0, w = 0;
  uint16_t c = 0;
  uint8_t d = 0;
  char text[64];
  const uint32_t length = 1 + data[1] * 8u;  // up to past one data piece
  switch (data[0] % 26) {
    case 0:
      ClockSetUp(chip, data[1] % 2 ? 115200 : 57600);
      break;
    case 1:
      chip.SendBaudChange(115200, c);
      break;
    case 2:
      chip.SendLoaderChunk(0, buffer, length);
      break;
    case 3:
      chip.SendLoaderEnd();
      break;
    case 4:
      chip.RequestFlashDescription(0, 0, &description, &w);
      break;
    case 5:
      chip.SendWrite(0, buffer, length);
      break;
    case 6:
      chip.RequestRead(0, buffer, length);
      break;
    case 7:
      chip.EraseSectorSet(0x10000, 0x10000);
      break;
    case 8:
      chip.FinishFlash();
      break;
    case 9:
      chip.Request16(&a);
      chip.Request18(&b);
      break;
    case 10:
      chip.GetSectorSetInfo(data[1], &a, &b);
      break;
    case 11:
      chip.WriteFlashSecondForm(0, buffer, length);
      break;
    case 12:
      chip.CheckBlank(0, length);
      break;
    case 13:
      chip.SendFlashParameter(w);
      break;
    case 14:
      chip.RequestText(text, sizeof text);
      break;
    case 15:
      chip.ComputeFlashCrc(0, length, 0xFFFF, &c);
      break;
    case 16:
      chip.OpenFlashWithDescription(0, 0, description);
      break;
    case 17:
      chip.SendEndOfSession();
      break;
    case 18:
      chip.SendBootSetting(data[1]);
      break;
    case 19:
      chip.SendClockSetup(data[1] % 2 ? 40 : 42, 8, buffer);
      break;
    case 20:
      chip.RequestChipKind(&d);
      chip.RequestChipVariant(&d);
      break;
    case 21:
      chip.RequestClockRegister(&c);
      chip.RequestSecondClockRegister(&c);
      break;
    case 22:
      chip.Request52();
      break;
    case 23:
      chip.UploadFlashLoader(buffer, length);
      break;
    case 24:
      chip.OpenFlash(0, 0, &description);
      break;
    case 25:
      chip.ReadFlash(0, buffer, sizeof buffer);
      chip.WriteFlash(0, buffer, length);
      break;
  }
  return 0;
}
