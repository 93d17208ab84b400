#include "app/GadgetPolivalentDataItem.h"

#include "app/DataItemValue.h"
#include "app/GadgetArrowGoto.h"
#include "app/GadgetNextManuobre.h"
#include "app/LumtraApp.h"
#include "app/LumtraUserControl.h"
#include "app/UserControlBattery.h"
#include "app/UserControlCompass.h"
#include "app/UserControlDistNextRadar.h"
#include "app/UserControlGraph.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMaxVelocity.h"
#include "app/UserControlSatellites.h"
#include "app/UserControlVelocity.h"
#include "app/UserControlVelocityBig.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

constexpr int kGroupedPositionFormat = 32;
constexpr int kUtf8CodePage = 65001;
constexpr int kInstructionFontSize = 16;
constexpr int kPositionMaxLines = 3;

// The byte at which character n of the text starts, or its end when it is shorter: in
// UTF-8 a character runs on over its continuation bytes; other code pages have one byte
// per character.
int ByteOfCharacter(const DString& text, int n) {
  const int length = text.Length();
  if (text.GetCodepage() != kUtf8CodePage) return n < length ? n : length;
  const char* bytes = text.c_str();
  int at = 0;
  for (int seen = 0; at < length && seen < n; ++seen) {
    ++at;
    while (at < length && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// Characters [from, to) of the text, never a part of one.
DString Characters(const DString& text, int from, int to) {
  return text.SubString(ByteOfCharacter(text, from), ByteOfCharacter(text, to));
}

// The fields whose child draws itself. 373 and 379 are among them: their children (the
// profile graph and the satellites control) read their own data.
bool DrawnByChild(int field, bool variant) {
  switch (field) {
    case kCampoVelocidad:
    case kCampoRumbo:
    case kCampoPerfilTrack:
    case kCampoLimite:
    case kCampoRumboObjetivo:
    case kCampoManiobra:
    case kCampoInstruccion:
    case kCampoRadar:
    case kCampoPerfilRuta:
    case kCampoDistRadar:
    case kCampoLimiteVia:
    case kCampoManiobra2:
    case kCampoPerfil:
    case kCampoSatelites:
    case kCampoEscala:
    case kCampoZoom:
    case kCampoResolucion:
      return true;
    case kCampoBateria:
      return variant;
    default:
      return false;
  }
}

// The fields whose child draws a picture rather than a number: there is no unit to show
// beside them.
bool DrawnAsPicture(int field) {
  switch (field) {
    case kCampoRumbo:
    case kCampoPerfilTrack:
    case kCampoRumboObjetivo:
    case kCampoManiobra:
    case kCampoRadar:
    case kCampoPerfilRuta:
    case kCampoManiobra2:
    case kCampoPerfil:
    case kCampoSatelites:
      return true;
    default:
      return false;
  }
}

}  // namespace

TGadgetPolivalentDataItem::TGadgetPolivalentDataItem(TLumtraApp* owner, int field, bool isVariant)
    : application(owner), fieldId(field), variant(isVariant) {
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

float TGadgetPolivalentDataItem::SkinScale() const {
  return engine != nullptr && engine->skin.scale > 0.0f ? engine->skin.scale : 1.0f;
}

void TGadgetPolivalentDataItem::AddChildFor() {
  TLumtraApp* app = application;
  const TColorIG colour = foreground[StateNormal];
  TPDAUIEngineElement* child = nullptr;
  switch (fieldId) {
    case kCampoRumboObjetivo:
      child = new TGadgetArrowGoto(app);
      break;
    case kCampoManiobra:
    case kCampoRadar:
    case kCampoManiobra2:
      child = new TGadgetNextManuobre(app, fieldId);
      break;
    case kCampoPerfilTrack:
      child = new TUserControlGraph(app, TUserControlGraph::Track, nullptr, true);
      break;
    case kCampoPerfilRuta:
      child = new TUserControlGraph(app, TUserControlGraph::Route, nullptr, true);
      break;
    case kCampoPerfil:
      child = new TUserControlGraph(app, TUserControlGraph::RouteElseTrack, nullptr, true);
      break;
    case kCampoRumbo:
    case kCampoDistRadar: {
      TPDAUIEngineElement* control = fieldId == kCampoRumbo
                                         ? static_cast<TPDAUIEngineElement*>(new TUserControlCompass(app))
                                         : new TUserControlDistNextRadar(app);
      control->foreground[StateNormal] = colour;
      AddStretched(control);
      return;
    }
    case kCampoLimite:
    case kCampoLimiteVia: {
      auto* limit = new TUserControlMaxVelocity(app);
      limit->limitField = fieldId;
      AddStretched(limit);
      return;
    }
    case kCampoVelocidad:
      AddStretched(variant ? static_cast<TPDAUIEngineElement*>(new TUserControlVelocityBig(app))
                           : new TUserControlVelocity(app));
      return;
    case kCampoInstruccion: {
      auto* panel = new TUserControlMapInfoNext(app);
      panel->font.size = kInstructionFontSize;
      panel->flex = 1;
      panel->font.bold = true;
      panel->embedded = true;
      panel->foreground[StateNormal] = colour;
      panel->background[StateNormal].kind = BackgroundColor;
      panel->background[StateNormal].alpha = 1;
      auto* scroller = new TPDAUIEngineElementBox();
      scroller->layout = LayoutVerticalScroll;
      scroller->flex = 1;
      AddChild(scroller, nullptr, nullptr);
      scroller->AddChild(panel, nullptr, nullptr);
      return;
    }
    case kCampoSatelites: {
      auto* satellites = new TUserControlSatellites(app);
      satellites->id = "usercontrolSatellites";
      AddChild(satellites, nullptr, nullptr);
      return;
    }
    case kCampoEscala:
    case kCampoZoom:
    case kCampoResolucion: {
      auto* scale = new TUserControlMapScale(app);
      scale->flex = 0;
      AddChild(scale, nullptr, nullptr);
      return;
    }
    case kCampoProgreso:
      AddLevelLayout();
      return;
    default:
      if (fieldId == kCampoBateria && variant) {
        auto* battery = new TUserControlBattery(app);
        battery->id = "usercontrolBattery";
        AddChild(battery, nullptr, nullptr);
        battery->minimumHeight = battery->minimumWidth = 0;
        battery->maximumHeight = 99999;
        battery->maximumWidth = 9999;
        return;
      }
      AddLabel(fieldId != kCampoPosicion);
      return;
  }
  child->flex = 1;
  child->foreground[StateNormal] = colour;
  AddChild(child, nullptr, nullptr);
}

// Controls that size themselves from the skin are stretched over the whole gadget.
void TGadgetPolivalentDataItem::AddStretched(TPDAUIEngineElement* child) {
  AddChild(child, nullptr, nullptr);
  child->flex = 1;
  child->minimumHeight = 0;
  child->minimumWidth = 0;
}

void TGadgetPolivalentDataItem::AddLabel(bool minimumFromFont) {
  valueLabel = new TPDAUIEngineElementAutoFitLabel();
  valueLabel->flex = 1;
  valueLabel->label = "";
  valueLabel->foreground[StateNormal] = foreground[StateNormal];
  valueLabel->font = font;
  if (minimumFromFont) {
    valueLabel->minimumFontSize = font.size;
  } else {
    valueLabel->maxLines = kPositionMaxLines;
    valueLabel->autoCalculateMaxLines = true;
  }
  AddChild(valueLabel, nullptr, nullptr);
}

void TGadgetPolivalentDataItem::AddLevelLayout() {
  TDibIG* frame =
      engine != nullptr ? engine->imageCache.GetImage("commonProgressBar", false, false) : nullptr;
  TDibIG* fill =
      engine != nullptr ? engine->imageCache.GetImage("commonProgressBarFull", false, false) : nullptr;
  TDataItemLevel level = AddDataItemLevelLayout(this, SkinScale(), frame, fill);
  valueLabel = level.label;
  levelBar = level.bar;
}

void TGadgetPolivalentDataItem::Paint(IDC& dc, int x, int y) {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(fieldId), value, false, false);
  const TColorIG colour = value.alarm ? TColoresIG::F_LtRed : foreground[StateNormal];
  if (fieldId == kCampoProgreso)
    PaintLevel(value, colour);
  else if (fieldId == kCampoPosicion)
    PaintPosition(value);
  else if (!DrawnByChild(fieldId, variant))
    PaintValue(value, colour);
  else if (DrawnAsPicture(fieldId))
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
  if (host == nullptr) return nullptr;
  auto* gadget = new TGadgetPolivalentDataItem(application, fieldId, variant);
  gadget->onContextMenuCommand = contextEvent;
  gadget->flex = 1;
  gadget->userValue = fieldId;
  gadget->border[StateNormal] = value->border[StateNormal];
  gadget->background[StateNormal] = value->background[StateNormal];
  gadget->foreground[StateNormal] = value->foreground[StateNormal];
  gadget->padding = value->padding;
  if (withMargin) gadget->margin = value->margin;
  gadget->minimumWidth = value->minimumWidth;
  gadget->minimumHeight = value->minimumHeight;
  gadget->font = value->font;
  host->InsertChild(gadget, host->IndexOfChild(value), nullptr, nullptr);
  host->RemoveChild(value);
  return gadget;
}

DString TGadgetPolivalentDataItem::GroupPosition(const DString& text) {
  DString grouped = Characters(text, 0, 3);
  grouped << " " << Characters(text, 3, 5) << " " << Characters(text, 5, 10) << " "
          << Characters(text, 10, 99);
  return grouped;
}

void TGadgetPolivalentDataItem::PaintPosition(const TValCampo& value) {
  if (valueLabel == nullptr) return;
  TintConfig& grouping = application->engine.config.textGroupingFormat;
  valueLabel->label = grouping == kGroupedPositionFormat ? GroupPosition(value.text) : value.text;
}

void TGadgetPolivalentDataItem::PaintValue(const TValCampo& value, TColorIG colour) {
  if (valueLabel == nullptr) return;
  if (valueLabel->maxLines == -1) valueLabel->maxLines = 2;
  ShowDataItemValue(application, parent, valueLabel, value, colour);
}

bool TGadgetPolivalentDataItem::OnLongPress(int x, int y, bool* handled) {
  return RaiseDataItemContextMenu(this, x, y, handled);
}
