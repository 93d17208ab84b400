// The skin packages of the skins folder with their title, description and preview; the
// one picked is loaded at once, kept in the skin setting, and the page is rebuilt in it.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;

class TPageMenuSkinManager : public TLumtraScreen {
 public:
  explicit TPageMenuSkinManager(TLumtraApp* application);
  ~TPageMenuSkinManager() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The id of the row of the skin in use.
  static constexpr int kSkinInUse = 1;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  Vector<DString> names{8, 8};  // the package of each row, in list order

 private:
  void ScanSkins();
  void AddPackage(const DString& name, const DString& path);
  void SwitchSkin();
};
