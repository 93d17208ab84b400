// The common base of the map screens' user controls: a user-control element that keeps the
// application, through which it reads the engine's data fields and settings, and that
// loads its own skin file (the part of its tag after "usercontrol/").
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/engine/GraphicTypes.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/elements/UserControl.h"

class TLumtraApp;

class TLumtraUserControl : public TPDAUIEngineElementUserControl {
 public:
  // The type names the skin file ("usercontrolVelocity"); the tag is "usercontrol/" + type.
  TLumtraUserControl(TLumtraApp* application, const char* type);
  ~TLumtraUserControl() override;

  // Loads the skin file; a skin node without an id leaves the control named after its type.
  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;

  TLumtraApp* application;  // not owned

 protected:
  // Reads a data field of the engine (both flags false); false leaves the value empty.
  bool ReadField(int field, TValCampo& value);
  // A child of the control's skin file; a missing one is the engine's fatal report.
  TPDAUIEngineElement* Child(const char* childId);
  // The skin scale, and n times it truncated (the "×s" numbers of the skin's design).
  float SkinScale() const;
  int Scaled(int n) const;
  // Costly refreshes run at most once a second of the UI engine's paint time: due when the
  // paint time is more than 1000 ms past the last stamp (unsigned, as the clock wraps).
  bool RefreshDue() const;
  void StampRefresh();

 private:
  uint32_t lastRefresh_ = 0;
};

// Remembers the visibility of the children a refresh may show or hide, so that the control
// relayouts only when one of them changed.
class TVisibilityWatch {
 public:
  TVisibilityWatch(std::initializer_list<TPDAUIEngineElement*> elements);
  bool Changed() const;

 private:
  std::vector<std::pair<TPDAUIEngineElement*, bool>> seen_;
};

// The label that shows a value's unit beside a control or gadget, looked up without report:
// "lblPolivalentDataItemUnits" in the parent, else "lblUnits" in the parent, else "lblUnits"
// in the grandparent; null when there is none.
TPDAUIEngineElement* FindUnitsLabel(TPDAUIEngineElement* element);
// Shows the unit text in the units label (none: nothing), hidden while the text is empty;
// the label's row is laid out again when either changed, so that a longer unit is not cut.
void ShowUnitsText(TPDAUIEngineElement* units, const DString& text);
