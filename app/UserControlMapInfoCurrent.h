// Where the user is: the element under the map cursor (with a button for its attachments),
// on-road the street or else the receiver's state, else the current file's name or a
// compass.
#pragma once

#include "app/LumtraUserControl.h"

class TUserControlCompass;

class TUserControlMapInfoCurrent : public TLumtraUserControl {
 public:
  explicit TUserControlMapInfoCurrent(TLumtraApp* application);
  ~TUserControlMapInfoCurrent() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  void Refresh();
  // "{E217}: " and the state's text; nothing after the colon for a state outside 0-6.
  DString GpsStateText(int state);

  TPDAUIEngineElement* valueLabel = nullptr;  // "lblValue"
  TPDAUIEngineElement* moreButton = nullptr;  // "btnMore"
  TUserControlCompass* compass = nullptr;     // "usercontrolCompass"

 private:
  bool ShowElementOrStreet();
  void ShowFileOrCompass();
};
