// The remote data page over the catalogue fixture: providers, a provider's lists two
// folders deep and back, the provider data asked with an extra parameter, the filters, an
// item's details and its download, with the answers in message pages; no providers close
// the page with the system box's text.
#include <filesystem>

#include "ToolPagesFixture.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/data/PageRemoteDataDownloader.h"
#include "screens/dialogs/MessageBox.h"
#include "support/RemoteCatalogue.h"
#include "uiengine/elements/SliderBox.h"

namespace app_test {
namespace {

using Page = TPageRemoteDataDownloader;

// Each test has a small catalogue in a temporary folder, opens the page with command 682 and
// drives it through list selections and commands, then reads the shown pane, its labels and the
// path. OK leads from the providers to a list, from a folder to its contents and from an item to
// its details. Cancel goes back one step at a time, using the page's path, and closes the page
// from the providers. Answers come in message pages on top, which a test has to take away before
// it reads the next one.
class RemoteDataPage : public ToolPagesTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  RemoteDataPage() : ToolPagesTest(GetParam()) {
    // The catalogue and the Temp folder are in place before a test opens the page. Tests look into
    // this same Temp folder afterwards for files left behind.
    testing_support::WriteCatalogue(temp);
    std::filesystem::create_directories(temp / "Temp");
    ui().tempPath = "\\Temp";
    // The slider's slides count from a start tick that must not be the clock's first.
    RunFor(100);
  }
  // Gives null when another page, or none, is on top, so callers assert the result before using
  // it.
  Page* OpenPage() {
    EXPECT_EQ(Run(682), 0);
    return TopAs<Page>();
  }
  // Selects a row as a tap would: the list's selection, then its changed command.
  void Select(TPDAUIEngineElementListBox* list, const char* label) {
    // The whole list is searched, so with equal labels the last row wins. A missing label ends
    // only this helper: the failure is recorded, but the calling test runs on with the old
    // selection.
    int row = -1;
    for (int i = 0; i < list->items.count; ++i)
      if (list->items[i].label.Strcmp(label) == 0) row = i;
    ASSERT_GE(row, 0) << label;
    // The index is set by hand, so the list's changed command has to be handed to its page as
    // well. That is how the page learns of the row and enables OK.
    list->selectedIndex = row;
    TPDAUIEngineCommand changed(list, list->onSelectedIndexChangedCommand);
    list->page->OnEvent(changed);
  }
  std::string Subtitle(Page* page) { return page->lblSubtitle->label.c_str(); }
  // Brackets keep empty entries visible: a provider's top list gives "[]", while a page still on
  // the providers gives "".
  std::string Path(Page* page) {
    std::string path;
    for (int i = 0; i < page->listPath.count; ++i) path += std::string("[") + page->listPath[i].c_str() + "]";
    return path;
  }
  // The text of the message page on top, which is then closed.
  std::string TakeMessage() {
    // Without a message page the result is "(none)", which fails the caller's comparison instead
    // of using a null pointer. The text is copied before the page is closed.
    auto* box = TopAs<TPageMessageBox>();
    if (box == nullptr) return "(none)";
    std::string text = box->text.c_str();
    Send(box, "cancel");
    RunFor(100);
    return text;
  }
};

TEST_P(RemoteDataPage, BrowsesTwoFoldersDeepAndClimbsBackOneCancelAtATime) {
  Page* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Stops the test at a missing widget, before the lines below use these pointers.
  for (TPDAUIEngineElement* e :
       {page->lblTitle, page->lblSubtitle, static_cast<TPDAUIEngineElement*>(page->boxSlider),
        static_cast<TPDAUIEngineElement*>(page->lstItemsProviders),
        static_cast<TPDAUIEngineElement*>(page->lstItemsProviderDefaultList),
        static_cast<TPDAUIEngineElement*>(page->lstItemsProviderFilters), page->boxForm, page->btnOk,
        page->btnShowFilters, page->btnCancel, page->lblDetailTitle, page->lblDetailDetails,
        page->imgDetailIcon, page->imgDetailImage})
    ASSERT_NE(e, nullptr);
  EXPECT_EQ(page->Shown(), Page::kProviders);
  EXPECT_EQ(Subtitle(page), "Data providers");
  EXPECT_EQ(Labels(page->lstItemsProviders), (std::vector<std::string>{"Closed service", "Lindmoor walks"}));
  EXPECT_FALSE(page->btnOk->enabled);
  EXPECT_FALSE(page->btnShowFilters->visible);
  Send(page, "ok");
  EXPECT_EQ(page->Shown(), Page::kProviders) << "OK without a provider does nothing";
  SaveScreen("remote-providers-" + Size());

  Select(page->lstItemsProviders, "Lindmoor walks");
  EXPECT_TRUE(page->btnOk->enabled);
  Tap(page->btnOk);
  EXPECT_EQ(page->Shown(), Page::kProviderList);
  EXPECT_EQ(Subtitle(page), "Data");
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList),
            (std::vector<std::string>{"..\\evil.gpx", "Hiking", "Loops"}));
  EXPECT_EQ(page->lstItemsProviderDefaultList->selectedIndex, -1);
  EXPECT_FALSE(page->btnOk->enabled) << "a new list has nothing selected";
  EXPECT_NE(page->lstItemsProviderDefaultList->items[1].image, nullptr);
  EXPECT_NE(page->lstItemsProviderDefaultList->items[0].image,
            page->lstItemsProviderDefaultList->items[1].image)
      << "folders and files have their own pictures";
  Select(page->lstItemsProviderDefaultList, "Loops");
  Send(page, "ok");
  Select(page->lstItemsProviderDefaultList, "Short");
  Send(page, "ok");
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList), (std::vector<std::string>{"Mill loop"}));
  // Each list adds one entry holding its full path from the top, not just the folder's name. The
  // top list's own entry is empty, hence three entries for two folders.
  EXPECT_EQ(Path(page), "[][Loops][Loops\\Short]");
  SaveScreen("remote-list-" + Size());

  // Four cancels undo the way in: from Short to Loops, from Loops to the top list, from there to
  // the providers, and the last closes the page with result 0.
  Send(page, "cancel");
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList), (std::vector<std::string>{"Short", "ridge.gpx"}));
  Send(page, "cancel");
  EXPECT_EQ(page->Shown(), Page::kProviderList);
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList),
            (std::vector<std::string>{"..\\evil.gpx", "Hiking", "Loops"}));
  Send(page, "cancel");
  EXPECT_EQ(page->Shown(), Page::kProviders);
  EXPECT_EQ(Path(page), "");
  Send(page, "cancel");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 0);
}

