// A one-line editable text field: blinking caret, selection, typing and deletion, word-
// and character-wise caret moves, clipboard, horizontal scrolling, password display and
// numeric, append-only and fixed-width overwrite modes. Without a hardware keyboard a tap
// asks the application for its full-screen text input page.
//
// Positions (caret, selectionAnchor, scrollOffset, revealedIndex) are byte indices into
// value; in UTF-8 text they always fall on the start of a character.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DString.h"
#include "uiengine/elements/Element.h"

class TPDAUIEngineElementTextBox : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementTextBox();
  ~TPDAUIEngineElementTextBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyChar(int character, bool* handled, bool* suppress, int extra) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void OnGotFocus(TPDAUIEngineElement* other) override;
  void OnLostFocus(TPDAUIEngineElement* other) override;
  void OnTimer() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Keeps the caret in view.
  void UpdateScroll();
  // The caret position for an x measured from the text's left edge.
  int CharIndexAt(int x);
  void SelectAll();
  DString GetSelectedText();
  // Types a text at the caret, without character filter or length limit.
  void InsertText(const DString& text);

  DString value;
  bool caretVisible;
  int32_t caret;
  int32_t selectionAnchor;  // -1: no selection
  int32_t scrollOffset;
  int32_t maxLength;  // 0: no limit; in overwrite mode the width of the field
  bool modified;
  bool onlyAllowAppend;
  bool onlyAcceptKeyCharNumbers;
  bool overwrite;
  bool overwriteSimple;
  DString onCommandValueChanged;
  DString onCommandCursorChanged;
  bool useUpDownKeysToUpdateNumericValue;
  bool showVirtualKeyboard;
  bool showVirtualKeyboardOnlyOnClick;
  bool alwaysShowCursor;
  int32_t multiplexedChar;
  bool valueChangedPending;
  bool showAsteriscs;
  int32_t revealedIndex;  // the one byte a password display shows in clear; -1: none

 private:
  // Positions and metrics (TextBoxMetrics.cpp).
  bool IsUtf8() const;
  bool IsContinuation(int position) const;
  int SnapToCharacter(int position) const;
  int NextCharacter(int position) const;
  int PreviousCharacter(int position) const;
  void NormalizePositions();
  bool IsBlankAt(int position) const;
  int TextWidth(const DString& text);
  int PrefixWidth(int bytes);
  int AvailableWidth() const;
  TRectIG TextRect(int x, int y) const;
  std::vector<int> CharacterStarts(int from, int to) const;
  int ScrollForCaret(int offset);

  // Editing (TextBoxEditing.cpp).
  void DeleteSelection();
  void AppendOnlyFixUp();
  void RemoveCharacterAt(int position);
  void PutCharacter(const DString& typed);
  void PadTo(char filler, bool atFront);
  bool Accepts(int character) const;
  void RaiseIfSet(const DString& name, bool withSound);
  void ValueChanged(bool deferWithMultiplexedKeyboard);
  void AnnounceEdit(bool deferWithMultiplexedKeyboard);
  void NumericStep(int delta);
  void Cut();
  void Copy();
  void Paste();

  // Keys (TextBoxKeys.cpp).
  bool Ctrl() const;
  bool Shift() const;
  void ShiftAnchor();
  void StepLeft();
  void StepRight();
  bool CursorKey(int key, bool* handled, bool* suppress);
  void WordLeft();
  void WordRight();
  void EditKey(int key);
  bool ProcessMultiplexed(int& character, int extra);

  // Stylus and focus (TextBoxFocus.cpp).
  void ShowInputPage();

  // Painting (TextBoxPaint.cpp).
  void PaintText(IDC& dc, const TRectIG& text, int state);
  void PaintSelection(IDC& dc, const TRectIG& text, const DString& visible);
  void PaintCaret(IDC& dc, const TRectIG& text);
  void DrawClipped(IDC& dc, const TRectIG& clip, TColorIG color, const TColorIG* backColor,
                   const DString& text, TRectIG rect);
  DString MaskedValue() const;
};

namespace widgets {

// One line of the element's font ("A") with the paddings and twice the Normal border
// width; shared by the text box and the combo box.
int OneLinePreferredHeight(TPDAUIEngineElement& element);
// The text's width with the paddings and twice the Normal border width.
int OneLinePreferredWidth(TPDAUIEngineElement& element, const DString& text);

}  // namespace widgets
