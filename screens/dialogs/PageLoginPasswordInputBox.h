// An online service's user name and password, asked on the engine's behalf from a
// parameter string the engine wrote; the password goes back as a command string. For the
// "Dropbox" service the page reads and stores the engine's remembered credentials, the
// password only through its sealed setting.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElementCheckBox;
class TPDAUIEngineElementKeyboardBox;
class TPDAUIEngineElementTextBox;

// The values of the engine's parameter string; a missing key gives "" (and command 0).
struct TLoginParameters {
  explicit TLoginParameters(const DString& text);
  DString service;
  int32_t commandId;
  DString uiCommand;
  DString file;
  DString message;
};

class TPageLoginPasswordInputBox : public TLumtraScreen {
 public:
  TPageLoginPasswordInputBox(TLumtraApp* application, const DString& parameters);
  ~TPageLoginPasswordInputBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  DString service;
  int32_t commandId;
  DString uiCommand;
  DString file;
  DString message;
  DString login, password;

  TPDAUIEngineElement* lblService = nullptr;
  TPDAUIEngineElement* lblMessage = nullptr;
  TPDAUIEngineElementTextBox* txtLogin = nullptr;
  TPDAUIEngineElementTextBox* txtPassword = nullptr;
  TPDAUIEngineElementCheckBox* chkRemember = nullptr;
  TPDAUIEngineElementKeyboardBox* kbbKeyboardBox = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;

 private:
  bool IsStoredService() const;
  // False when an element is missing or of another kind: the page refuses to run.
  bool FindElements();
  bool OnRefusedEvent(TPDAUIEngineCommand& command);
  void LoadStored();
  TPDAUIEngineElementTextBox* FocusedBox();
  bool Edit(const DString& name);
  void RefreshButtons();
  void Ok();
  void Store();
  void Send();

  bool refused_ = false;
  bool passwordLost_ = false;  // the remembered password could not be opened and was dropped
};
