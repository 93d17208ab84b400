// Browses the data providers, their lists with sub-folders, the filters and the details
// of one item, on four panes of one slider box, and downloads the item shown.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/DownloadRemoteData.h"

class TElementoGPS;
class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementSliderBox;

// Holds both the skin's elements, which stay null until Load has run, and the browsing position:
// provider, path of lists, current list and item.
class TPageRemoteDataDownloader : public TLumtraScreen {
 public:
  explicit TPageRemoteDataDownloader(TLumtraApp* application);
  ~TPageRemoteDataDownloader() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The pane shown: the providers, a provider's list, the filters, the form or the details.
  enum Pane { kProviders, kProviderList, kFilters, kForm, kDetail };
  Pane Shown() const { return shown_; }

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* lblSubtitle = nullptr;
  TPDAUIEngineElementSliderBox* boxSlider = nullptr;
  TPDAUIEngineElementListBox* lstItemsProviders = nullptr;
  TPDAUIEngineElementListBox* lstItemsProviderDefaultList = nullptr;
  TPDAUIEngineElementListBox* lstItemsProviderFilters = nullptr;
  TPDAUIEngineElement* boxForm = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnShowFilters = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* lblDetailTitle = nullptr;
  TPDAUIEngineElement* lblDetailDetails = nullptr;
  TPDAUIEngineElement* imgDetailIcon = nullptr;
  TPDAUIEngineElement* imgDetailImage = nullptr;

  DownloadRemoteData remoteData;
  // Filled when the "load" command is handled; row i of the providers list shows entry i.
  VectorP<TElementoGPS> providers{8, 8, true};
  // Set when a provider is chosen, and used by later list, detail and download requests.
  DString providerName;
  // The list last fetched. FetchList empties it first, so a pointer to an entry must not be kept
  // across that call.
  VectorP<TElementoGPS> items{16, 16, true};
  DString itemName;
  // Empty for the list a provider opens with, otherwise the name of the folder entered.
  DString listName;
  // The lists opened on the way down, outermost first: "", "A", "B" after entering folder "A" and
  // then "B". Cancel removes the last entry.
  Vector<DString> listPath{4, 4};
  bool more = false;

 private:
  void Raise(const char* name);
  void ShowPane(Pane pane, const char* paneId, const char* subtitleKey);
  void ShowList(TPDAUIEngineElementListBox* list);
  void OnLoad();
  void ShowProviders();
  void ShowProviderList();
  void ShowFilters();
  void ShowDetail();
  void FetchList(const DString* extra);
  void OnOk();
  void OnCancel();
  void Download();
  void UpdateProviderData(const DString& extra);
  void OkFollows(TPDAUIEngineElementListBox* list);
  void ShowMessagePage(const DString& text);

  // Selects the branch taken by OnOk and OnCancel.
  Pane shown_ = kProviders;
};
