// The favourites manager: adds a place from any source under a name or as home, renames,
// deletes and goes to a favourite, saving every change at once. Mode 1 only defines home:
// the add dialogue starts at once and the page closes when home is stored.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Screen.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementTextBox;
class PlaceRowFiller;

class TPageMenuMyDestinationsManager : public TLumtraScreen {
 public:
  TPageMenuMyDestinationsManager(TLumtraApp* application, int mode);
  ~TPageMenuMyDestinationsManager() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  ETypeFavorites listType = etfFavoritos;
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementTextBox* txtFilter = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElement* btnAdd = nullptr;
  TPDAUIEngineElement* btnGo = nullptr;
  TPDAUIEngineElement* btnDelete = nullptr;
  TPDAUIEngineElement* btnRename = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* lblInfo = nullptr;
  int32_t mode;

 private:
  std::unique_ptr<PlaceRowFiller> placeRows_;  // made with the page's list box
  TListaGeoCodes* List();
  // The entry the selected row stands for, else -1.
  int SelectedEntry();
  void Fill(const DString& filter, const TGeoCode* select, int index);
  void Raise(const char* event);
  // Saves the list; false after showing the error.
  bool Save();
  void OnChooseLocationEnd(TPDAUIEngineCommand& command);
  void OnAddEnd(TPDAUIEngineCommand& command);
  void OnDeleteEnd(TPDAUIEngineCommand& command);
  void OnRenameEnd(TPDAUIEngineCommand& command);
  void RefreshButtons();
};
