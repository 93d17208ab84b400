/*
 * Brings the chip from its boot ROM to a running flash loader, and ends that session again.
 * StartSession runs its steps in a fixed order, and the first failure ends it with a result code.
 * The chip kind, read early, selects both the clock setup and the baud divisor. The crystal
 * frequency, preset or looked up from chip registers, outlives EndSession and spares the next
 * session the lookup.
 */
#include "devicelibs/PR47UpdateAPI/ChipSession.h"

#include "devicelibs/PR47UpdateAPI/ChipPayloads.h"
#include "devicelibs/PR47UpdateAPI/ClockSetup.h"

namespace pr47 {

int ChipSession::StartSession(const char* portName, uint32_t workingRate) {
  if (open_) return kSessionAlreadyOpen;
  if (!port_.Open(portName, kBootBaud)) return kSessionPortFailed;
  if (!messages_.SendBootStage(BootStage(), kBootStageSize)) return kSessionUploadFailed;
  if (!messages_.RequestChipKind(&kind_)) return kSessionExchangeFailed;
  if (int result = SetUpClock(); result != kSessionOk) return result;
  // The chip's reply is received at the old rate, so the port may follow only afterwards;
  // switching it first would lose that reply.
  if (!messages_.SendBaudChange(workingRate, BaudDivisor(kind_, workingRate)) || !port_.SetBaud(workingRate))
    return kSessionPortFailed;
  if (!messages_.UploadFlashLoader(FlashLoader(), kFlashLoaderSize)) return kSessionUploadFailed;
  open_ = true;
  return kSessionOk;
}

int ChipSession::EndSession() {
  if (!open_) return kSessionNotOpen;
  // The result is ignored so that the port is closed even when the chip no longer answers.
  messages_.SendEndOfSession();
  port_.Close();
  open_ = false;
  return kSessionOk;
}

int ChipSession::Preset(int parameter, uint32_t value) {
  switch (parameter) {
    case 0:
      // A nonzero value skips the register lookup in the next clock setup; 0 brings it back.
      crystal_ = value;
      return kSessionOk;
    case 1:
      presetWord_ = value;
      return kSessionOk;
    default:
      return kSessionUnknownParameter;
  }
}

int ChipSession::SetUpClock() {
  switch (kind_) {
    case '#':
      return messages_.SendBootSetting(0) ? kSessionOk : kSessionExchangeFailed;
    case '&':
      return SetUpVariant1Chip(CrystalForAmpersandChip, 40);
    case '0':
      return SetUpZeroChip();
    case '5':
      return SetUpVariant1Chip(CrystalForFiveChip, 42);
    default:
      // Other kinds get no clock request at all.
      return kSessionOk;
  }
}

// '&' and '5' chips: block A is built for their variant 1, and no other variant can be set
// up, whether or not the crystal is already known.
int ChipSession::SetUpVariant1Chip(uint32_t (*crystalFor)(uint16_t), uint8_t request) {
  if (!messages_.RequestChipVariant(&variant_)) return kSessionExchangeFailed;
  if (crystal_ == 0) {
    uint16_t r = 0;
    if (!messages_.RequestClockRegister(&r)) return kSessionExchangeFailed;
    if (variant_ != 1) return kSessionUnsupportedChip;
    crystal_ = crystalFor(r);
    if (crystal_ == 0) return kSessionUnsupportedChip;
  } else if (variant_ != 1) {
    return kSessionUnsupportedChip;
  }
  uint8_t block[8];
  // The request id also picks ClockBlockA's second argument: true for 40 ('&' chips), false for 42
  // ('5' chips).
  if (!ClockBlockA(crystal_, request == 40, block) || !messages_.SendClockSetup(request, 8, block))
    return kSessionExchangeFailed;
  return kSessionOk;
}

int ChipSession::SetUpZeroChip() {
  if (!messages_.RequestChipVariant(&variant_)) return kSessionExchangeFailed;
  if (crystal_ == 0) {
    uint16_t r = 0, s = 0;
    if (!messages_.RequestClockRegister(&r) || !messages_.RequestSecondClockRegister(&s))
      return kSessionExchangeFailed;
    crystal_ = CrystalForZeroChip(variant_, r, s);
    // An unknown crystal ends the setup here only for variant 0; for other variants ClockBlockA
    // receives the 0 and its result decides.
    if (crystal_ == 0 && variant_ == 0) return kSessionUnsupportedChip;
  }
  uint8_t block[8];
  const bool blockA = variant_ != 0;
  // The count byte of block B says 7 although eight bytes follow: the chip expects it so.
  const bool built = blockA ? ClockBlockA(crystal_, false, block) : ClockBlockB(crystal_, block);
  if (!built || !messages_.SendClockSetup(42, blockA ? 8 : 7, block)) return kSessionExchangeFailed;
  return kSessionOk;
}

}  // namespace pr47
