#include "app/UserControlPolivalentDataItem.h"

#include "app/DataItemChild.h"
#include "app/DataItemValue.h"
#include "app/LumtraApp.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"

TUserControlPolivalentDataItem::TUserControlPolivalentDataItem(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolPolivalentDataItem") {
  border[StateNormal].width = 0;
  border[StateNormal].style = BorderNone;
}

TUserControlPolivalentDataItem::~TUserControlPolivalentDataItem() = default;

void TUserControlPolivalentDataItem::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  if (stream != nullptr) {
    int32_t stored = -1;
    *stream >> stored;
    fieldId = stored;
  } else if (node != nullptr) {
    fieldId = node->GetAttributeInt("campo", fieldId, 1.0f);
  }
  if (owner == nullptr || owner->skinCompilingMode) return;
  AddChildren();
}

void TUserControlPolivalentDataItem::SaveCompiled(TFicheroKDX& stream) {
  TLumtraUserControl::SaveCompiled(stream);
  stream << static_cast<int>(fieldId);
}

void TUserControlPolivalentDataItem::AddChildren() {
  TDataItemLevel made = AddDataItemChild(application, this, fieldId, SkinItemChildFor(fieldId), SkinScale());
  valueLabel = made.label;
  levelBar = made.bar;
}

void TUserControlPolivalentDataItem::Paint(IDC& dc, int x, int y) {
  TValCampo value;
  ReadField(fieldId, value);
  TColorIG colour = value.alarm ? TColoresIG::F_LtRed : foreground[StateNormal];
  const TDataItemChild child = SkinItemChildFor(fieldId);
  if (IsLevel(child))
    PaintLevel(value, colour);
  else if (!DrawsItself(child))
    PaintValue(value, colour);
  TLumtraUserControl::Paint(dc, x, y);
}

void TUserControlPolivalentDataItem::PaintLevel(const TValCampo& value, TColorIG colour) {
  ShowDataItemLevel(this, TDataItemLevel{valueLabel, levelBar}, value, colour);
}

void TUserControlPolivalentDataItem::PaintValue(const TValCampo& value, TColorIG colour) {
  if (valueLabel == nullptr) return;
  ShowDataItemValue(application, parent, valueLabel, value, colour);
}

// A long press without a context command is the item's own: it does not reach the page.
bool TUserControlPolivalentDataItem::OnLongPress(int x, int y, bool* handled) {
  return RaiseDataItemContextMenu(this, x, y, handled);
}
