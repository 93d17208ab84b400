#include "uiengine/elements/CompiledStream.h"

#include "platform/engine/FicheroKDX.h"
#include "uiengine/elements/LayoutScale.h"

namespace compiled {

void WriteScaled(TFicheroKDX& stream, int value) {
  stream << static_cast<int>(static_cast<float>(value) / CurrentLayoutScale());
}

int ReadScaled(TFicheroKDX& stream) {
  int value = 0;
  stream >> value;
  return static_cast<int>(static_cast<float>(value) * CurrentLayoutScale());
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
