// The files to save: one ticked check box per modified element the engine can save; yes
// saves the ticked ones, then the mode's follow-up runs (the user's files closed, or the
// program ends); no runs the follow-up without saving.
#pragma once

#include <vector>

#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"

class TElementoGPS;
class TPDAUIEngineElementCheckBox;

enum TSaveFilesMode {
  SaveFilesOnly = 0,
  SaveFilesAndClose = 1,  // then command 2613
  SaveFilesAndQuit = 2,   // then command 675; cancel shown
};

class TPageInputSaveFiles : public TLumtraScreen {
 public:
  // Empty texts keep the skin's.
  TPageInputSaveFiles(TLumtraApp* application, int mode, const DString& title, const DString& message);
  ~TPageInputSaveFiles() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  int32_t mode;  // TSaveFilesMode; other values save and stay open
  DString title;
  DString message;
  VectorP<TElementoGPS> elements;  // the engine's; box i is element i

  TPDAUIEngineElement* imgIcon;
  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* lblMessage;
  TPDAUIEngineElement* boxOptions;
  TPDAUIEngineElement* chkTemplate;
  TPDAUIEngineElement* btnYes;
  TPDAUIEngineElement* btnNo;
  TPDAUIEngineElement* btnCancel;

 private:
  void OfferElements();
  void OnYes();
  void OnNo();
  // Runs the mode's follow-up and closes; false for a mode that stays open.
  bool FollowUp();

  // The box made for each element, in the elements' order: kept apart from boxOptions'
  // children, which may hold the template or other elements of the skin.
  std::vector<TPDAUIEngineElementCheckBox*> boxes_;
};
