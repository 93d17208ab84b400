// Typing in the gallery: the on-screen keyboard's keys and a hardware keyboard both type
// into the text box.
#include <string>

#include "GalleryFixture.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

class GalleryInput : public GalleryTest {
 protected:
  TPDAUIEngineElementKeyboardBox* Keyboard() {
    return dynamic_cast<TPDAUIEngineElementKeyboardBox*>(Element("kbdGallery"));
  }
  // The character key with that caption, brought into view.
  TPDAUIEngineElement* Key(const char* caption) {
    // Looks the key up by its present caption and scrolls the whole keyboard into view, so the
    // position is settled before TapOn reads it.
    TPDAUIEngineElementKeyboardBox* keyboard = Keyboard();
    VectorP<TPDAUIEngineElement> keys(64, 64, false);
    keyboard->CollectDescendants(keys, true);
    for (int i = 0; i < keys.count; i++)
      if (dynamic_cast<TPDAUIEngineElementButton*>(keys.slots[i]) &&
          keys.slots[i]->label.Strcmp(caption) == 0) {
        Show(keyboard);
        return keys.slots[i];
      }
    // The failure is recorded without stopping the test, and the keyboard itself is returned so
    // that TapOn still has an element to tap.
    ADD_FAILURE() << "no key " << caption;
    return keyboard;
  }
  void TapOn(TPDAUIEngineElement* e) {
    // The rectangle is read at the moment of the tap, because Key may have scrolled the page just
    // before.
    TRectIG r = Where(e);
    session->Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    session->Wait(100);
  }
  std::string Text() { return page->textBox->value.c_str(); }
};

TEST_P(GalleryInput, KeyboardTapsTypeIntoTheTextBox) {
  ASSERT_NE(page->textBox, nullptr);
  std::string before = Text();
  TapOn(Key("Q"));
  TapOn(Key("W"));
  EXPECT_EQ(Text(), before + "QW") << "capitals first";
  // The capital key has to be tapped before Key("e") runs, since the search compares captions and
  // expects a small "e" by then.
  TapOn(Keyboard()->capitalKey);
  TapOn(Key("e"));
  EXPECT_EQ(Text(), before + "QWe");
  // Back takes off the "e" and space follows: "QWe" becomes "QW", then "QW ".
  TapOn(Keyboard()->backKey);
  TapOn(Keyboard()->spaceKey);
  EXPECT_EQ(Text(), before + "QW ");
}

TEST_P(GalleryInput, AHardwareKeyboardTypesIntoTheFocusedTextBox) {
  Show(page->textBox);
  TapOn(page->textBox);
  ASSERT_EQ(page->focus, page->textBox);
  // End puts the caret behind the existing "Text box", so the typed letters are appended.
  session->Key(VK_END);
  session->Type("abc");
  EXPECT_EQ(Text(), "Text boxabc");
  session->Key(VK_BACK);
  EXPECT_EQ(Text(), "Text boxab");
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryInput, testing::Values(Screen{240, 320, 96}, Screen{480, 800, 192}),
                         ScreenName);

}  // namespace
}  // namespace app_test
