// The itinerary: the places a route will visit in order, one repeater row each with its
// leg's distance and time. Places are added, removed, moved, shown on the map, and the
// whole list is followed.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Screen.h"
#include "app/SelectionHolder.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementRepeater;

class TPageMenuItinerary : public TLumtraScreen {
 public:
  explicit TPageMenuItinerary(TLumtraApp* application);
  ~TPageMenuItinerary() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  int32_t listType = etfFavoritos;  // the command handler sets 1
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* btnAdd = nullptr;
  TPDAUIEngineElement* btnGo = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* btnZoom = nullptr;
  TPDAUIEngineElement* btnRemove = nullptr;
  TPDAUIEngineElementRepeater* rptRepeater = nullptr;
  TPDAUIEngineElement* rpiRepeaterItem = nullptr;  // the row template, kept off the page

 private:
  TListaGeoCodes* List();
  void Fill(int selected);
  void AddRow(const TGeoCode& entry, int index, const TListaGeoCodes& list);
  void RefreshButtons();
  // Shows the engine's error text; false when there was one.
  bool Check(bool done, const DString& error);
  // Saves the list, then works the legs out again; false after showing an error.
  bool SaveAndRefresh();
  void OnAddEnd(TPDAUIEngineCommand& command);
  void OnDeleteEnd(TPDAUIEngineCommand& command);
  void Move(int from, int to);
  void Zoom();
  void Go();

  std::unique_ptr<TPDAUIEngineElement> template_;
  // The place shown by "zoom" lives as long as the page, so that the show-in-map page
  // can paint it after the command returns.
  std::unique_ptr<TGeoCode> zoomed_;
  TSelectionHolder selection_;
};
