/*
 * Runs a browser of data providers in which named commands switch the panes. Choosing a provider
 * or folder fetches its list into items and then raises the command that rebuilds the rows from
 * it, while cancel walks back along listPath. The pane recorded in shown_ decides what ok and
 * cancel do. List rows stand in the same order as the vectors behind them, so a selected index can
 * be used on both. Details and download rely on the provider and item names left by earlier
 * choices.
 */
#include "screens/data/PageRemoteDataDownloader.h"

#include <cstring>

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/ListBox.h"

namespace {

const char kUpdatePrefix[] = "updateProviderData:";
const char kShowFilterPrefix[] = "showFilter:";
constexpr int kFilterRows = 5;

// Compares as many characters as the prefix has, so "updateProviderData:abc" matches kUpdatePrefix
// and a text shorter than the prefix does not.
bool StartsWith(const DString& text, const char* prefix) {
  return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// ShowList sets the index to -1 for no selection. Valid indexes run from 0 to count - 1, so an
// empty list has no selection whatever its index says.
bool HasSelection(const TPDAUIEngineElementListBox* list) {
  return list->selectedIndex >= 0 && list->selectedIndex < list->items.count;
}

}  // namespace

TPageRemoteDataDownloader::TPageRemoteDataDownloader(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageRemoteDataDownloader") {
  // Downloads pass through the UI engine's temporary folder, where its download manager
  // clears what an interrupted transfer leaves.
  remoteData.SetTemporaryFolder(engine->tempPath);
}

TPageRemoteDataDownloader::~TPageRemoteDataDownloader() = default;

void TPageRemoteDataDownloader::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                     TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lblSubtitle = FindElementById("lblSubtitle", true);
  // The cast is unchecked, so the skin has to declare this id as a slider box; the same holds for
  // the three lists below and their type.
  boxSlider = static_cast<TPDAUIEngineElementSliderBox*>(FindElementById("boxSlider", true));
  // The panes are looked up but not stored, since the slider is later told by id which one to
  // show.
  for (const char* pane : {"boxProviders", "boxProviderDefaultList", "boxProviderFilters", "boxDetail"})
    FindElementById(pane, true);
  auto list = [this](const char* id) {
    return static_cast<TPDAUIEngineElementListBox*>(FindElementById(id, true));
  };
  lstItemsProviders = list("lstItemsProviders");
  lstItemsProviderDefaultList = list("lstItemsProviderDefaultList");
  lstItemsProviderFilters = list("lstItemsProviderFilters");
  boxForm = FindElementById("boxForm", true);
  btnOk = FindElementById("btnOk", true);
  btnShowFilters = FindElementById("btnShowFilters", true);
  btnCancel = FindElementById("btnCancel", true);
  lblDetailTitle = FindElementById("lblDetailTitle", true);
  lblDetailDetails = FindElementById("lblDetailDetails", true);
  imgDetailIcon = FindElementById("imgDetailIcon", true);
  imgDetailImage = FindElementById("imgDetailImage", true);
}

// Calls OnEvent directly, so the pane has been switched by the time this returns. Callers
// therefore set names and fetch data before raising a show command.
void TPageRemoteDataDownloader::Raise(const char* name) {
  TPDAUIEngineCommand command(nullptr, name);
  OnEvent(command);
}

