#include "uiengine/elements/CompiledStream.h"

#include <cstdint>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Saturate.h"
#include "uiengine/elements/LayoutScale.h"

namespace compiled {

void WriteScaled(TFicheroKDX& stream, int value) {
  stream << static_cast<int>(static_cast<float>(value) / CurrentLayoutScale());
}

int ReadScaled(TFicheroKDX& stream) {
  int value = 0;
  stream >> value;
  // Our compiler only writes values that fit; a damaged file saturates instead of
  // overflowing the conversion. The product stays a float, so good values read as before.
  return SaturatedInt(static_cast<float>(value) * CurrentLayoutScale());
}

DString ImageName(const DString& name) {
  DString stored = name;
  stored.Sustituye(".bmp", ".cbmp", false);
  return stored;
}

uint8_t ReadByte(TFicheroKDX& stream) {
  unsigned char value = 0;
  stream >> value;
  return value;
}

DString ReadText(TFicheroKDX& stream) {
  DString text;
  stream >> text;
  return text;
}

void Abandon(TFicheroKDX& stream) {
  int size = stream.FileSize();
  if (size >= 0) stream.Seek(size);
  char past = 0;
  stream >> past;
}

}  // namespace compiled
