// One picture file with its title and zoom read-out: fitted when it opens, shown at its
// natural size, zoomed in and out and panned. The engine's photo-view request opens and
// closes it; it answers nobody.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"
#include "platform/engine/StringNomFitx.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementImageZoomeableBox;

class TPageImageViewer : public TLumtraScreen {
 public:
  TPageImageViewer(TLumtraApp* application, const DString& imageFile, const DString& title);
  ~TPageImageViewer() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // The wheel anywhere on the page zooms the picture; so does a double tap, whose gap in
  // milliseconds is the wheel's amount.
  void OnMouseWheel(int x, int y, int delta) override;
  void OnDoubleClick(int x, int y, double elapsedMs) override;

  DString title;
  TStringNomFitx imageFile;

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementImageZoomeableBox* imgImage;
  TPDAUIEngineElement* lblZoom;

 private:
  void ShowZoom();
};
