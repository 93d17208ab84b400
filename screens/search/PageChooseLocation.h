// How the user gives a place: current or cursor position, an address, a point on the map,
// a waypoint, typed coordinates, bearing and distance, a POI or a favourite. Each source
// opens its screen; the place it hands back goes to the opener (purpose 0) or answers the
// engine's place request (purpose 1).
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "app/ScreenFactory.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;

class TPageChooseLocation : public TLumtraScreen {
 public:
  // The rows' source ids; they stay the same when rows are hidden.
  enum Source {
    kCurrentPosition = 0,
    kCursorPosition = 1,
    kAddress = 2,
    kPickOnMap = 3,
    kCoordinates = 4,
    kWaypoint = 5,
    kBearingAndDistance = 6,
    kPoi = 7,
    kFavourite = 8,
  };

  // An empty title keeps the skin's; hideCurrentEntries 1 leaves out the current and
  // cursor position rows.
  TPageChooseLocation(TLumtraApp* application, const DString& title, int purpose, int hideCurrentEntries);
  ~TPageChooseLocation() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  DString title;
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TGeoCode chosenPlace;  // the opener reads it on the reply
  int32_t purpose;
  TElementoGPS* pendingWaypoint = nullptr;  // owned while the coordinate sheet is open
  int32_t hideCurrentEntries;

 private:
  void AddRow(const char* key, int source);
  void OnOk();
  // A sub-screen from the factory, shown above this page with its reply.
  void Open(const char* className, const TScreenArguments& arguments, const char* reply);
  bool OnReply(TPDAUIEngineCommand& command);
  void SelectCoordinates();
  void OnCoordinatesEnd(const TPDAUIEngineCommand& command);
  void OnWaypointEnd(const TPDAUIEngineCommand& command);
  void Finish(bool ok);

  bool requestAnswered_ = false;  // the engine's request is answered once
};
