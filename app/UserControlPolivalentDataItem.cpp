/*
 * A data item that can show any engine field, with children chosen by the field's id. Load takes
 * the id from the compiled stream or the XML node and then builds the children once: a drawing
 * control, a label with a level bar, or a plain value label. Paint reads the field each time,
 * fills the label or level where there is one, and lets the base class draw the children. Fields
 * drawn by their child get nothing from Paint, as that child finds its own data.
 */
#include "app/UserControlPolivalentDataItem.h"

#include "app/DataItemValue.h"
#include "app/GadgetArrowGoto.h"
#include "app/GadgetNextManuobre.h"
#include "app/LumtraApp.h"
#include "app/UserControlCompass.h"
#include "app/UserControlGraph.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMaxVelocity.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

// The fields whose child draws itself.
bool DrawnByChild(int field) {
  // Keep this list in step with AddChildren: these are the fields for which it makes no value
  // label. A field listed here but left to the default branch there would get a label that is
  // never filled.
  switch (field) {
    case kCampoRumbo:
    case kCampoPerfilTrack:
    case kCampoLimite:
    case kCampoRumboObjetivo:
    case kCampoManiobra:
    case kCampoInstruccion:
    case kCampoRadar:
    case kCampoPerfilRuta:
    case kCampoManiobra2:
    case kCampoEscala:
    case kCampoZoom:
    case kCampoResolucion:
      return true;
    default:
      return false;
  }
}

bool LevelField(int field) {
  return field == kCampoBateria || field == kCampoProgreso;
}

}  // namespace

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
  // The stream comes first when there is one. The id is read after the base class's data, in the
  // order SaveCompiled writes it.
  if (stream != nullptr) {
    int32_t stored = -1;
    *stream >> stored;
    fieldId = stored;
  } else if (node != nullptr) {
    fieldId = node->GetAttributeInt("campo", fieldId, 1.0f);
  }
  // While a skin is being compiled the item stays without these children; they are built from the
  // id when it is loaded for use. The id must therefore be settled before this point.
  if (owner == nullptr || owner->skinCompilingMode) return;
  AddChildren();
}

void TUserControlPolivalentDataItem::SaveCompiled(TFicheroKDX& stream) {
  // Load reads the base data first and the id second, so a change of order or size here must be
  // made there too.
  TLumtraUserControl::SaveCompiled(stream);
  stream << static_cast<int>(fieldId);
}

TDibIG* TUserControlPolivalentDataItem::Image(const char* name) {
  // The page's own resources are used when the item has a page, the engine's cache otherwise. With
  // neither, the result is null.
  if (page != nullptr) return page->resources.GetImage(name, false, false);
  return engine != nullptr ? engine->imageCache.GetImage(name, false, false) : nullptr;
}

void TUserControlPolivalentDataItem::AddChildren() {
  TLumtraApp* app = application;
  TColorIG colour = foreground[StateNormal];
  // Only the level fields and the default branch set valueLabel; for the others it stays null.
  switch (fieldId) {
    case kCampoRumboObjetivo:
    case kCampoManiobra:
    case kCampoRadar:
    case kCampoManiobra2:
    case kCampoPerfilTrack:
    case kCampoPerfilRuta: {
      TPDAUIEngineElement* child = NewPictureChild();
      child->flex = 1;
      child->foreground[StateNormal] = colour;
      AddChild(child, nullptr, nullptr);
      return;
    }
    case kCampoRumbo: {
      auto* compass = new TUserControlCompass(app);
      compass->foreground[StateNormal] = colour;
      AddDrawingChild(compass);
      return;
    }
    case kCampoInstruccion: {
      auto* panel = new TUserControlMapInfoNext(app);
      AddChild(panel, nullptr, nullptr);
      panel->font.size = 16;
      panel->font.bold = true;
      panel->flex = 1;
      panel->embedded = true;
      panel->background[StateNormal].kind = BackgroundColor;
      panel->background[StateNormal].alpha = 1;
      panel->foreground[StateNormal] = colour;
      return;
    }
    case kCampoLimite: {
      auto* limit = new TUserControlMaxVelocity(app);
      // Skins and tests find the sign by this id.
      limit->id = "usercontrolMaxVelocity";
      AddDrawingChild(limit);
      return;
    }
    case kCampoEscala:
    case kCampoZoom:
    case kCampoResolucion: {
      // The scale does not go through AddDrawingChild, which would clear the minimum width of 60
      // that its constructor sets.
      auto* scale = new TUserControlMapScale(app);
      scale->flex = 0;
      AddChild(scale, nullptr, nullptr);
      return;
    }
    case kCampoBateria:
    case kCampoProgreso:
      AddLevelLayout();
      return;
    default:
      // The position is the one value whose label is not held to the item's font size as a
      // minimum.
      AddValueLabel(fieldId != kCampoPosicion);
  }
}

