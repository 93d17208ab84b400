/*
 * Chooses and builds the child element that shows an engine field inside a data item. A table maps
 * the field to a kind of child, with separate columns for the gadget and the skin-placed item.
 * AddDataItemChild then builds that kind: labels and level bars are handed back so that the caller
 * can fill them with values, while controls that draw themselves give back nulls. The order of
 * adding a child and setting its properties matters, because some controls set themselves up when
 * they are added.
 */
#include "app/DataItemChild.h"

#include "app/GadgetArrowGoto.h"
#include "app/GadgetNextManuobre.h"
#include "app/LumtraApp.h"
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
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/AutoFitLabel.h"

namespace {

using Child = TDataItemChild;

// Each item's child for a field; any field not listed shows as a value label in both. The
// gadget gives more fields a picture of their own than the skin-placed item does.
struct FieldChildren {
  // The lookup key. RowOf stops at the first match, so a second row for the same field would have
  // no effect.
  int field;
  Child gadget;
  // Differs from `gadget` only for the speed and the battery.
  Child gadgetVariant;
  Child skinItem;
};

// The battery shows how the columns differ: the gadget gives a value label, its variant the
// battery control, and the skin item a level bar with images from its page. A new kind used here
// also needs a branch in one of the builders below, or it ends up in AddSizedControl as a map
// scale.
constexpr FieldChildren kFieldChildren[] = {
    {kCampoPosicion, Child::PositionLabel, Child::PositionLabel, Child::PlainLabel},
    {kCampoVelocidad, Child::Speed, Child::BigSpeed, Child::ValueLabel},
    {kCampoRumbo, Child::Compass, Child::Compass, Child::Compass},
    {kCampoPerfilTrack, Child::TrackGraph, Child::TrackGraph, Child::TrackGraph},
    {kCampoBateria, Child::ValueLabel, Child::Battery, Child::PageLevel},
    {kCampoLimite, Child::SpeedLimit, Child::SpeedLimit, Child::SpeedLimit},
    {kCampoRumboObjetivo, Child::Arrow, Child::Arrow, Child::Arrow},
    {kCampoManiobra, Child::Manoeuvre, Child::Manoeuvre, Child::Manoeuvre},
    {kCampoInstruccion, Child::ScrollingInstruction, Child::ScrollingInstruction, Child::Instruction},
    {kCampoRadar, Child::Manoeuvre, Child::Manoeuvre, Child::Manoeuvre},
    {kCampoPerfilRuta, Child::RouteGraph, Child::RouteGraph, Child::RouteGraph},
    {kCampoDistRadar, Child::CameraDistance, Child::CameraDistance, Child::ValueLabel},
    {kCampoLimiteVia, Child::SpeedLimit, Child::SpeedLimit, Child::ValueLabel},
    {kCampoManiobra2, Child::Manoeuvre, Child::Manoeuvre, Child::Manoeuvre},
    {kCampoPerfil, Child::RouteElseTrackGraph, Child::RouteElseTrackGraph, Child::ValueLabel},
    {kCampoSatelites, Child::Satellites, Child::Satellites, Child::ValueLabel},
    {kCampoEscala, Child::MapScale, Child::MapScale, Child::MapScale},
    {kCampoZoom, Child::MapScale, Child::MapScale, Child::MapScale},
    {kCampoResolucion, Child::MapScale, Child::MapScale, Child::MapScale},
    {kCampoProgreso, Child::Level, Child::Level, Child::PageLevel},
};

// Null means the field has no row; both lookups turn that into a value label.
const FieldChildren* RowOf(int field) {
  for (const FieldChildren& row : kFieldChildren)
    if (row.field == field) return &row;
  return nullptr;
}

constexpr int kInstructionFontSize = 16;
constexpr int kPositionMaxLines = 3;

// Controls that size themselves from the skin are stretched over the whole item.
void AddStretched(TPDAUIEngineElementBox* item, TPDAUIEngineElement* child) {
  // The child is added first so that the values below have the last word over sizes the control
  // takes from the skin.
  item->AddChild(child, nullptr, nullptr);
  child->flex = 1;
  child->minimumHeight = 0;
  child->minimumWidth = 0;
}

// Only two kinds get extra settings here. PlainLabel passes through both tests and keeps the
// label's own limits.
TPDAUIEngineElementAutoFitLabel* AddLabel(TPDAUIEngineElementBox* item, Child child) {
  auto* label = new TPDAUIEngineElementAutoFitLabel();
  label->flex = 1;
  label->label = "";
  label->foreground[StateNormal] = item->foreground[StateNormal];
  label->font = item->font;
  if (child == Child::ValueLabel) {
    // With the smallest size equal to the item's font size, the text is never fitted by going
    // below that size.
    label->minimumFontSize = item->font.size;
  } else if (child == Child::PositionLabel) {
    label->maxLines = kPositionMaxLines;
    label->autoCalculateMaxLines = true;
  }
  item->AddChild(label, nullptr, nullptr);
  return label;
}

TDibIG* LevelImage(TPDAUIEngineElementBox* item, Child child, const char* name) {
  // An item without a page falls through to the engine's cache, and one without an engine either
  // gets a null image.
  if (child == Child::PageLevel && item->page != nullptr)
    return item->page->resources.GetImage(name, false, false);
  return item->engine != nullptr ? item->engine->imageCache.GetImage(name, false, false) : nullptr;
}

// Frame and fill are looked up by the same rule, so a page that brings its own bar images should
// supply both.
TDataItemLevel AddLevel(TPDAUIEngineElementBox* item, Child child, float scale) {
  TDibIG* frame = LevelImage(item, child, "commonProgressBar");
  TDibIG* fill = LevelImage(item, child, "commonProgressBarFull");
  return AddDataItemLevelLayout(item, scale, frame, fill);
}

// Shared by both instruction kinds; only the moment of the call differs, before or after the panel
// is added.
void SetInstructionLook(TUserControlMapInfoNext* panel, TColorIG colour) {
  panel->font.size = kInstructionFontSize;
  panel->font.bold = true;
  panel->flex = 1;
  panel->embedded = true;
  panel->foreground[StateNormal] = colour;
  panel->background[StateNormal].kind = BackgroundColor;
  panel->background[StateNormal].alpha = 1;
}

// The embedded panel loads differently by when it is set up: set up before, it drops its
// background when it loads; set up after, it keeps the solid one.
void AddInstruction(TLumtraApp* application, TPDAUIEngineElementBox* item, Child child) {
  auto* panel = new TUserControlMapInfoNext(application);
  // The colour is copied from the item before anything is added to it, so both orders below use
  // the same one.
  const TColorIG colour = item->foreground[StateNormal];
  if (child == Child::Instruction) {
    // Adding loads the panel, so the look is set afterwards and the solid background stays.
    item->AddChild(panel, nullptr, nullptr);
    SetInstructionLook(panel, colour);
    return;
  }
  // Must stay ahead of both AddChild calls: the panel has to find its look already set when it
  // loads inside the scroller.
  SetInstructionLook(panel, colour);
  auto* scroller = new TPDAUIEngineElementBox();
  scroller->layout = LayoutVerticalScroll;
  scroller->flex = 1;
  item->AddChild(scroller, nullptr, nullptr);
  scroller->AddChild(panel, nullptr, nullptr);
}

// The children that take the item's colour and share its space.
TPDAUIEngineElement* NewPicture(TLumtraApp* application, int field, Child child) {
  switch (child) {
    case Child::Arrow:
      return new TGadgetArrowGoto(application);
    case Child::Manoeuvre:
      // Several fields share this kind, so the field is passed on for the control to tell them
      // apart.
      return new TGadgetNextManuobre(application, field);
    case Child::TrackGraph:
      return new TUserControlGraph(application, TUserControlGraph::Track, nullptr, true);
    case Child::RouteGraph:
      return new TUserControlGraph(application, TUserControlGraph::Route, nullptr, true);
    case Child::RouteElseTrackGraph:
      return new TUserControlGraph(application, TUserControlGraph::RouteElseTrack, nullptr, true);
    default:
      return nullptr;
  }
}

// The controls stretched over the item.
TPDAUIEngineElement* NewStretched(TLumtraApp* application, TPDAUIEngineElementBox* item, int field,
                                  Child child) {
  switch (child) {
    case Child::Compass:
    case Child::CameraDistance: {
      TPDAUIEngineElement* control =
          child == Child::Compass ? static_cast<TPDAUIEngineElement*>(new TUserControlCompass(application))
                                  : new TUserControlDistNextRadar(application);
      control->foreground[StateNormal] = item->foreground[StateNormal];
      return control;
    }
    case Child::SpeedLimit: {
      auto* limit = new TUserControlMaxVelocity(application);
      // The limit kind serves two fields in the gadget, and this tells the sign which of them to
      // show.
      limit->limitField = field;
      // Skins and tests find the sign by this id.
      limit->id = "usercontrolMaxVelocity";
      return limit;
    }
    case Child::Speed:
      return new TUserControlVelocity(application);
    case Child::BigSpeed:
      return new TUserControlVelocityBig(application);
    default:
      return nullptr;
  }
}

// The controls that keep a size of their own.
void AddSizedControl(TLumtraApp* application, TPDAUIEngineElementBox* item, Child child) {
  if (child == Child::Satellites) {
    auto* satellites = new TUserControlSatellites(application);
    satellites->id = "usercontrolSatellites";
    item->AddChild(satellites, nullptr, nullptr);
  } else if (child == Child::Battery) {
    auto* battery = new TUserControlBattery(application);
    battery->id = "usercontrolBattery";
    item->AddChild(battery, nullptr, nullptr);
    // The limits are lifted after the control is added, so that they replace any it set while
    // loading. The minimum of 0 lets it shrink with a small item.
    battery->minimumHeight = battery->minimumWidth = 0;
    battery->maximumHeight = 99999;
    battery->maximumWidth = 9999;
  } else {
    auto* scale = new TUserControlMapScale(application);
    // A flex of 0 keeps the scale from being stretched to fill the item.
    scale->flex = 0;
    item->AddChild(scale, nullptr, nullptr);
  }
}

}  // namespace

