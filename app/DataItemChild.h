// The child a data item makes for its engine field, shared by the data-field gadget made in
// code and the data-field control a skin places. The two know different sets of fields and
// set a few children up their own way; each kind below is one such child, and one table
// gives each item's kind for a field.
#pragma once

#include "app/DataItemValue.h"

class TLumtraApp;
class TPDAUIEngineElementBox;

enum class TDataItemChild {
  ValueLabel,            // a value that fits its space, no smaller than the item's font
  PlainLabel,            // a value label with the label's own smallest font
  PositionLabel,         // the gadget's position: up to three lines, counted from the text
  Level,                 // a value over a level bar, the bar's images from the UI engine
  PageLevel,             // the same, the images from the item's page first
  Arrow,                 // the direction arrow to the goal
  Manoeuvre,             // a next-manoeuvre picture
  TrackGraph,            // the profile graph of the track
  RouteGraph,            // the profile graph of the route
  RouteElseTrackGraph,   // the route's profile graph while there is one, else the track's
  Compass,               // the compass, stretched over the item
  CameraDistance,        // the distance to the next speed camera, stretched
  Speed,                 // the speed control, stretched
  BigSpeed,              // the large speed control, stretched
  SpeedLimit,            // the speed-limit sign of the item's field, stretched
  Instruction,           // the embedded next-instruction panel, set up once it is loaded
  ScrollingInstruction,  // the same, set up before it loads, in a box of its own that scrolls
  Satellites,            // the satellites control
  Battery,               // the battery control, stretched without limit
  MapScale,              // the map scale, at its own size
};

// The data-field gadget's child: the variant asks for the large speed control and the
// battery control.
TDataItemChild GadgetChildFor(int field, bool variant);
// The skin-placed data item's child.
TDataItemChild SkinItemChildFor(int field);

// A level child: paint fills its label and bar.
bool IsLevel(TDataItemChild child);
// The child draws the field itself: paint has no value to put in a label.
bool DrawsItself(TDataItemChild child);
// The child draws a picture rather than a number: there is no unit to show beside it.
bool DrawsPicture(TDataItemChild child);

// Adds the child to the item, coloured and sized as the item is (a level's bar scaled by
// `scale`); returns its value label and, for a level, its bar, or nulls for a child that
// draws itself.
TDataItemLevel AddDataItemChild(TLumtraApp* application, TPDAUIEngineElementBox* item, int field,
                                TDataItemChild child, float scale);
