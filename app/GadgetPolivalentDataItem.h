// One engine data field made in code: at load it picks the child that suits the field (a
// value label, a level bar, a navigation gadget or a map-screen control), and at each paint
// it brings the value, its alarm colour and its unit up to date. The map page's strip and
// distance field, the data-field pages and the speed-camera screen use it.
#pragma once

#include <cstdint>

#include "uiengine/elements/Box.h"

class TLumtraApp;
class TValCampo;
class TPDAUIEngineElementAutoFitLabel;
class TPDAUIEngineElementProgressBar;

class TGadgetPolivalentDataItem : public TPDAUIEngineElementBox {
 public:
  // Variant: the large speed control for field 21 and the battery control for field 98.
  TGadgetPolivalentDataItem(TLumtraApp* application, int fieldId, bool variant);
  ~TGadgetPolivalentDataItem() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  bool OnLongPress(int x, int y, bool* handled) override;

  // The gadget of a field in place of a skin's placeholder for its value (the field box's
  // "boxValue"): same place, geometry, decoration and font, so that it scales with the
  // screen; the margin too when asked. A long press raises contextEvent.
  static TGadgetPolivalentDataItem* ReplaceValueBox(TLumtraApp* application, TPDAUIEngineElementBox& field,
                                                    int fieldId, bool variant, const char* contextEvent,
                                                    bool withMargin);

  // Field 19's text in the grouping of `textGroupingFormat` 32: characters 0-2, 3-4, 5-9
  // and 10-98 joined by blanks.
  static DString GroupPosition(const DString& text);

  TLumtraApp* application;  // not owned
  int32_t fieldId;
  bool variant;
  TPDAUIEngineElementAutoFitLabel* valueLabel = nullptr;  // the first child of value fields
  TPDAUIEngineElementProgressBar* levelBar = nullptr;     // field 2103's second child

 private:
  void AddChildFor();
  float SkinScale() const;
  void PaintLevel(const TValCampo& value, TColorIG colour);
  void PaintPosition(const TValCampo& value);
  void PaintValue(const TValCampo& value, TColorIG colour);
};
