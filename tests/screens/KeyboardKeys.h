// The character keys of an on-screen keyboard, for tests that type on it.
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/KeyboardBox.h"

namespace app_test {

// The keys of the keyboard's character table, rows of a QWERTY view included.
inline std::vector<TPDAUIEngineElement*> CharacterKeys(TPDAUIEngineElementKeyboardBox* keyboard) {
  std::vector<TPDAUIEngineElement*> keys;
  for (int i = 0; i < keyboard->keysBox->children.count; i++) {
    TPDAUIEngineElement* child = keyboard->keysBox->children[i];
    if (auto* row = dynamic_cast<TPDAUIEngineElementBox*>(child)) {
      for (int k = 0; k < row->children.count; k++) keys.push_back(row->children[k]);
    } else if (child->focusToRestore != 0) {
      keys.push_back(child);
    }
  }
  return keys;
}

inline TPDAUIEngineElement* KeyOf(TPDAUIEngineElementKeyboardBox* keyboard, char16_t unit) {
  for (TPDAUIEngineElement* key : CharacterKeys(keyboard))
    if (key->focusToRestore == unit) return key;
  return nullptr;
}

// The characters whose keys are enabled, as UTF-8 text.
inline std::string EnabledKeys(TPDAUIEngineElementKeyboardBox* keyboard) {
  std::u16string units;
  for (TPDAUIEngineElement* key : CharacterKeys(keyboard))
    if (key->enabled) units += static_cast<char16_t>(key->focusToRestore);
  DString text;
  text.Lee_Unicode(units.c_str(), static_cast<int>(units.size()));
  return text.c_str();
}

}  // namespace app_test
