// What the two name searches of a POI file share: typing on the page's keyboard, which
// the engine restricts after each change to the characters that can follow; the list of
// results with distance, remark and group size; a group opened into its places; and the
// chosen place ended by the purpose.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "app/SelectionHolder.h"
#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElementKeyboardBox;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementTextBox;

// What the page does with the chosen place.
enum TPoiSearchPurpose {
  PoiGoTo = 0,
  PoiAnswerEngine = 1,
  PoiKeepForOpener = 2,
  PoiShowOnMap = 3,
  PoiGoToAtOnce = 4,  // the category list only: go to it, listing at once around the car or cursor
};

class TPoiNameSearchPage : public TLumtraScreen {
 public:
  TPoiNameSearchPage(TLumtraApp* application, const char* className, const DString& title, int purpose,
                     const DString& mapFile);
  ~TPoiNameSearchPage() override;

  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Searches the typed name (event "searchElements").
  void Search();

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementTextBox* txtName;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* lblFooter;
  TPDAUIEngineElementKeyboardBox* kbbKeyboardBox;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnDetails;
  TPDAUIEngineElement* btnCancel;

  TGeoCode chosenPlace;  // the opener reads it (purpose 2)
  DString title;
  int32_t purpose;
  DString mapFile;
  VectorP<TGeoCode> results;  // owned; row i carries entry i

 protected:
  void FindSearchElements();
  void DisableEditKeys();
  // The layer word of the query; results keep their own when keepLayer.
  virtual int32_t QueryLayer() const { return 0; }
  virtual bool KeepResultLayers() const { return false; }
  // "ok" takes the selected row (the by-name page picks it again here).
  virtual void OnOk();
  void OnCancel();
  void OpenChosen(const TGeoCode& place);

 private:
  void OnSelectionChanged();
  void OnOkEnd(TPDAUIEngineCommand& command);
  void OnShowDetails();
  void ActOnPurpose();
  bool HasSelection() const;

  bool answered_ = false;
  TSelectionHolder selection_;
};
