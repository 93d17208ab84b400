// What the scroll bar tests share: a list box as the bar sees it, and the skin's common
// scroll images as bitmaps the test holds and can colour.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/DibIG.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/widgets/VScrollBar.h"

namespace elements_test {

// A list box as far as the bar is concerned: an embedded bar and a row height.
class FakeListBox : public TPDAUIEngineElement {
 public:
  FakeListBox() { tag = "listbox"; }
  TPDAUIEngineElementVScrollBar bar;
  int itemHeight = 22;
};

inline bool FakeListBoxQuery(TPDAUIEngineElement* element, TPDAUIEngineElementVScrollBar::ListBoxView& view) {
  auto* list = dynamic_cast<FakeListBox*>(element);
  if (list == nullptr) return false;
  view.bar = &list->bar;
  view.itemHeight = list->itemHeight;
  return true;
}

// The skin's common scroll images, registered under their setting names while it lives.
class SkinImages {
 public:
  explicit SkinImages(TPDAUIEngineSkinSettings& skin) {
    Set(skin.commonScrollUp, 16, 10);
    Set(skin.commonScrollUpPressed, 16, 10);
    Set(skin.commonScrollDown, 18, 10);
    Set(skin.commonScrollDownPressed, 18, 10);
    Set(skin.commonScrollUpLarge, 30, 20);
    Set(skin.commonScrollUpLargePressed, 30, 20);
    Set(skin.commonScrollDownLarge, 30, 20);
    Set(skin.commonScrollDownLargePressed, 30, 20);
    Set(skin.commonScrollTrack, 6, 30);
    Set(skin.commonScrollTrackBack, 6, 12);
    Set(skin.commonScrollTrackHeader, 16, 2);
    Set(skin.commonScrollTrackFooter, 16, 2);
    Set(skin.commonScrollTrackSimple, 4, 10);
    Set(skin.commonScrollInner, 16, 40);
    Set(skin.commonScrollTransparentVerticalBorder, 8, 8);
    Set(skin.commonScrollBackground, 16, 16);
  }
  ~SkinImages() {
    for (auto& entry : images_) TPDAUIEngineResourceCache::UnregisterImage(entry.second.get());
  }
  SkinImages(const SkinImages&) = delete;
  SkinImages& operator=(const SkinImages&) = delete;

  // Paints the columns [fromX, toX) of the image registered under the setting.
  void Fill(const DString& setting, TColorIG color, int fromX = 0, int toX = 1 << 20) {
    for (auto& entry : images_) {
      if (entry.first != &setting) continue;
      TDibIG& dib = *entry.second;
      for (int y = 0; y < dib.AbsHeight(); y++)
        for (int x = fromX; x < toX && x < dib.Width(); x++) {
          uint8_t* p = dib.Row(y) + 4 * x;
          p[0] = color.B();
          p[1] = color.G();
          p[2] = color.R();
          p[3] = 255;
        }
    }
  }

 private:
  void Set(DString& name, int w, int h) {
    images_.emplace_back(&name, std::make_unique<TDibIG>());
    images_.back().second->Crea(w, h, 32);
    name = TPDAUIEngineResourceCache::RegisterImage(images_.back().second.get());
  }
  std::vector<std::pair<const DString*, std::unique_ptr<TDibIG>>> images_;
};

}  // namespace elements_test