// The goal arrow, a next-manoeuvre picture, or (our choice, as the data-field gadget shows
// them) the profile graph of the track or of the route.
TPDAUIEngineElement* TUserControlPolivalentDataItem::NewPictureChild() {
  switch (fieldId) {
    case kCampoRumboObjetivo:
      return new TGadgetArrowGoto(application);
    case kCampoPerfilTrack:
      return new TUserControlGraph(application, TUserControlGraph::Track, nullptr, true);
    case kCampoPerfilRuta:
      return new TUserControlGraph(application, TUserControlGraph::Route, nullptr, true);
    default:
      // Three fields arrive here, kCampoManiobra, kCampoRadar and kCampoManiobra2; the gadget is
      // told which by the id.
      return new TGadgetNextManuobre(application, fieldId);
  }
}

// The minimum sizes are cleared so that a child's own defaults cannot demand more room than a
// small item has.
void TUserControlPolivalentDataItem::AddDrawingChild(TPDAUIEngineElement* child) {
  AddChild(child, nullptr, nullptr);
  child->flex = 1;
  child->minimumHeight = 0;
  child->minimumWidth = 0;
}

void TUserControlPolivalentDataItem::AddValueLabel(bool minimumFromFont) {
  valueLabel = new TPDAUIEngineElementAutoFitLabel();
  valueLabel->flex = 1;
  valueLabel->foreground[StateNormal] = foreground[StateNormal];
  valueLabel->font = font;
  // Setting the minimum to the item's own size keeps the fitting from going below the font the
  // skin chose.
  if (minimumFromFont) valueLabel->minimumFontSize = font.size;
  AddChild(valueLabel, nullptr, nullptr);
}

void TUserControlPolivalentDataItem::AddLevelLayout() {
  // Both parts are kept, because PaintLevel passes them back on each paint. The label shares
  // valueLabel with the plain values, so an item has one or the other.
  TDataItemLevel level =
      AddDataItemLevelLayout(this, SkinScale(), Image("commonProgressBar"), Image("commonProgressBarFull"));
  valueLabel = level.label;
  levelBar = level.bar;
}

void TUserControlPolivalentDataItem::Paint(IDC& dc, int x, int y) {
  TValCampo value;
  ReadField(fieldId, value);
  // An alarm on the field overrides the skin's colour for this paint only; the item's own
  // foreground is left unchanged, so the normal colour returns when the alarm ends.
  TColorIG colour = value.alarm ? TColoresIG::F_LtRed : foreground[StateNormal];
  if (LevelField(fieldId))
    PaintLevel(value, colour);
  else if (!DrawnByChild(fieldId))
    PaintValue(value, colour);
  // The children are drawn last, so they show the value just read and not that of the previous
  // paint.
  TLumtraUserControl::Paint(dc, x, y);
}

void TUserControlPolivalentDataItem::PaintLevel(const TValCampo& value, TColorIG colour) {
  ShowDataItemLevel(this, TDataItemLevel{valueLabel, levelBar}, value, colour);
}

void TUserControlPolivalentDataItem::PaintValue(const TValCampo& value, TColorIG colour) {
  // There is no label when Load stopped before AddChildren, as it does during skin compiling.
  if (valueLabel == nullptr) return;
  ShowDataItemValue(application, parent, valueLabel, value, colour);
}

// A long press without a context command is the item's own: it does not reach the page.
bool TUserControlPolivalentDataItem::OnLongPress(int x, int y, bool* handled) {
  return RaiseDataItemContextMenu(this, x, y, handled);
}