TDataItemChild GadgetChildFor(int field, bool variant) {
  const FieldChildren* row = RowOf(field);
  // The variant makes no difference for a field without a row.
  if (row == nullptr) return Child::ValueLabel;
  return variant ? row->gadgetVariant : row->gadget;
}

TDataItemChild SkinItemChildFor(int field) {
  const FieldChildren* row = RowOf(field);
  return row != nullptr ? row->skinItem : Child::ValueLabel;
}

bool IsLevel(TDataItemChild child) {
  return child == Child::Level || child == Child::PageLevel;
}

// Lists the kinds that need a value from outside, so a kind added to the enum counts as drawing
// itself until it is named here. AddDataItemChild relies on this to pick between the label or
// level path and the control builders.
bool DrawsItself(TDataItemChild child) {
  switch (child) {
    case Child::ValueLabel:
    case Child::PlainLabel:
    case Child::PositionLabel:
    case Child::Level:
    case Child::PageLevel:
      return false;
    default:
      return true;
  }
}

// Here the default is the other way round: an unlisted kind counts as showing a number or text.
// Speed, limit and camera distance therefore stay out although they draw themselves.
bool DrawsPicture(TDataItemChild child) {
  switch (child) {
    case Child::Battery:  // a bar or a plug, or nothing without a battery
    case Child::Arrow:
    case Child::Manoeuvre:
    case Child::TrackGraph:
    case Child::RouteGraph:
    case Child::RouteElseTrackGraph:
    case Child::Compass:
    case Child::Satellites:
      return true;
    default:
      return false;
  }
}

TDataItemLevel AddDataItemChild(TLumtraApp* application, TPDAUIEngineElementBox* item, int field,
                                TDataItemChild child, float scale) {
  // Labels and levels are settled first, since none of the builders below knows them; they would
  // fall through to the map scale.
  if (!DrawsItself(child)) {
    if (IsLevel(child)) return AddLevel(item, child, scale);
    return TDataItemLevel{AddLabel(item, child), nullptr};
  }
  // The builders are tried in turn, and each creates an element only for its own kinds, so a
  // declined kind leaves nothing to release.
  if (TPDAUIEngineElement* picture = NewPicture(application, field, child)) {
    picture->flex = 1;
    picture->foreground[StateNormal] = item->foreground[StateNormal];
    item->AddChild(picture, nullptr, nullptr);
  } else if (TPDAUIEngineElement* control = NewStretched(application, item, field, child)) {
    AddStretched(item, control);
  } else if (child == Child::Instruction || child == Child::ScrollingInstruction) {
    AddInstruction(application, item, child);
  } else {
    AddSizedControl(application, item, child);
  }
  // Both pointers stay null, which ShowDataItemLevel accepts and answers by doing nothing. A
  // caller that uses the label itself must test it first.
  return TDataItemLevel{};
}
