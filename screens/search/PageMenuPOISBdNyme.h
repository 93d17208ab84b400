// The guided search of the place-name database: the typed name narrows the places and
// the keyboard at each change.
#pragma once

#include "screens/search/PoiNameSearch.h"

class TPageMenuPOISBdNyme : public TPoiNameSearchPage {
 public:
  TPageMenuPOISBdNyme(TLumtraApp* application, const DString& title, int purpose, const DString& mapFile);

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
};
