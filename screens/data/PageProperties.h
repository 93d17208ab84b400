// The property sheet: the fields of one engine element (a waypoint, a track, a route...)
// or of one settings group as a column of rows, each built from a template chosen by the
// field's kind. Every change goes straight to the engine and the sheet is built again
// from the engine's values; the sheet keeps no value of its own. The engine hears
// EndProperties when the sheet closes.
//
// Modes: 0 settings or element sheet (OK only), 1 element sheet with navigation to linked
// elements, 2 read-only sheet (one close button in the OK button's look), 4 element sheet
// with a zoom-to button, 5 coordinates for the location chooser (OK and cancel only
// close).
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/DString.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/OpenFileNameOrva.h"

class TPDAUIEngineElementBox;
class TPDAUIEngineElementComboBox;
class TPDAUIEngineElementListBox;
class TValCampo;

class TPageProperties : public TLumtraScreen {
 public:
  TPageProperties(TLumtraApp* application, TElementoGPS* element, int mode);
  ~TPageProperties() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void OnTimer() override;

  // (Re)builds every row from the engine's values; the control of focusField (-1 none)
  // gets the focus with the list scrolled where it was.
  void BuildFields(int focusField);
  // The engine changed its checks: the values are read again.
  void RefreshFields() { BuildFields(-1); }

  TElementoGPS* currentElement;  // the one shown; navigation changes it
  TElementoGPS* openedElement;   // the one the sheet was opened for
  int32_t mode;
  TCampos fields;
  TVectorComandas commands;
  TOpenFileNameOrva fileRequest;  // the latest file field's request, kept for its chooser

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementBox* boxHead = nullptr;
  TPDAUIEngineElement* btnElementPrevious = nullptr;
  TPDAUIEngineElement* lblElementTitle = nullptr;
  TPDAUIEngineElement* btnElementNext = nullptr;
  TPDAUIEngineElementBox* boxFields = nullptr;
  TPDAUIEngineElementBox* boxFieldTemplate = nullptr;
  TPDAUIEngineElement* btnZoomTo = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElementBox* boxButtons = nullptr;
  TPDAUIEngineElement* btnItemButtonTemplate = nullptr;
  TPDAUIEngineElement* btnTemplate = nullptr;
  TPDAUIEngineElementComboBox* cbbTemplate = nullptr;
  TPDAUIEngineElementComboBox* cbbTemplateAutoPintable = nullptr;
  TPDAUIEngineElementComboBox* cbbTemplateIconized = nullptr;
  TPDAUIEngineElementListBox* lstOptionsTemplate = nullptr;
  TPDAUIEngineElement* lblTemplate = nullptr;
  TPDAUIEngineElement* txtTemplate = nullptr;
  TPDAUIEngineElement* imgTemplate = nullptr;
  TPDAUIEngineElement* chkTemplate = nullptr;
  TPDAUIEngineElement* tkbTrackBar = nullptr;
  TPDAUIEngineElement* tkbTrackBarVolume = nullptr;
  TPDAUIEngineElement* btnStringEncryptTemplate = nullptr;

 private:
  struct FieldRead;

  // Rows (PagePropertiesRows.cpp).
  void FindElements();
  DString BuildTitle();
  void ShowHead(const DString& title);
  void AddRows(int focusField, TPDAUIEngineElement*& firstCandidate, TPDAUIEngineElement*& requested);
  TPDAUIEngineElement* AddRow(int& index, int focusField, TPDAUIEngineElement*& firstCandidate);
  TPDAUIEngineElement* MakeControl(int field, int32_t kind, const DString& name, TValCampo& value,
                                   bool editable, TPDAUIEngineElementBox& row, int& index);
  TPDAUIEngineElement* CloneTemplate(TPDAUIEngineElement* from, int field);
  void SetUpThemeCombo(TPDAUIEngineElementComboBox& combo, const DString& value);
  void SetUpIconCombo(TPDAUIEngineElementComboBox& combo, const DString& value);
  void StyleOptionsList(TPDAUIEngineElementListBox& list);
  void ShowButtonsByMode();
  void FocusAfterBuild(TPDAUIEngineElement* requested, TPDAUIEngineElement* firstCandidate, int scroll);
  int FieldsScroll();
  void SetFieldsScroll(int position);
  bool SkinIsTovaro();

  // Events (PagePropertiesEvents.cpp).
  bool OnRowEvent(TPDAUIEngineCommand& command);
  bool OnPickerEvent(TPDAUIEngineCommand& command);
  bool OnClosingEvent(TPDAUIEngineCommand& command);
  bool IsRowControl(TPDAUIEngineElement* element);
  void Rebuild(TPDAUIEngineCommand& command, int field);
  void Navigate(int direction, TPDAUIEngineElement* button);
  void GoTo(TElementoGPS* element);
  void RunAction(TPDAUIEngineCommand& command, int field, bool rebuildAfterCommand);
  void RunFieldCommand(int field);
  bool StoreValue(int field, const TValCampo& value, bool asTextEdit);
  void ReportFailure(const DString& error);
  void ComboChosen(TPDAUIEngineCommand& command, int field);
  void ThemeChosen(TPDAUIEngineCommand& command, int field);
  void FillOptions(TPDAUIEngineCommand& command, int field);
  void FillAutoPaintedOptions(TPDAUIEngineCommand& command, int field);
  void OpenPicker(TPDAUIEngineCommand& command, int field, const char* kind);
  void PickerClosed(TPDAUIEngineCommand& command, bool coordinate);
  void ShowSecret(int field);
  void OnOk();
  void OnCancel();
  void ZoomTo();
  void CloseToRoot();

  // Command buttons (PagePropertiesEvents.cpp).
  void ShowCommandButtons();
  void FillCommandButtons();  // without the layout
  void RunCommandButton(TPDAUIEngineCommand& command);
  // The index of that item in the command list; -1 when the list no longer holds it.
  int IndexOfCommand(const TItemComanda* item) const;
  void CommandDone(const TPDAUIEngineCommand& command);

  static constexpr int kNoRebuild = -2;
  int pendingRebuild_ = kNoRebuild;  // field of a rebuild that waits for its event to return
  bool pendingThemeReload_ = false;
  bool pendingReloadCheck_ = false;
  bool pendingButtons_ = false;
};
