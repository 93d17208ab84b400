// One engine data field placed by the skin (its "campo" attribute): a value that fits its
// space with its unit, a level bar for the battery-like fields, or the gadget or control
// that draws the fields with a picture of their own.
#pragma once

#include <cstdint>

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementAutoFitLabel;
class TPDAUIEngineElementProgressBar;

class TUserControlPolivalentDataItem : public TLumtraUserControl {
 public:
  explicit TUserControlPolivalentDataItem(TLumtraApp* application);
  ~TUserControlPolivalentDataItem() override;

  // The field comes from the compiled record or the node's "campo" (unscaled); while
  // skins are compiled the item makes no children.
  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  // The user control's record, then the field as a little-endian int32.
  void SaveCompiled(TFicheroKDX& stream) override;

  int32_t fieldId = -1;
  TPDAUIEngineElementAutoFitLabel* valueLabel = nullptr;  // value fields
  TPDAUIEngineElementProgressBar* levelBar = nullptr;     // battery-like fields

 private:
  void AddChildren();
  void PaintLevel(const TValCampo& value, TColorIG colour);
  void PaintValue(const TValCampo& value, TColorIG colour);
};
