// The points of interest of one category around a reference place, nearest first with
// their distance. The reference comes from the location chooser, the category from the
// file's category tree; the chosen place goes by the purpose (TPoiSearchPurpose).
#pragma once

#include "app/Screen.h"
#include "app/SelectionHolder.h"
#include "base/Vector.h"
#include "platform/engine/GeoCode.h"
#include "screens/search/PlaceReply.h"

class TPDAUIEngineElementListBox;

class TPageMenuPOIS : public TLumtraScreen, public TPlaceReply {
 public:
  TPageMenuPOIS(TLumtraApp* application, const DString& title, int purpose, const DString& mapFile,
                const DString& categoryNumbers);
  ~TPageMenuPOIS() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  const TGeoCode& RepliedPlace() const override { return chosenPlace; }

  // Searches around the reference and lists what is found.
  void Fill();
  // The reference's caption on its button.
  void ShowReference();

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* boxBodyHeader;
  TPDAUIEngineElement* btnReference;
  TPDAUIEngineElement* btnCategory;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* lblFooter;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnDetails;
  TPDAUIEngineElement* btnCancel;

  TGeoCode chosenPlace;
  DString title;
  int purpose;
  DString categoryNumbers;
  DString mapFile;
  TElementoGPS* categoryRoot;  // engine-owned; null for a file without categories
  VectorP<TGeoCode> results;   // owned; row i carries entry i
  VectorP<TElementoGPS> resultElements;
  bool askingAtStart;
  TGeoCode reference;
  TElementoGPS* category;  // engine-owned; null until chosen

 private:
  bool HasSelection() const;
  void OnStart();
  void OnChangeReference();
  void OnChangeReferenceEnd(TPDAUIEngineCommand& command);
  void OnChangeCategory();
  void OnChangeCategoryEnd(TPDAUIEngineCommand& command);
  void OnSelectionChanged();
  void OnShowDetails();
  void OnOk();
  void OnCancel();

  bool shown_ = false;
  bool answered_ = false;
  TSelectionHolder selection_;
};
