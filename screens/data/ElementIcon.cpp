/*
 * One GetIcon call yields the picture, the strip index and the file path together; the first
 * usable one wins, and a null element or an empty path gives null.
 */
#include "screens/data/ElementIcon.h"

#include "platform/engine/ElementoGPS.h"
#include "uiengine/ResourceCache.h"

namespace {

const char kIconStrip[] = "toolbar_orva_lm2";
constexpr int kIconCell = 32;

}  // namespace

TDibIG* ElementRowIcon(TPDAUIEngineResourceCache& images, TElementoGPS* element, bool ownPicture) {
  if (element == nullptr) return nullptr;
  int32_t index = -1;
  DString path;
  TDibIG* own = element->GetIcon(index, path);
  if (ownPicture && own != nullptr) return own;
  if (index >= 0) return images.GetImageCell(kIconStrip, index, kIconCell, kIconCell, false);
  return path.Length() > 0 ? images.GetImage(path, true, false) : nullptr;
}
