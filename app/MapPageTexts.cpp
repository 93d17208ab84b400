#include "app/MapPageTexts.h"

#include "base/Vector.h"

std::vector<int> StripFieldIds(const DString& layout) {
  std::vector<int> ids;
  Vector<DString> entries(4, 4);
  layout.Separa_En_Palabras(";", entries, -1, true, layout.GetCodepage());
  if (entries.count == 0) return ids;
  DString entry = entries[0];
  const int colon = entry.Length() > 1 ? entry.strchr(1, ':') : -1;
  if (colon > 0) entry = entry.SubString(colon + 1);
  Vector<DString> words(8, 8);
  entry.Separa_En_Palabras(",", words, -1, false, entry.GetCodepage());
  for (int i = 0; i < words.count; i++) ids.push_back(words[i].atoi());
  return ids;
}

void ReadSlideTemplate(const DString& text, const int counts[2], int slides[2]) {
  Vector<DString> parts(2, 2);
  text.Separa_En_Palabras("|", parts, -1, true, text.GetCodepage());
  for (int i = 0; i < 2; i++) {
    slides[i] = -1;
    if (i >= parts.count || counts[i] <= 0) continue;
    int slide = parts[i].atoi();
    if (slide >= counts[i]) slide = counts[i] - 1;
    slides[i] = slide < 0 ? 0 : slide;
  }
}
