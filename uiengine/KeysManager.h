// Sits between the window procedure and the pages for hardware keys: renames keys
// (replacements, screen rotation), keeps the keys held down, fires the key file's
// definitions and hands the other keys to the focused element of the top page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"

class TPDAUIEngine;
class TPDAUIEngineElementPage;
class TPDAUIEngineXml;

// When a key definition fires (attribute "when").
enum TPDAUIEngineKeyWhen {
  KeyWhenPress = 0,         // "press"
  KeyWhenPressed = 1,       // "pressed"
  KeyWhenShortPressed = 2,  // "shortpressed"
  KeyWhenLongPressed = 3,   // "longpressed"
  KeyWhenUnpress = 4,       // "unpress"
  KeyWhenTwoKeysPress = 5,  // "twokeyspress"
};

// State of a held key.
enum TPDAUIEngineKeyState {
  KeyStateJustPressed = 0,
  KeyStateHeld = 1,
  KeyStateReleased = 4,
};

class TPDAUIEngineKeysManager {
 public:
  class TKeyReplace {
   public:
    int32_t from = 0;
    int32_t to = 0;
    DString comments;
  };

  class TKeyDefinition {
   public:
    int32_t key = 0;
    int32_t key2 = 0;               // only for "twokeyspress"
    int32_t when = KeyWhenUnpress;  // TPDAUIEngineKeyWhen
    DString onlyInPages;            // "*", or page ids separated by ","
    DString command;                // empty: never fires
    DString commandAux;
    bool break_ = false;
    bool editable = false;
    DString comments;
    DString title;
  };

  class TKeyPressed {
   public:
    int32_t key = 0;
    uint32_t downTime = 0;                // engine ms
    uint32_t lastFireTime = 0;            // engine ms, 0 when no definition fired for it
    int32_t state = KeyStateJustPressed;  // TPDAUIEngineKeyState
    bool suppressed = false;              // sends no character and no key-up to elements
  };

  explicit TPDAUIEngineKeysManager(TPDAUIEngine* engine);
  ~TPDAUIEngineKeysManager();
  TPDAUIEngineKeysManager(const TPDAUIEngineKeysManager&) = delete;
  TPDAUIEngineKeysManager& operator=(const TPDAUIEngineKeysManager&) = delete;

  // False when the file cannot be opened or yields no entry (no key definition and no
  // replacement), with the lists left as they were; otherwise the lists are replaced by
  // what the file holds. What could not be read is listed in loadProblems.
  bool Load(const DString& path);
  // Writes the lists in the key file's fixed form, whole; false (the earlier file left as
  // it was) when the file cannot be written.
  bool Save(const DString& path);
  // The code is rewritten in place by TranslateKey; true when the key was handled.
  bool OnKeyDown(int& key);
  bool OnKeyChar(int& character);
  bool OnKeyUp(int& key);
  // One matching pass over the definitions; true when one fired.
  bool CheckDefinitions();
  void TranslateKey(int& key);
  TKeyPressed* FindPressed(int key);
  bool IsPressed(int key);
  // True when the definition's page list allows the page (null: no page shown).
  static bool AppliesToPage(const TKeyDefinition& definition, TPDAUIEngineElementPage* page);

  TPDAUIEngine* engine;  // not owned
  Vector<TKeyReplace> replacements;
  Vector<TKeyDefinition> definitions;
  Vector<TKeyPressed> pressed;
  bool ctrl;
  bool alt;
  bool shift;
  // What the last Load that opened a file could not read, one line each; empty when the
  // file was read whole.
  std::vector<std::string> loadProblems;

 private:
  void ReplaceKey(int& key);
  void RotateKey(int& key);
  bool SetModifier(int key, bool down);
  bool WokeUp();
  bool SwallowsWakeUp(int key, bool down);
  TPDAUIEngineElementPage* TopPage();
  void ReadDocument(TPDAUIEngineXml& root, Vector<TKeyReplace>& readReplacements,
                    Vector<TKeyDefinition>& readDefinitions);
  void ReadReplacement(TPDAUIEngineXml& node, Vector<TKeyReplace>& list);
  void ReadDefinition(TPDAUIEngineXml& node, Vector<TKeyDefinition>& list);
  void ReadKeyCode(TPDAUIEngineXml& node, const char* name, int32_t& code);
  void Report(std::string problem);
  bool RunPass(int eventKey, int eventState);
  bool Matches(const TKeyDefinition& definition, const TKeyPressed& entry, uint32_t now, bool ownEvent);
  void Deliver(const DString& command, const DString& commandAux, uint32_t elapsed);
  void SendKeyDown(TPDAUIEngineElementPage* page, int key, bool* handled, bool* suppress);
  void SendKeyChar(TPDAUIEngineElementPage* page, int character, bool* handled, bool* suppress);
  bool SendKeyUp(TPDAUIEngineElementPage* page, int key, uint32_t heldMs);

  std::vector<int> wakeKeys;  // held keys whose press only woke the device
};