TEST_P(RemoteDataPage, ProviderDataWithAnExtraParameterAndCancelBackToTheProviders) {
  Page* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The text after the colon is the extra parameter. With a provider selected, "hiking" brings a
  // list holding just "Summit walk" in place of the provider's top list.
  Send(page, "updateProviderData:hiking");
  EXPECT_EQ(page->Shown(), Page::kProviders) << "no provider selected: nothing happens";
  Select(page->lstItemsProviders, "Lindmoor walks");
  Send(page, "updateProviderData:hiking");
  EXPECT_EQ(page->Shown(), Page::kProviderList);
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList), (std::vector<std::string>{"Summit walk"}));
  EXPECT_EQ(Path(page), "") << "the list path is left as it was";
  // This list added no entry to the path, so a single cancel is enough to reach the providers.
  Send(page, "cancel");
  EXPECT_EQ(page->Shown(), Page::kProviders) << "an empty path goes back to the providers";
  EXPECT_FALSE(page->closed);
  Send(page, "showFilter:anything");
  EXPECT_EQ(page->Shown(), Page::kProviders);
}

TEST_P(RemoteDataPage, FiltersOkFollowsTheShownListAndCancelReturnsToTheList) {
  Page* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Select(page->lstItemsProviders, "Lindmoor walks");
  Send(page, "ok");
  Send(page, "showFilters");
  EXPECT_EQ(page->Shown(), Page::kFilters);
  EXPECT_EQ(Subtitle(page), "Filters");
  EXPECT_EQ(Labels(page->lstItemsProviderFilters),
            (std::vector<std::string>{"filter0", "filter1", "filter2", "filter3", "filter4"}));
  EXPECT_FALSE(page->btnShowFilters->visible);
  EXPECT_FALSE(page->btnOk->enabled);
  Select(page->lstItemsProviderFilters, "filter2");
  EXPECT_TRUE(page->btnOk->enabled);
  // Takes the selection away without a tap and sends the list's command by name, to show that OK
  // is switched off again and not only on.
  page->lstItemsProviderFilters->selectedIndex = -1;
  Send(page, "providerFiltersListSelectedIndexChanged");
  EXPECT_FALSE(page->btnOk->enabled);
  SaveScreen("remote-filters-" + Size());
  Send(page, "ok");
  EXPECT_EQ(page->Shown(), Page::kFilters) << "OK on the filters does nothing";
  Send(page, "cancel");
  EXPECT_EQ(page->Shown(), Page::kProviderList);
}

