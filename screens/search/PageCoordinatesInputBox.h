// Edits one coordinate axis of a property row (a latitude, a longitude or a plain
// projected number) field by field, with its hemisphere, checking the values as they are
// typed and rebuilding the text in the format it came in.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"
#include "screens/search/CoordinateText.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementComboBox;
class TPDAUIEngineElementKeyboardBox;
class TPDAUIEngineElementTextBox;

class TPageCoordinatesInputBox : public TLumtraScreen {
 public:
  TPageCoordinatesInputBox(TLumtraApp* application, const DString& fieldName, const DString& coordinateText);
  ~TPageCoordinatesInputBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  DString fieldName;
  DString coordinateText;
  DString resultText;  // the opener reads it on the reply
  DString errorText;
  TCoordinateFormat format = PlainNumber;
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementTextBox* txtValue[coordinate_text::kFields] = {};
  TPDAUIEngineElement* lblUnit[coordinate_text::kFields] = {};
  TPDAUIEngineElementComboBox* cbbDirection = nullptr;
  TPDAUIEngineElementKeyboardBox* kbbKeyboardBox = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;

 private:
  void FindElements();
  void FillCombo();
  void ApplyLayout(const coordinate_text::Layout& layout);
  void PadFields();
  void RefreshButtons();
  void RefreshArrowKeys();
  // The focused field (0-3), or -1.
  int FocusedField() const;
  bool Visible(int field) const;
  int MaxLength(int field) const;
  void MoveTo(int field, int caret);
  void OnKey(int character);
  void OnBack();
  void OnLeft();
  void OnRight();
  void OnOk();
  DString DegreeMark();
};
