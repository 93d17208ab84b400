#include "uiengine/elements/CompiledStream.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/FicheroKDX.h"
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
  double product = static_cast<float>(value) * CurrentLayoutScale();
  if (std::isnan(product)) return 0;
  if (product >= 2147483647.0) return INT32_MAX;
  if (product <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(product);
}

DString ImageName(const DString& name) {
  DString stored = name;
  stored.Sustituye(".bmp", ".cbmp", false);
  return stored;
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