TEST_P(RemoteDataPage, DetailsAndDownloadsAnswerInMessagePagesAndThePageStays) {
  Page* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Select(page->lstItemsProviders, "Lindmoor walks");
  Send(page, "ok");
  Select(page->lstItemsProviderDefaultList, "Loops");
  Send(page, "ok");
  Select(page->lstItemsProviderDefaultList, "Short");
  Send(page, "ok");
  Select(page->lstItemsProviderDefaultList, "Mill loop");
  Send(page, "ok");
  EXPECT_EQ(page->Shown(), Page::kDetail);
  EXPECT_EQ(Subtitle(page), "Details");
  EXPECT_STREQ(page->lblDetailTitle->label.c_str(), "Mill loop");
  EXPECT_STREQ(page->lblDetailDetails->label.c_str(), "Past the old mill.\n");
  EXPECT_FALSE(page->btnOk->enabled);
  RunFor(600);
  SaveScreen("remote-detail-" + Size());
  // The file is saved under its catalogue name, mill.gpx, not under the label "Mill loop", and its
  // bytes must match the catalogue's.
  Tap(page->FindElementById("btnDownload", true));
  EXPECT_EQ(TakeMessage(), "The data was downloaded.");
  ASSERT_EQ(TopAs<Page>(), page);
  EXPECT_EQ(temp.Read("Storage Card/Lumtra/Downloads/mill.gpx"), testing_support::kMillBytes);
  EXPECT_TRUE(std::filesystem::is_empty(temp / "Temp")) << "no tempuiedm file left behind";

  // An item without details: the message page, and the pane keeps its old labels.
  Send(page, "cancel");
  // The first cancel left the details for the list of Short. This one climbs to Loops, the folder
  // that holds ridge.gpx.
  Send(page, "cancel");
  Select(page->lstItemsProviderDefaultList, "ridge.gpx");
  Send(page, "ok");
  EXPECT_EQ(TakeMessage(), "No details for this item");
  EXPECT_EQ(page->Shown(), Page::kDetail);
  EXPECT_STREQ(page->lblDetailTitle->label.c_str(), "Mill loop");
}

TEST_P(RemoteDataPage, ACatalogueNameThatLeadsOutWritesNothing) {
  Page* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Select(page->lstItemsProviders, "Lindmoor walks");
  Send(page, "ok");
  Select(page->lstItemsProviderDefaultList, "..\\evil.gpx");
  Send(page, "ok");
  // Taken away here so that the next TakeMessage reads the download's answer and not this one.
  TakeMessage();  // it has no details
  Send(page, "download");
  EXPECT_EQ(TakeMessage(), "The data could not be downloaded.");
  // Joined to the Downloads folder, "..\evil.gpx" would land one level up, in Lumtra. Both places
  // are checked, and the Downloads folder must not even have been created.
  EXPECT_FALSE(std::filesystem::exists(temp / "Storage Card/Lumtra/Downloads"));
  EXPECT_FALSE(std::filesystem::exists(temp / "Storage Card/Lumtra/evil.gpx"));
  EXPECT_TRUE(std::filesystem::is_empty(temp / "Temp"));
}

TEST_P(RemoteDataPage, NoProvidersShowTheNoProviderTextAndClose) {
  // Neither the device nor the program (a folder without the engine's files) has one.
  std::filesystem::remove_all(temp / testing_support::kCatalogueFolder);
  // The program folder is static and outlives the test. It is kept as a copy and put back before
  // the checks, so that a failing one cannot leave later tests with the empty folder.
  const std::string program = TStringNomFitx::ProgramFolder().c_str();
  TStringNomFitx::SetProgramFolder((temp / "Temp").c_str());
  EXPECT_EQ(Run(682), 0);
  RunFor(100);
  TStringNomFitx::SetProgramFolder(program.c_str());
  EXPECT_EQ(TopAs<Page>(), nullptr);
  EXPECT_EQ(SystemBoxes(), (std::vector<std::string>{"No data provider could be reached."}));
}

// A device without a catalogue of its own browses the demo catalogue the program brings,
// as it brings the demo world: the page opens on its provider.
TEST_P(RemoteDataPage, ADeviceWithoutCatalogueBrowsesTheInstalledDemoCatalogue) {
  // Only the device's catalogue is removed and the program folder stays as it is, so the provider
  // listed below can't be one of the fixture's two.
  std::filesystem::remove_all(temp / testing_support::kCatalogueFolder);
  Page* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Labels(page->lstItemsProviders), (std::vector<std::string>{"Lindmoor tourist office"}));
  Select(page->lstItemsProviders, "Lindmoor tourist office");
  Send(page, "ok");
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList), (std::vector<std::string>{"Cycling", "Walks"}));
  Select(page->lstItemsProviderDefaultList, "Walks");
  Send(page, "ok");
  EXPECT_EQ(Labels(page->lstItemsProviderDefaultList),
            (std::vector<std::string>{"Harbour walk", "Mill loop"}));
  // The system box belongs to the case where neither place has a provider, so finding the
  // program's catalogue must not raise it.
  EXPECT_TRUE(SystemBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, RemoteDataPage,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