bool TPageRemoteDataDownloader::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    OnLoad();
  } else if (name.Strcmp("showProviders") == 0) {
    ShowProviders();
  } else if (name.Strcmp("showProviderDefaultList") == 0) {
    ShowProviderList();
  } else if (name.Strcmp("showFilters") == 0) {
    ShowFilters();
  } else if (name.Strcmp("showDetail") == 0) {
    ShowDetail();
  } else if (name.Strcmp("providersSelectedIndexChanged") == 0) {
    OkFollows(lstItemsProviders);
  } else if (name.Strcmp("providerDefaultListSelectedIndexChanged") == 0) {
    OkFollows(lstItemsProviderDefaultList);
  } else if (name.Strcmp("providerFiltersListSelectedIndexChanged") == 0) {
    OkFollows(lstItemsProviderFilters);
  } else if (name.Strcmp("ok") == 0) {
    OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    OnCancel();
  } else if (name.Strcmp("download") == 0) {
    Download();
  } else if (StartsWith(name, kUpdatePrefix)) {
    // The text after the colon is passed on: "updateProviderData:abc" hands over "abc".
    UpdateProviderData(DString(name.c_str() + std::strlen(kUpdatePrefix)));
  } else if (!StartsWith(name, kShowFilterPrefix)) {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageRemoteDataDownloader::OnLoad() {
  Relayout();
  providers.Vacia(true);
  DString error;
  if (remoteData.GetDataProviders(providers, error)) {
    Raise("showProviders");
    return;
  }
  // A failure without a text of its own still gets a message, so the page doesn't close
  // unexplained.
  if (error.Length() == 0) error = engine->TranslateText("{M1}");
  engine->ShowMessageBox(error, engine->skin.applicationName);
  // Without providers there is nothing to browse, so the page closes. Testing closed avoids a
  // second Close.
  if (!closed) Close(0);
}

void TPageRemoteDataDownloader::ShowPane(Pane pane, const char* paneId, const char* subtitleKey) {
  // Recorded before the slider moves, as ok and cancel act on this value and not on the slider's
  // position.
  shown_ = pane;
  boxSlider->ShowChildById(paneId);
  lblSubtitle->label = engine->TranslateText(subtitleKey);
}

// A list is shown afresh: no row selected, scrolled to its top, nothing to confirm yet.
void TPageRemoteDataDownloader::ShowList(TPDAUIEngineElementListBox* list) {
  list->selectedIndex = -1;
  list->ScrollToItem(0);
  btnOk->enabled = false;
  Invalidate();
  Relayout();
}

void TPageRemoteDataDownloader::ShowProviders() {
  ShowPane(kProviders, "boxProviders", "{H549}");
  lstItemsProviders->items.Vacia(true);
  // Row i stands for providers[i]; OnOk and UpdateProviderData depend on that order.
  for (int i = 0; i < providers.count; ++i) {
    TPDAUIEngineElementListBox::ListBoxItem row(providers[i]->GetTitulo(), nullptr, 0);
    lstItemsProviders->items.Inserta(&row);
  }
  btnShowFilters->visible = false;
  ShowList(lstItemsProviders);
}

// Builds the rows from items as they are and fetches nothing. A caller that wants another list
// runs FetchList first; cancelling from the details or filters simply shows the same items again.
void TPageRemoteDataDownloader::ShowProviderList() {
  ShowPane(kProviderList, "boxProviderDefaultList", "{H551}");
  lstItemsProviderDefaultList->items.Vacia(true);
  for (int i = 0; i < items.count; ++i) {
    TElementoGPS* item = items[i];
    TDibIG* image = resources.GetImage(item->IsFolder() ? "commonFolder" : "commonFile", false, false);
    TPDAUIEngineElementListBox::ListBoxItem row(item->GetTitulo(), image, 0);
    lstItemsProviderDefaultList->items.Inserta(&row);
  }
  ShowList(lstItemsProviderDefaultList);
}

void TPageRemoteDataDownloader::ShowFilters() {
  ShowPane(kFilters, "boxProviderFilters", "{H535}");
  lstItemsProviderFilters->items.Vacia(true);
  for (int i = 0; i < kFilterRows; ++i) {
    DString label("filter");
    label << i;
    TPDAUIEngineElementListBox::ListBoxItem row(label, nullptr, 0);
    lstItemsProviderFilters->items.Inserta(&row);
  }
  btnShowFilters->visible = false;
  ShowList(lstItemsProviderFilters);
}

// The details' error text decides; on an error the pane keeps its old labels.
void TPageRemoteDataDownloader::ShowDetail() {
  // Set before the details are requested, so that after an error cancel still leads back to the
  // list.
  shown_ = kDetail;
  boxSlider->ShowChildById("boxDetail");
  DString title, details, error;
  remoteData.GetDataDetails(providerName, itemName, title, details, error);
  if (error.Length() > 0) {
    ShowMessagePage(error);
    return;
  }
  lblSubtitle->label = engine->TranslateText("{H54}");
  lblDetailTitle->label = title;
  lblDetailDetails->label = details;
  btnShowFilters->visible = false;
  // OnOk has no action for the details pane, so its button is switched off.
  btnOk->enabled = false;
  boxSlider->Invalidate();
  boxSlider->Relayout();
}

// Runs on a list's selection change and undoes the disabled state that ShowList left, once a valid
// row is selected.
void TPageRemoteDataDownloader::OkFollows(TPDAUIEngineElementListBox* list) {
  btnOk->enabled = HasSelection(list);
  Invalidate();
}

// Replaces items with the list named by providerName and listName, so both must be set before the
// call. A null extra makes a plain request; UpdateProviderData passes the text from its command.
void TPageRemoteDataDownloader::FetchList(const DString* extra) {
  items.Vacia(true);
  DString error;
  remoteData.GetDataFromProvider(providerName, listName, items, more, error, extra);
}

void TPageRemoteDataDownloader::OnOk() {
  if (shown_ == kProviders && HasSelection(lstItemsProviders)) {
    providerName = providers[lstItemsProviders->selectedIndex]->name;
    // An empty name stands for the list a provider opens with, and it becomes the first entry of
    // listPath.
    listName = "";
    listPath.Inserta(&listName);
    FetchList(nullptr);
    Raise("showProviderDefaultList");
  } else if (shown_ == kProviderList && HasSelection(lstItemsProviderDefaultList) &&
             lstItemsProviderDefaultList->selectedIndex < items.count) {
    // HasSelection vouches only for the rows, so the condition also tested the index against
    // items, which is read here.
    TElementoGPS* item = items[lstItemsProviderDefaultList->selectedIndex];
    if (item->IsFolder()) {
      // The name is taken from the item before FetchList empties items.
      listName = item->name;
      listPath.Inserta(&listName);
      FetchList(nullptr);
      Raise("showProviderDefaultList");
    } else {
      itemName = item->name;
      Raise("showDetail");
    }
  }
}

// An empty path (the list came from "updateProviderData:" on the providers pane) goes
// back to the providers instead of popping nothing.
void TPageRemoteDataDownloader::OnCancel() {
  switch (shown_) {
    case kProviders:
      if (!closed) Close(0);
      break;
    case kProviderList:
      // Opening a provider and then folder "A" makes the path "", "A". The first cancel removes
      // "A" and fetches "" again; the second empties the path and shows the providers.
      if (listPath.count > 0) listPath.Elimina(listPath.count - 1);
      if (listPath.count == 0) {
        Raise("showProviders");
        break;
      }
      listName = listPath[listPath.count - 1];
      FetchList(nullptr);
      Raise("showProviderDefaultList");
      break;
    case kFilters:
    case kDetail:
      // Neither pane changes items, so the list comes back without another fetch.
      Raise("showProviderDefaultList");
      break;
    case kForm:
      break;
  }
}

// Downloads the item whose name OnOk stored on the way to the details, from the provider chosen
// before it.
void TPageRemoteDataDownloader::Download() {
  DString result;
  const bool done = remoteData.DownloadFile(providerName, itemName, result);
  ShowMessagePage(engine->TranslateText(done ? "{H557}" : "{E293}"));
}

void TPageRemoteDataDownloader::UpdateProviderData(const DString& extra) {
  // The providers list keeps its selection while later panes are shown, so this also works from a
  // provider's list. With no provider selected the command does nothing.
  if (!HasSelection(lstItemsProviders)) return;
  providerName = providers[lstItemsProviders->selectedIndex]->name;
  listName = "";
  FetchList(&extra);
  Raise("showProviderDefaultList");
}

void TPageRemoteDataDownloader::ShowMessagePage(const DString& text) {
  application->ShowMessageBox(text.c_str(), "", MessageBoxDoNotWait, 0, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
}
