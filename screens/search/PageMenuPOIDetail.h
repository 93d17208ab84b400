// What is known of one place a search found: its picture and a column of title/value rows
// (what it is, its name, the address at its position, its remark, its distance). The page
// only shows; "cancel" closes it.
#pragma once

#include "app/Screen.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElementImageBox;

class TPageMenuPOIDetail : public TLumtraScreen {
 public:
  // useReferencePosition: the place is completed at the reference's position (the search
  // around a reference opens it so).
  TPageMenuPOIDetail(TLumtraApp* application, const TGeoCode& place, const TGeoCode& reference,
                     bool useReferencePosition);
  ~TPageMenuPOIDetail() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override { return OnViewOnlyEvent(command); }

  TPDAUIEngineElement* boxResult;
  TPDAUIEngineElement* boxResultTemplate;
  TPDAUIEngineElementImageBox* imgDetail;
  TGeoCode place;
  TGeoCode reference;
  bool useReferencePosition;

 private:
  void Complete();
  void AddRow(const DString& title, const DString& value, bool twoLines);
  void ShowIcon();
};
