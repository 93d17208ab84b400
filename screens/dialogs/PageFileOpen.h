// The file chooser: one folder at a time (its sub-folders and the files of the chosen type,
// in one name order), walking up and down within the request's root folders, a typed folder
// or file name, and the answer to the engine's file request: through EndFileOpen, or copied
// back by the application when the requester waits.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/FileChooserAnswer.h"
#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/OpenFileNameOrva.h"
#include "platform/engine/StringNomFitx.h"

class TPDAUIEngineElementComboBox;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementTextBox;

class TPageFileOpen : public TLumtraScreen, public TFileChooserAnswer {
 public:
  // The request is copied; a null one asks to open any file from the program's folder.
  TPageFileOpen(TLumtraApp* application, const TOpenFileNameOrva* request);
  ~TPageFileOpen() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void GetFileChooserAnswer(int& result, DString& path, int& filterIndex) override;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* boxFile = nullptr;
  TPDAUIEngineElementTextBox* txtFolder = nullptr;
  TPDAUIEngineElementTextBox* txtFile = nullptr;
  TPDAUIEngineElementComboBox* cbbFileType = nullptr;
  TPDAUIEngineElementListBox* lstElements = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* btnOpenFolderParent = nullptr;
  TOpenFileNameOrva request;
  TStringNomFitx currentFolder;
  TStringNomFitx chosenFile;
  VectorP<DString> names;  // of the listed rows, in row order
  Vector<DString> roots;
  bool selectionCopyOff = false;
  bool rootList = false;  // the list shows the root folders themselves
  DString rootPath;

 private:
  void FillFileTypes();
  void SplitRoots(const DString& text);
  // The patterns of the selected file type; empty for every file.
  void Patterns(Vector<DString>& patterns);
  static bool Matches(const TStringNomFitx& name, Vector<DString>& patterns);
  void ListEntries(VectorP<TStringNomFitx>& entries, bool showParent);
  void FillFileList(bool showParent);
  void RefreshList();
  bool InsideRoots(const TStringNomFitx& folder);
  int SelectedType();

  void OnFileTypeChanged();
  void OnFolderParent();
  void OnSelectionChanged();
  void OnFolderNameChanged();
  void OnOk();
  void OnOk2();
  bool Exists(const TStringNomFitx& path);
  void WarnReadOnlyFolder();
  TStringNomFitx WithTypeExtension(const TStringNomFitx& path);
  void Answer();
  void Raise(const char* name);
  void SetFileText(const DString& text);

  bool keyConsumed_ = false;
  // Whether each entry of the last listing is a folder (the callback may add others).
  std::unordered_map<std::string, bool> listedKinds_;
};
