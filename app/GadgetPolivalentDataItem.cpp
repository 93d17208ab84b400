/*
 * Keeps one data field's child in step with the engine. Load adds the child chosen from the field
 * number and variant and remembers its label and level bar. Paint makes the same choice again,
 * writes the present value into that child and then lets the box draw it, so fieldId and variant
 * must stay as they were at load. ReplaceValueBox builds such a gadget from a skin's placeholder
 * and puts it in the placeholder's position.
 */
#include "app/GadgetPolivalentDataItem.h"

#include "app/DataItemChild.h"
#include "app/DataItemValue.h"
#include "app/LumtraApp.h"
#include "app/LumtraUserControl.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/AutoFitLabel.h"

namespace {

constexpr int kGroupedPositionFormat = 32;
constexpr int kUtf8CodePage = 65001;

// The byte at which character n of the text starts, or its end when it is shorter: in
// UTF-8 a character runs on over its continuation bytes; other code pages have one byte
// per character.
int ByteOfCharacter(const DString& text, int n) {
  const int length = text.Length();
  if (text.GetCodepage() != kUtf8CodePage) return n < length ? n : length;
  const char* bytes = text.c_str();
  int at = 0;
  // Each turn steps over one leading byte and then its continuation bytes. "é12" is C3 A9 31 32,
  // so character 1 starts at byte 2, and character 9 gives 4, the end.
  for (int seen = 0; at < length && seen < n; ++seen) {
    ++at;
    while (at < length && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// Characters [from, to) of the text, never a part of one.
DString Characters(const DString& text, int from, int to) {
  // Positions past the end are both cut back to it, so a short text gives an empty piece.
  return text.SubString(ByteOfCharacter(text, from), ByteOfCharacter(text, to));
}

}  // namespace

TGadgetPolivalentDataItem::TGadgetPolivalentDataItem(TLumtraApp* owner, int field, bool isVariant)
    : application(owner), fieldId(field), variant(isVariant) {
  // A default frame only: ReplaceValueBox overwrites it with the placeholder's border.
  border[StateNormal].width = 1;
  border[StateNormal].style = BorderSolid;
}

TGadgetPolivalentDataItem::~TGadgetPolivalentDataItem() = default;

void TGadgetPolivalentDataItem::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                     TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                     TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, pageArgument, parentElement, node, stream);
  AddChildFor();
}

// A missing engine, or a scale of zero or less, counts as 1, so AddDataItemChild is not handed an
// unusable scale.
float TGadgetPolivalentDataItem::SkinScale() const {
  return engine != nullptr && engine->skin.scale > 0.0f ? engine->skin.scale : 1.0f;
}

void TGadgetPolivalentDataItem::AddChildFor() {
  TDataItemLevel made =
      AddDataItemChild(application, this, fieldId, GadgetChildFor(fieldId, variant), SkinScale());
  valueLabel = made.label;
  levelBar = made.bar;
}

void TGadgetPolivalentDataItem::Paint(IDC& dc, int x, int y) {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(fieldId), value, false, false);
  const TColorIG colour = value.alarm ? TColoresIG::F_LtRed : foreground[StateNormal];
  const TDataItemChild child = GadgetChildFor(fieldId, variant);
  // The child is updated before the base paints, so the new value shows in the same pass. Children
  // that draw themselves get nothing here, except that those with a picture have their unit text
  // emptied.
  if (IsLevel(child))
    PaintLevel(value, colour);
  else if (child == TDataItemChild::PositionLabel)
    PaintPosition(value);
  else if (!DrawsItself(child))
    PaintValue(value, colour);
  else if (DrawsPicture(child))
    ShowUnitsText(FindUnitsLabel(this), DString());
  TPDAUIEngineElementBox::Paint(dc, x, y);
}

void TGadgetPolivalentDataItem::PaintLevel(const TValCampo& value, TColorIG colour) {
  ShowDataItemLevel(this, TDataItemLevel{valueLabel, levelBar}, value, colour);
}

TGadgetPolivalentDataItem* TGadgetPolivalentDataItem::ReplaceValueBox(TLumtraApp* application,
                                                                      TPDAUIEngineElementBox& field,
                                                                      int fieldId, bool variant,
                                                                      const char* contextEvent,
                                                                      bool withMargin) {
  TPDAUIEngineElement* value = field.FindElementById("boxValue", true);
  auto* host = value != nullptr ? dynamic_cast<TPDAUIEngineElementBox*>(value->parent) : nullptr;
  // Null is returned before anything is allocated or changed, when "boxValue" is missing or its
  // parent is not a box. Callers must allow for it.
  if (host == nullptr) return nullptr;
  auto* gadget = new TGadgetPolivalentDataItem(application, fieldId, variant);
  gadget->onContextMenuCommand = contextEvent;
  gadget->flex = 1;
  gadget->userValue = fieldId;
  // Only the normal state's look is taken over. Everything is copied before the placeholder is
  // removed, and it is not used after that.
  gadget->border[StateNormal] = value->border[StateNormal];
  gadget->background[StateNormal] = value->background[StateNormal];
  gadget->foreground[StateNormal] = value->foreground[StateNormal];
  gadget->padding = value->padding;
  if (withMargin) gadget->margin = value->margin;
  gadget->minimumWidth = value->minimumWidth;
  gadget->minimumHeight = value->minimumHeight;
  gadget->font = value->font;
  // The index is taken while the placeholder is still in the list. At index 2 the gadget takes 2,
  // the placeholder moves to 3, and removing it leaves the gadget in place.
  host->InsertChild(gadget, host->IndexOfChild(value), nullptr, nullptr);
  host->RemoveChild(value);
  return gadget;
}

DString TGadgetPolivalentDataItem::GroupPosition(const DString& text) {
  // "30TVK1234567890" becomes "30T VK 12345 67890". The blanks are added even around empty pieces,
  // so "30TVK" comes out with two blanks at its end.
  DString grouped = Characters(text, 0, 3);
  grouped << " " << Characters(text, 3, 5) << " " << Characters(text, 5, 10) << " "
          << Characters(text, 10, 99);
  return grouped;
}

void TGadgetPolivalentDataItem::PaintPosition(const TValCampo& value) {
  if (valueLabel == nullptr) return;
  TintConfig& grouping = application->engine.config.textGroupingFormat;
  // Any setting other than 32 shows the engine's text unchanged. No alarm colour is applied to a
  // position.
  valueLabel->label = grouping == kGroupedPositionFormat ? GroupPosition(value.text) : value.text;
}

void TGadgetPolivalentDataItem::PaintValue(const TValCampo& value, TColorIG colour) {
  if (valueLabel == nullptr) return;
  // A label whose limit is still -1 is held to two lines, and any other limit is kept.
  if (valueLabel->maxLines == -1) valueLabel->maxLines = 2;
  ShowDataItemValue(application, parent, valueLabel, value, colour);
}

bool TGadgetPolivalentDataItem::OnLongPress(int x, int y, bool* handled) {
  return RaiseDataItemContextMenu(this, x, y, handled);
}
