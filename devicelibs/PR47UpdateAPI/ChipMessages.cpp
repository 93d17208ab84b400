/*
 * Turns each chip request into a frame, checks the reply, and builds the flash operations from
 * these exchanges. Apart from the boot stage, requests run through Exchange: a build callback
 * writes the fields, the frame is sent, and a parse callback reads the answer. Where a reply has a
 * status word, it lands in lastStatus_, so true means a well-formed reply, not success on the
 * chip. The payload buffer and lastStatus_ are shared, so one exchange must finish before the next
 * begins.
 */
#include "devicelibs/PR47UpdateAPI/ChipMessages.h"

#include <algorithm>

#include "devicelibs/PR47UpdateAPI/FieldCodec.h"

namespace pr47 {

namespace {

// For replies that carry only the id: nothing is read here, so Exchange's AtEnd check rejects any
// extra byte.
bool NoFields(FieldReader&) {
  return true;
}

bool PutDescription(FieldWriter& out, const FlashDescription& d) {
  // Checked first because the loop below indexes groups up to this count; false makes Exchange
  // give up before sending.
  if (d.groupCount > kMaxSectorGroups) return false;
  out.PutString(d.name1);
  out.PutString(d.name2);
  out.PutU16(d.h1);
  out.PutU16(d.h2);
  out.PutU32(d.flashSize);
  out.PutU8(d.groupCount);
  for (uint8_t i = 0; i < d.groupCount; ++i) {
    out.PutU32(d.groups[i].first);
    out.PutU32(d.groups[i].second);
  }
  // The signed value travels as its bit pattern, so -1 goes out as 0xFF.
  out.PutU8(static_cast<uint8_t>(d.e1));
  out.PutU16(d.e2);
  return true;
}

// The loader's description fields, bounded by the description's own buffers: a longer
// name or more sector groups than there is room for rejects the reply.
bool GetDescription(FieldReader& in, FlashDescription* d) {
  // Filled locally first, so a reply that breaks off halfway leaves the caller's description as it
  // was.
  FlashDescription read;
  if (!in.GetString(read.name1, sizeof read.name1) || !in.GetString(read.name2, sizeof read.name2) ||
      !in.GetU16(&read.h1) || !in.GetU16(&read.h2) || !in.GetU32(&read.flashSize) ||
      !in.GetU8(&read.groupCount) || read.groupCount > kMaxSectorGroups)
    return false;
  for (uint8_t i = 0; i < read.groupCount; ++i)
    if (!in.GetU32(&read.groups[i].first) || !in.GetU32(&read.groups[i].second)) return false;
  if (!in.GetS8(&read.e1) || !in.GetU16(&read.e2)) return false;
  *d = read;
  return true;
}

}  // namespace

// The request is built in link_.Payload() and the reply is read from there too, so parse must not
// expect request bytes to remain. Request 6 accepts only a reply that starts with 7. Outputs and
// lastStatus_ may already have changed when this returns false, since the AtEnd check runs after
// parse.
template <class Build, class Parse>
bool ChipMessages::Exchange(uint8_t request, Build build, Parse parse) {
  FieldWriter out(link_.Payload(), kMaxSendPayload);
  out.PutU8(request);
  // build can refuse its input and Ok() reports on the writer; either stops the request before
  // anything is sent.
  if (!build(out) || !out.Ok() || !link_.Send(out.Size())) return false;
  size_t length = 0;
  if (!link_.Receive(&length)) return false;
  FieldReader in(link_.Payload(), length);
  uint8_t reply = 0;
  if (!in.GetU8(&reply) || reply != static_cast<uint8_t>(request + 1)) return false;
  return parse(in) && in.AtEnd();
}

// Writes the words in list order, four bytes each: request 20 with its one index makes a payload
// of 1 + 4 = 5 bytes.
template <class Parse>
bool ChipMessages::ExchangeWords(uint8_t request, std::initializer_list<uint32_t> words, Parse parse) {
  return Exchange(
      request,
      [&](FieldWriter& out) {
        for (uint32_t word : words) out.PutU32(word);
        return true;
      },
      parse);
}

// Stays outside Exchange because the boot ROM's answer is not the id plus one. With a stage of
// kBootStageSize the payload is 3 + 4 + 1484 + 4 = 1495 bytes, the last four being a zero word.
bool ChipMessages::SendBootStage(const uint8_t* stage, uint32_t length) {
  FieldWriter out(link_.Payload(), kMaxSendPayload);
  out.PutU8('$');
  out.PutU8('S');
  out.PutU8(0);
  out.PutU32(length);
  out.PutBytes(stage, length);
  out.PutU32(0);
  size_t replyLength = 0;
  if (!out.Ok() || !link_.Send(out.Size()) || !link_.Receive(&replyLength)) return false;
  return replyLength == 2 && link_.Payload()[0] == '%' && link_.Payload()[1] == Checksum(stage, length);
}

bool ChipMessages::SendBaudChange(uint32_t rate, uint16_t divisor) {
  return Exchange(
      0,
      [&](FieldWriter& out) {
        out.PutU32(rate);
        out.PutU16(divisor);
        return true;
      },
      NoFields);
}

// A piece over 1024 bytes is refused before anything is sent. The reply has no status, so
// lastStatus_ keeps its earlier value.
bool ChipMessages::SendLoaderChunk(uint32_t offset, const uint8_t* data, uint32_t length) {
  return length <= kMaxDataPiece && Exchange(
                                        2,
                                        [&](FieldWriter& out) {
                                          out.PutU32(offset);
                                          out.PutBytes(data, length);
                                          return true;
                                        },
                                        NoFields);
}

bool ChipMessages::SendLoaderEnd() {
  return ExchangeWords(4, {0}, NoFields);
}

bool ChipMessages::RequestFlashDescription(uint32_t a, uint32_t b, FlashDescription* description,
                                           uint32_t* w1) {
  return ExchangeWords(6, {a, b, 0, 0}, [&](FieldReader& in) {
    // Read only to step past it, as the description follows it in the reply.
    uint32_t w2 = 0;
    return in.GetU32(&lastStatus_) && in.GetU32(w1) && in.GetU32(&w2) && GetDescription(in, description);
  });
}

// Shared by requests 8 and 22, which differ here only in their id. It does not split the data;
// InPieces does that for its callers.
bool ChipMessages::SendWriteRequest(uint8_t request, uint32_t offset, const uint8_t* data, uint32_t length) {
  return Exchange(
      request,
      [&](FieldWriter& out) {
        out.PutU32(offset);
        out.PutU32(length);
        out.PutBytes(data, length);
        return true;
      },
      StatusOnly());
}

bool ChipMessages::SendWrite(uint32_t offset, const uint8_t* data, uint32_t length) {
  return SendWriteRequest(8, offset, data, length);
}

// The reply must hold exactly length bytes after the status: 1 + 4 + 1024 = 1029 for a full piece.
// A status without the data counts as a failed exchange.
bool ChipMessages::RequestRead(uint32_t offset, uint8_t* data, uint32_t length) {
  return ExchangeWords(10, {offset, length},
                       [&](FieldReader& in) { return in.GetU32(&lastStatus_) && in.GetBytes(data, length); });
}

bool ChipMessages::SendEraseSectorSet(uint32_t start, uint32_t size) {
  return ExchangeWords(12, {start, size}, StatusOnly());
}

bool ChipMessages::SendFinish() {
  return ExchangeWords(14, {}, StatusOnly());
}

bool ChipMessages::Request16(uint32_t* value) {
  return ExchangeWords(16, {}, [&](FieldReader& in) { return in.GetU32(&lastStatus_) && in.GetU32(value); });
}

bool ChipMessages::Request18(uint32_t* value) {
  return ExchangeWords(18, {}, [&](FieldReader& in) { return in.GetU32(&lastStatus_) && in.GetU32(value); });
}

bool ChipMessages::RequestSectorSet(uint32_t index, uint32_t* start, uint32_t* size) {
  return ExchangeWords(20, {index}, [&](FieldReader& in) {
    return in.GetU32(&lastStatus_) && in.GetU32(start) && in.GetU32(size);
  });
}

bool ChipMessages::SendWriteSecondForm(uint32_t offset, const uint8_t* data, uint32_t length) {
  return SendWriteRequest(22, offset, data, length);
}

bool ChipMessages::RequestBlankCheck(uint32_t start, uint32_t length) {
  return ExchangeWords(24, {start, length}, StatusOnly());
}

bool ChipMessages::SendFlashParameter(uint32_t value) {
  return ExchangeWords(26, {value}, StatusOnly());
}

bool ChipMessages::RequestText(char* text, size_t capacity) {
  return ExchangeWords(
      28, {}, [&](FieldReader& in) { return in.GetU32(&lastStatus_) && in.GetString(text, capacity); });
}

bool ChipMessages::RequestCrc(uint32_t start, uint32_t length, uint16_t seed, uint16_t* crc) {
  return Exchange(
      30,
      [&](FieldWriter& out) {
        out.PutU32(start);
        out.PutU32(length);
        out.PutU16(seed);
        return true;
      },
      [&](FieldReader& in) { return in.GetU32(&lastStatus_) && in.GetU16(crc); });
}

// The reverse of request 6: the description goes out, and the reply holds just the status and two
// words, the second of which is dropped.
bool ChipMessages::SendFlashDescription(uint32_t a, uint32_t b, const FlashDescription& description,
                                        uint32_t* w1) {
  return Exchange(
      32,
      [&](FieldWriter& out) {
        for (uint32_t word : {a, b, 0u, 0u}) out.PutU32(word);
        return PutDescription(out, description);
      },
      [&](FieldReader& in) {
        uint32_t w2 = 0;
        return in.GetU32(&lastStatus_) && in.GetU32(w1) && in.GetU32(&w2);
      });
}

bool ChipMessages::SendEndOfSession() {
  return ExchangeWords(34, {}, NoFields);
}

bool ChipMessages::SendBootSetting(uint8_t value) {
  return Exchange(
      38,
      [&](FieldWriter& out) {
        out.PutU8(value);
        return true;
      },
      NoFields);
}

// Eight block bytes are sent whatever count says, so block must always hold eight.
bool ChipMessages::SendClockSetup(uint8_t request, uint8_t count, const uint8_t block[8]) {
  return Exchange(
      request,
      [&](FieldWriter& out) {
        out.PutU16(0x0500);
        out.PutU8(count);
        out.PutBytes(block, 8);
        return true;
      },
      NoFields);
}

// This reply, like those to 46, 48 and 50, has no status word, so lastStatus_ says nothing about
// it.
bool ChipMessages::RequestChipKind(uint8_t* kind) {
  return ExchangeWords(44, {}, [&](FieldReader& in) { return in.GetU8(kind); });
}

bool ChipMessages::RequestChipVariant(uint8_t* variant) {
  return ExchangeWords(46, {}, [&](FieldReader& in) { return in.GetU8(variant); });
}

bool ChipMessages::RequestClockRegister(uint16_t* r) {
  return ExchangeWords(48, {}, [&](FieldReader& in) { return in.GetU16(r); });
}

bool ChipMessages::RequestSecondClockRegister(uint16_t* s) {
  return ExchangeWords(50, {}, [&](FieldReader& in) { return in.GetU16(s); });
}

bool ChipMessages::Request52() {
  return ExchangeWords(52, {}, StatusOnly());
}

bool ChipMessages::UploadFlashLoader(const uint8_t* loader, uint32_t length) {
  // The counter is 64 bits wide so that adding 1024 cannot wrap for lengths near the 32-bit limit.
  // A 14016-byte loader goes out as 13 full pieces and one of 704 bytes.
  for (uint64_t at = 0; at < length; at += kMaxDataPiece) {
    const auto offset = static_cast<uint32_t>(at);
    if (!SendLoaderChunk(offset, loader + offset, std::min(kMaxDataPiece, length - offset))) return false;
  }
  return SendLoaderEnd();
}

// Takes two exchanges: the description request, then the parameter w1 * 32, so w1 = 4 sends 128. A
// nonzero status from the first is returned at once and the parameter is not sent, though
// description is filled by then.
int ChipMessages::OpenFlash(uint32_t a, uint32_t b, FlashDescription* description) {
  uint32_t w1 = 0;
  if (!RequestFlashDescription(a, b, description, &w1)) return kExchangeFailed;
  if (lastStatus_ != 0) return static_cast<int>(lastStatus_);
  return StatusOf(SendFlashParameter(w1 * 32));
}

int ChipMessages::OpenFlashWithDescription(uint32_t a, uint32_t b, const FlashDescription& description) {
  uint32_t w1 = 0;
  if (!SendFlashDescription(a, b, description, &w1)) return kExchangeFailed;
  if (lastStatus_ != 0) return static_cast<int>(lastStatus_);
  return StatusOf(SendFlashParameter(w1 * 32));
}

// The request runs as StatusOf's argument, so lastStatus_ is already fresh when StatusOf reads it.
int ChipMessages::CheckBlank(uint32_t start, uint32_t length) {
  return StatusOf(RequestBlankCheck(start, length));
}

int ChipMessages::GetSectorSetInfo(uint32_t index, uint32_t* start, uint32_t* size) {
  return StatusOf(RequestSectorSet(index, start, size));
}

int ChipMessages::EraseSectorSet(uint32_t start, uint32_t size) {
  return StatusOf(SendEraseSectorSet(start, size));
}

// Hands piece the flash offset, the position in the caller's buffer and the size. Offset 4096 and
// length 2500 give (4096, 0, 1024), (5120, 1024, 1024) and (6144, 2048, 452). The first failure or
// nonzero status stops the loop with earlier pieces already done; length 0 returns 0 without an
// exchange.
template <class Piece>
int ChipMessages::InPieces(uint32_t offset, uint32_t length, Piece piece) {
  for (uint64_t at = 0; at < length; at += kMaxDataPiece) {
    const auto done = static_cast<uint32_t>(at);
    if (!piece(offset + done, done, std::min(kMaxDataPiece, length - done))) return kExchangeFailed;
    if (lastStatus_ != 0) return static_cast<int>(lastStatus_);
  }
  return 0;
}

int ChipMessages::WriteFlash(uint32_t offset, const uint8_t* data, uint32_t length) {
  return InPieces(offset, length,
                  [&](uint32_t at, uint32_t done, uint32_t n) { return SendWrite(at, data + done, n); });
}

int ChipMessages::WriteFlashSecondForm(uint32_t offset, const uint8_t* data, uint32_t length) {
  return InPieces(offset, length, [&](uint32_t at, uint32_t done, uint32_t n) {
    return SendWriteSecondForm(at, data + done, n);
  });
}

int ChipMessages::ReadFlash(uint32_t offset, uint8_t* data, uint32_t length) {
  return InPieces(offset, length,
                  [&](uint32_t at, uint32_t done, uint32_t n) { return RequestRead(at, data + done, n); });
}

// One exchange covers the whole range, since only the 16-bit result comes back.
int ChipMessages::ComputeFlashCrc(uint32_t start, uint32_t length, uint16_t seed, uint16_t* crc) {
  return StatusOf(RequestCrc(start, length, seed, crc));
}

int ChipMessages::FinishFlash() {
  return StatusOf(SendFinish());
}

}  // namespace pr47
