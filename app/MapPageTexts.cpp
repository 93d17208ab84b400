/*
 * Splits the template at the bar and clamps each number to its slider: "7|-2" with counts 3 and 4
 * gives slides 2 and 0.
 */
#include "app/MapPageTexts.h"

#include "base/Vector.h"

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
