// The skin's gallery page with sample content: rows in the list box, the repeater, the
// combo box and the tab pages, so that every element shows its looks, and an on-screen
// keyboard that types into the gallery's text box. The program, the snapshot tool and the
// gallery tests share it.
#pragma once

#include "app/SkinPage.h"

class TPDAUIEngineElementBox;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementTextBox;

class TPageGallery : public TSkinPage {
 public:
  static constexpr const char* kFileName = "pageGallery";

  explicit TPageGallery(TPDAUIEngine* engine);
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // The wheel and the page keys that no element takes scroll the gallery.
  void OnMouseWheel(int x, int y, int delta) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;

  TPDAUIEngineElementTextBox* textBox = nullptr;  // "txtGallery", owned by the tree
  TPDAUIEngineElementBox* content = nullptr;      // "boxGallery", the scrolling box

 protected:
  void OnPageFileLoaded() override;

 private:
  TPDAUIEngineElement* Find(const char* id);
  void FillListBox();
  void FillRepeater();
  void FillComboBox();
  static void DressList(TPDAUIEngineElementListBox& list, const TPDAUIEngineElementListBox& model);
  void FillTabPages();
  // Turns a keyboard command into the key the text box would get from a hardware key.
  bool Type(const DString& name);
};
