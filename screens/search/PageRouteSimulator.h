// Where a simulated drive starts and ends: each side is chosen from a list of sources,
// whose screen gives the place, and described below its list. OK asks the engine to drive
// between them.
#pragma once

#include "app/Screen.h"
#include "app/ScreenFactory.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElementComboBox;

class TPageRouteSimulator : public TLumtraScreen {
 public:
  explicit TPageRouteSimulator(TLumtraApp* application);
  ~TPageRouteSimulator() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Combo selections, OK and the two descriptions after a side changed.
  void RefreshButtons();

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementComboBox* cbbFrom;
  TPDAUIEngineElement* lblFrom;
  TPDAUIEngineElementComboBox* cbbTo;
  TPDAUIEngineElement* lblTo;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;
  TGeoCode fromPlace;  // kind 0: the current position
  TGeoCode toPlace;

 private:
  void FillSources(TPDAUIEngineElementComboBox* combo);
  void OnSourceChosen(bool start);
  bool OnReply(TPDAUIEngineCommand& command);
  void Open(const char* className, const TScreenArguments& arguments, const char* replyStem, bool start);
};

// A side's description: its name, street, cross street, number, city and area, each
// after its separator once something stands before it. Empty for kind 0.
DString SimulatorPlaceText(const TGeoCode& place, const DString& homeTitle);
