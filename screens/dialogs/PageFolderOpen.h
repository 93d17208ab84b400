// The folder chooser: the folder tree opened from the top of the device down to the
// current folder, each level's sub-folders right below their parent. A tap on a row makes
// that folder current; the opener reads the current folder when the page closes with 1.
#pragma once

#include "app/FileChooserAnswer.h"
#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/StringNomFitx.h"

class TPDAUIEngineElementListBox;

class TPageFolderOpen : public TLumtraScreen, public TFileChooserAnswer {
 public:
  // An empty start folder opens on the program's folder.
  TPageFolderOpen(TLumtraApp* application, const DString& startFolder);
  ~TPageFolderOpen() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void GetFileChooserAnswer(int& result, DString& path, int& filterIndex) override;

  // Rows that fit the list's height; at least one.
  int RowsThatFit();

  TPDAUIEngineElement* lblFolder = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* btnOpenFolderParent = nullptr;
  TStringNomFitx currentFolder;
  VectorP<TStringNomFitx> rowPaths;  // the folder of every row, in row order

 private:
  void Fill();
  void AddLevel(const TStringNomFitx& path, int depth);
  void ScrollSelectionIntoView();
};
