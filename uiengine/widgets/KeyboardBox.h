// The on-screen keyboard: a box that builds its own keys at Load, a table of character keys
// for the current view and a bottom row of function keys. It types into nothing itself:
// each key raises a command ("key" and the character's UTF-16 code, "back", "space",
// "left", "right") that climbs to the page, whose screen turns it into text.
//
// The layouts text holds the views separated by "|"; a view's first character gives its
// kind ('@' letters, '#' digits, '!' symbols) and the rest are its keys, a blank standing
// for an empty cell (and, in the QWERTY and AZERTY views, for the end of a row).
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Button.h"

class TPDAUIEngineElementKeyboardBox : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementKeyboardBox();
  ~TPDAUIEngineElementKeyboardBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SaveCompiled(TFicheroKDX& stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Replaces the views; the keys are rebuilt by RefreshKeys.
  void SetLayout(const DString& text);
  void ShowView(int index);
  void ShowLettersView();
  void ShowDigitsView();
  void ShowSymbolsView();
  // Keys whose character is outside the text (or its upper case) are disabled; "*" allows all.
  void SetAllowedChars(const DString& text);
  void RefreshKeys();
  static char16_t UpperCaseWideChar(char16_t unit);

  bool showBackKey;
  DString allowedChars;
  Vector<DString> views;
  char initialView;
  int32_t currentView;
  bool showCapitalLettersAsDefault;
  TPDAUIEngineElementBox* keysBox;    // child of the keyboard
  TPDAUIEngineElementBox* bottomBox;  // child of the keyboard
  TPDAUIEngineElementButton* changeViewKey;
  TPDAUIEngineElementButton* spaceKey;
  TPDAUIEngineElementButton* capitalKey;
  TPDAUIEngineElementButton* backKey;
  TPDAUIEngineElementButton* leftKey;
  TPDAUIEngineElementButton* rightKey;
  TPDAUIEngineElementButton keyTemplate;  // the pattern of every key; never shown

 private:
  static char ViewKind(const DString& view);
  void FilterLetterViews();
  void PrepareTemplate();
  void BuildBoxes();
  // A function key copied from the template, not yet added to the bottom row.
  TPDAUIEngineElementButton* NewFunctionKey(const char* caption, const char* command, int minimumWidth);
  void BuildFunctionKeys();
  void AddCharacterKey(char16_t unit, const char16_t* allowed);
  bool IsAllowed(char16_t code, const char16_t* allowed) const;
  void UpdateChangeViewKey(int index);
  bool SizeTable(const DString& view);
  void SplitIntoRows();
  void MoveFocusOffDisabledKey();
  void ShowKind(char kind);
};
