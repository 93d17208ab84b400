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
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

enum Field {
  kPosition = 19,
  kHeading = 47,
  kTrackProfile = 66,
  kBattery = 98,
  kSpeedLimit = 99,
  kGoalBearing = 313,
  kManoeuvre = 314,
  kInstruction = 318,
  kManoeuvreAfter = 319,
  kRouteProfile = 339,
  kManoeuvreSmall = 372,
  kMapScale = 805,
  kZoom = 1502,
  kResolution = 1503,
  kProgress = 2103,
};

// The fields whose child draws itself.
bool DrawnByChild(int field) {
  switch (field) {
    case kHeading:
    case kTrackProfile:
    case kSpeedLimit:
    case kGoalBearing:
    case kManoeuvre:
    case kInstruction:
    case kManoeuvreAfter:
    case kRouteProfile:
    case kManoeuvreSmall:
    case kMapScale:
    case kZoom:
    case kResolution:
      return true;
    default:
      return false;
  }
}

bool LevelField(int field) {
  return field == kBattery || field == kProgress;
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

TDibIG* TUserControlPolivalentDataItem::Image(const char* name) {
  if (page != nullptr) return page->resources.GetImage(name, false, false);
  return engine != nullptr ? engine->imageCache.GetImage(name, false, false) : nullptr;
}

void TUserControlPolivalentDataItem::AddChildren() {
  TLumtraApp* app = application;
  TColorIG colour = foreground[StateNormal];
  switch (fieldId) {
    case kGoalBearing:
    case kManoeuvre:
    case kManoeuvreAfter:
    case kManoeuvreSmall:
    case kTrackProfile:
    case kRouteProfile: {
      TPDAUIEngineElement* child = NewPictureChild();
      child->flex = 1;
      child->foreground[StateNormal] = colour;
      AddChild(child, nullptr, nullptr);
      return;
    }
    case kHeading: {
      auto* compass = new TUserControlCompass(app);
      compass->foreground[StateNormal] = colour;
      AddDrawingChild(compass);
      return;
    }
    case kInstruction: {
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
    case kSpeedLimit: {
      auto* limit = new TUserControlMaxVelocity(app);
      // Skins and tests find the sign by this id.
      limit->id = "usercontrolMaxVelocity";
      AddDrawingChild(limit);
      return;
    }
    case kMapScale:
    case kZoom:
    case kResolution: {
      auto* scale = new TUserControlMapScale(app);
      scale->flex = 0;
      AddChild(scale, nullptr, nullptr);
      return;
    }
    case kBattery:
    case kProgress:
      AddLevelLayout();
      return;
    default:
      AddValueLabel(fieldId != kPosition);
  }
}

// The goal arrow, a next-manoeuvre picture, or (our choice, as the data-field gadget shows
// them) the profile graph of the track or of the route.
TPDAUIEngineElement* TUserControlPolivalentDataItem::NewPictureChild() {
  switch (fieldId) {
    case kGoalBearing:
      return new TGadgetArrowGoto(application);
    case kTrackProfile:
      return new TUserControlGraph(application, TUserControlGraph::Track, nullptr, true);
    case kRouteProfile:
      return new TUserControlGraph(application, TUserControlGraph::Route, nullptr, true);
    default:
      return new TGadgetNextManuobre(application, fieldId);
  }
}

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
  if (minimumFromFont) valueLabel->minimumFontSize = font.size;
  AddChild(valueLabel, nullptr, nullptr);
}

void TUserControlPolivalentDataItem::AddLevelLayout() {
  TDataItemLevel level =
      AddDataItemLevelLayout(this, SkinScale(), Image("commonProgressBar"), Image("commonProgressBarFull"));
  valueLabel = level.label;
  levelBar = level.bar;
}

void TUserControlPolivalentDataItem::Paint(IDC& dc, int x, int y) {
  TValCampo value;
  ReadField(fieldId, value);
  TColorIG colour = value.alarm ? TColoresIG::F_LtRed : foreground[StateNormal];
  if (LevelField(fieldId))
    PaintLevel(value, colour);
  else if (!DrawnByChild(fieldId))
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
