// The requests the updater exchanges with the GPS chip's boot stage and flash loader, and
// the flash operations built on them. A request is one frame whose payload starts with
// its id; the reply's payload starts with the id plus one and its fields must fill it
// exactly. Every field travels big-endian through the field codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "devicelibs/PR47UpdateAPI/FieldCodec.h"
#include "devicelibs/PR47UpdateAPI/Framing.h"

namespace pr47 {

// Result of the flash operations when an exchange fails (wrong id, bad length, time-out).
constexpr int kExchangeFailed = 104;
constexpr size_t kFlashNameSize = 64;
constexpr size_t kMaxSectorGroups = 15;
// Write, read and loader requests carry at most this many data bytes.
constexpr uint32_t kMaxDataPiece = 1024;

struct SectorGroup {
  uint32_t first = 0;
  uint32_t second = 0;
};

// What the flash loader says about its flash; passed along, only the size is used.
struct FlashDescription {
  char name1[kFlashNameSize] = {};
  char name2[kFlashNameSize] = {};
  uint16_t h1 = 0;
  uint16_t h2 = 0;
  uint32_t flashSize = 0;
  uint8_t groupCount = 0;
  SectorGroup groups[kMaxSectorGroups] = {};
  int8_t e1 = 0;
  uint16_t e2 = 0;
};

class ChipMessages {
 public:
  explicit ChipMessages(FrameLink& link) : link_(link) {}

  // Boot ROM: uploads the boot stage; the answer must be '%' and the stage's checksum.
  bool SendBootStage(const uint8_t* stage, uint32_t length);

  // Single exchanges: true when the reply came back whole and well formed.
  bool SendBaudChange(uint32_t rate, uint16_t divisor);                         // 0
  bool SendLoaderChunk(uint32_t offset, const uint8_t* data, uint32_t length);  // 2
  bool SendLoaderEnd();                                                         // 4
  bool RequestFlashDescription(uint32_t a, uint32_t b, FlashDescription* description,
                               uint32_t* w1);                                       // 6
  bool SendWrite(uint32_t offset, const uint8_t* data, uint32_t length);            // 8
  bool RequestRead(uint32_t offset, uint8_t* data, uint32_t length);                // 10
  bool SendEraseSectorSet(uint32_t start, uint32_t size);                           // 12
  bool SendFinish();                                                                // 14
  bool Request16(uint32_t* value);                                                  // 16
  bool Request18(uint32_t* value);                                                  // 18
  bool RequestSectorSet(uint32_t index, uint32_t* start, uint32_t* size);           // 20
  bool SendWriteSecondForm(uint32_t offset, const uint8_t* data, uint32_t length);  // 22
  bool RequestBlankCheck(uint32_t start, uint32_t length);                          // 24
  bool SendFlashParameter(uint32_t value);                                          // 26
  bool RequestText(char* text, size_t capacity);                                    // 28
  bool RequestCrc(uint32_t start, uint32_t length, uint16_t seed, uint16_t* crc);   // 30
  bool SendFlashDescription(uint32_t a, uint32_t b, const FlashDescription& description,
                            uint32_t* w1);  // 32
  bool SendEndOfSession();                  // 34
  bool SendBootSetting(uint8_t value);      // 38
  // Request 40 or 42: the word 0x0500, the count byte and the eight block bytes.
  bool SendClockSetup(uint8_t request, uint8_t count, const uint8_t block[8]);
  bool RequestChipKind(uint8_t* kind);           // 44
  bool RequestChipVariant(uint8_t* variant);     // 46
  bool RequestClockRegister(uint16_t* r);        // 48
  bool RequestSecondClockRegister(uint16_t* s);  // 50
  bool Request52();                              // 52

  // Uploads the flash loader in pieces, then ends the upload.
  bool UploadFlashLoader(const uint8_t* loader, uint32_t length);

  // Flash operations: the reply's status (0 success) or kExchangeFailed.
  int OpenFlash(uint32_t a, uint32_t b, FlashDescription* description);
  int OpenFlashWithDescription(uint32_t a, uint32_t b, const FlashDescription& description);
  int CheckBlank(uint32_t start, uint32_t length);
  int GetSectorSetInfo(uint32_t index, uint32_t* start, uint32_t* size);
  int EraseSectorSet(uint32_t start, uint32_t size);
  int WriteFlash(uint32_t offset, const uint8_t* data, uint32_t length);
  int WriteFlashSecondForm(uint32_t offset, const uint8_t* data, uint32_t length);
  int ReadFlash(uint32_t offset, uint8_t* data, uint32_t length);
  int ComputeFlashCrc(uint32_t start, uint32_t length, uint16_t seed, uint16_t* crc);
  int FinishFlash();

  uint32_t LastStatus() const { return lastStatus_; }

 private:
  template <class Build, class Parse>
  bool Exchange(uint8_t request, Build build, Parse parse);
  // A request whose fields are 32-bit words.
  template <class Parse>
  bool ExchangeWords(uint8_t request, std::initializer_list<uint32_t> words, Parse parse);
  bool SendWriteRequest(uint8_t request, uint32_t offset, const uint8_t* data, uint32_t length);
  // A reply that carries only the status word.
  auto StatusOnly() {
    return [this](FieldReader& in) { return in.GetU32(&lastStatus_); };
  }
  template <class Piece>
  int InPieces(uint32_t offset, uint32_t length, Piece piece);
  int StatusOf(bool exchanged) const { return exchanged ? static_cast<int>(lastStatus_) : kExchangeFailed; }

  FrameLink& link_;
  uint32_t lastStatus_ = 0;
};

}  // namespace pr47
