// A screen made of the skin page named after its class ("TPageGallery" shows
// "pageGallery"), for benches that need a page under what they measure.
#pragma once

#include "app/Screen.h"

class BenchScreen : public TLumtraScreen {
 public:
  BenchScreen(TLumtraApp* owner, const char* className);
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml* xml, TFicheroKDX* kdx) override;
};
