// The name search of a POI file within one of its categories and, where the engine
// offers countries, a country. The category is asked for first; cancelling that first
// ask leaves the search.
#pragma once

#include "screens/search/PoiNameSearch.h"

class TElementoGPS;

class TPageMenuPOISByName : public TPoiNameSearchPage {
 public:
  TPageMenuPOISByName(TLumtraApp* application, const DString& title, int purpose, const DString& mapFile);

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyChar(int character, bool* handled, bool* suppress, int extra) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* boxCountry;
  TPDAUIEngineElement* btnCountry;
  TPDAUIEngineElement* btnCategory;
  TElementoGPS* categoryRoot;  // engine-owned; null for a file without categories
  TElementoGPS* category;      // engine-owned; null until one is chosen
  bool categoryAsked;

 protected:
  int32_t QueryLayer() const override;
  bool KeepResultLayers() const override { return true; }

 private:
  void LoadCountry();
  void OnChangeCountry();
  void OnChangeCountryEnd(TPDAUIEngineCommand& command);
  void OnChangeCategory();
  void OnChangeCategoryEnd(TPDAUIEngineCommand& command);
};
