// The stand-in's remote data over a local catalogue: the provider descriptor reader, the
// providers, lists, variants and details, downloads through the temporary folder into the
// download folder, and names that would lead out of either refused. Also the folder walk
// the catalogue and the skin manager use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/DownloadRemoteData.h"
#include "platform/engine/IteradorFitx.h"
#include "platform/engine/ProviderDescriptor.h"
#include "platform/win32/DevicePath.h"
#include "support/RemoteCatalogue.h"
#include "support/TempDir.h"

namespace {

// Each row is a whole descriptor text. The accepted ones show what the reader tolerates, the
// refused ones what makes it reject the entire text and not just the line at fault.
TEST(ProviderDescriptor, ReadsTitleDetailsErrorAndVariantsAndRefusesMalformedTexts) {
  // The ten characters of the key and equals sign come on top of a value that already fills the
  // limit, so this line is too long by ten.
  const std::string longLine = "details = " + std::string(kProviderDescriptorMaxLine, 'x');
  std::string manyVariants = "title = T\n";
  // The loop includes the limit itself and so writes one variant more than is allowed.
  for (size_t i = 0; i <= kProviderDescriptorMaxVariants; ++i)
    manyVariants += "variant v" + std::to_string(i) + " = F\n";
  const struct {
    std::string text;
    bool ok;
    const char* title;
    size_t variants;
  } cases[] = {
      {"# c\r\n\r\nTITLE = Walks \r\ndetails=Around\r\nvariant hiking = Hiking\r\nfoo = bar\r\n", true,
       "Walks", 1},
      {"title = Closed\nerror = Gone", true, "Closed", 0},
      {"details = no title\n", false, "", 0},
      {"title = T\njust words\n", false, "", 0},
      {"title = T\nvariant = Folder\n", false, "", 0},
      {"title = T\nvariant up = ..\n", false, "", 0},
      {"title = T\nvariant deep = a\\b\n", false, "", 0},
      {"title = T\nvariant deep = a/b\n", false, "", 0},
      {"title = T\n" + longLine + "\n", false, "", 0},
      {manyVariants, false, "", 0},
      {std::string("title = A\0B\n", 12), true, nullptr, 0},
      {"", false, "", 0},
  };
  // The first row mixes comments, blank lines, CR LF endings, a key in capitals and an unknown
  // key, and still yields one variant. A title is required, each line needs an equals sign, and a
  // variant needs a name. Its folder has to be a single plain name: "..", or a name holding either
  // kind of slash, is refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    TProviderDescriptor descriptor;
    std::string error;
    // The length is passed with the pointer, so a zero byte does not end the text. The row that
    // has one is built with an explicit length of 12 for the same reason.
    EXPECT_EQ(ReadProviderDescriptor(c.text.data(), c.text.size(), descriptor, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    // A null title marks the row with the zero byte: it must be accepted, but the test leaves open
    // what title comes out.
    if (c.title != nullptr) {
      EXPECT_EQ(descriptor.title, c.title);
    }
    EXPECT_EQ(descriptor.variants.size(), c.variants);
  }
  TProviderDescriptor walks;
  std::string error;
  const std::string text = "title = W\nvariant Hiking Tours = Hiking\n";
  ASSERT_TRUE(ReadProviderDescriptor(text.data(), text.size(), walks, error));
  // A variant's name runs from the keyword to the equals sign, so it may contain spaces.
  ASSERT_NE(walks.Find("Hiking Tours"), nullptr);
  EXPECT_EQ(walks.Find("Hiking Tours")->folder, "Hiking");
  EXPECT_EQ(walks.Find("hiking tours"), nullptr) << "parameters match exactly";
}

// Gives each test a device root of its own, holding a catalogue and a temporary folder. The root
// has to be set first, because device paths such as \Temp are resolved against it.
class RemoteData : public ::testing::Test {
 protected:
  RemoteData() {
    platform::SetDeviceRoot(root.path());
    testing_support::WriteCatalogue(root);
    std::filesystem::create_directories(root / "Temp");
    data.SetTemporaryFolder("\\Temp");
  }
  // The device root is a setting of the whole process, so it is reset before the folder behind it
  // goes away.
  ~RemoteData() override { platform::SetDeviceRoot(""); }

  struct Entry {
    std::string name, title;
    bool folder;
    // Lets whole lists be compared in one expectation, with order and length included.
    bool operator==(const Entry& o) const { return name == o.name && title == o.title && folder == o.folder; }
  };
  // Fetches one list and turns it into plain entries. A null extra is passed on as a null pointer,
  // meaning no parameter at all, which differs from an empty one. The flag for further items
  // starts as true, so each call has to clear it: a list arrives complete in one go, even when it
  // fails.
  std::vector<Entry> List(const char* provider, const char* list, const char* extra,
                          std::string* error = nullptr) {
    VectorP<TElementoGPS> items(8, 8, true);
    bool more = true;
    DString errorText, extraText(extra != nullptr ? extra : "");
    data.GetDataFromProvider(provider, list, items, more, errorText, extra != nullptr ? &extraText : nullptr);
    EXPECT_FALSE(more);
    if (error != nullptr) *error = errorText.c_str();
    std::vector<Entry> entries;
    for (int i = 0; i < items.count; ++i)
      entries.push_back({items[i]->name.c_str(), items[i]->GetTitulo().c_str(), items[i]->IsFolder()});
    return entries;
  }
  // Collects the regular files at any depth, named from the device root, so that two snapshots can
  // be compared to show that nothing was written.
  std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file())
        names.push_back(std::filesystem::relative(entry.path(), root.path()).string());
    return names;
  }

  // Members are destroyed in reverse order, so the data object goes before the folder it works in.
  testing_support::TempDir root;
  DownloadRemoteData data;
};

TEST_F(RemoteData, ProvidersAreTheFoldersWithADescriptor) {
  VectorP<TElementoGPS> providers(4, 4, true);
  DString error;
  ASSERT_TRUE(data.GetDataProviders(providers, error));
  // A provider's name is its folder and its title comes from the descriptor. A closed service is
  // still listed; its error text only shows when its list is asked for.
  ASSERT_EQ(providers.count, 2);
  EXPECT_STREQ(providers[0]->name.c_str(), "closed");
  EXPECT_STREQ(providers[0]->GetTitulo().c_str(), "Closed service");
  EXPECT_STREQ(providers[1]->name.c_str(), "walks");
  EXPECT_STREQ(providers[1]->GetTitulo().c_str(), "Lindmoor walks");

  // The same object is asked again after the catalogue has gone. It must fail with an empty list,
  // so the answer follows the disk and not the earlier result.
  std::filesystem::remove_all(root / testing_support::kCatalogueFolder);
  VectorP<TElementoGPS> none(4, 4, true);
  EXPECT_FALSE(data.GetDataProviders(none, error));
  EXPECT_EQ(none.count, 0);
}

TEST_F(RemoteData, ListsNestVariantsChooseTheTopListAndAFailingProviderGivesItsText) {
  // The entry named ..\evil.gpx is listed as it stands. Listing writes nothing; the download test
  // further down checks that the name is refused there.
  EXPECT_EQ(List("walks", "", nullptr), (std::vector<Entry>{{"..\\evil.gpx", "..\\evil.gpx", false},
                                                            {"Hiking", "Hiking", true},
                                                            {"Loops", "Loops", true}}));
  // Names carry the path from the provider's folder, so one can be passed straight back as the
  // next list: Loops, then Loops\Short, then Loops\Short\mill.gpx. The title is the last part of
  // the path unless the item has one of its own, as the mill loop does.
  EXPECT_EQ(List("walks", "Loops", nullptr),
            (std::vector<Entry>{{"Loops\\Short", "Short", true}, {"Loops\\ridge.gpx", "ridge.gpx", false}}));
  EXPECT_EQ(List("walks", "Loops\\Short", nullptr),
            (std::vector<Entry>{{"Loops\\Short\\mill.gpx", "Mill loop", false}}));
  // The extra text picks a variant, whose folder then takes the place of the top list. The names
  // still start at the provider's folder, so they work for a download without repeating the
  // variant.
  EXPECT_EQ(List("walks", "", "hiking"), (std::vector<Entry>{{"Hiking\\summit.gpx", "Summit walk", false}}));
  std::string error;
  // A closed service, an unknown variant, a list that climbs into another provider, a provider
  // name that climbs and a provider that cannot be read all end alike: no entries, and a reason.
  // The helper replaces the error on each call, so no reason is carried over from the round
  // before.
  for (const auto& [provider, list, extra] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"closed", "", nullptr},
           {"walks", "", "cycling"},
           {"walks", "Loops\\..\\..\\closed", nullptr},
           {"..", "", nullptr},
           {"broken", "", nullptr}}) {
    SCOPED_TRACE(std::string(provider) + " " + list);
    EXPECT_TRUE(List(provider, list, extra, &error).empty());
    EXPECT_FALSE(error.empty());
  }
  // Here the text is the provider's own, taken from its descriptor, and not a general message.
  List("closed", "", nullptr, &error);
  EXPECT_EQ(error, "The service is closed");
}

TEST_F(RemoteData, DetailsComeFromTheItemsDetailsTextOrSayWhyNot) {
  DString title, details, error;
  data.GetDataDetails("walks", "Loops\\Short\\mill.gpx", title, details, error);
  EXPECT_STREQ(error.c_str(), "");
  EXPECT_STREQ(title.c_str(), "Mill loop");
  EXPECT_STREQ(details.c_str(), "Past the old mill.\n");
  // The first item exists but has no details, the second climbs out of the provider's folder and
  // the third is not there. Each gets a new error text, so the length speaks for that item alone.
  for (const char* item : {"Loops\\ridge.gpx", "..\\Loops\\ridge.gpx", "Loops\\nothing.gpx"}) {
    DString none;
    data.GetDataDetails("walks", item, title, details, none);
    EXPECT_GT(none.Length(), 0) << item;
  }
}

TEST_F(RemoteData, ADownloadLandsInTheDownloadFolderAndLeavesNoTemporaryFile) {
  DString result;
  ASSERT_TRUE(data.DownloadFile("walks", "Loops\\Short\\mill.gpx", result)) << result.c_str();
  // On success the result holds the device path of the new file; on failure it holds the reason.
  // Only the last part of the item's path is used, so Loops\Short\mill.gpx lands directly in the
  // download folder.
  EXPECT_STREQ(result.c_str(), "\\Storage Card\\Lumtra\\Downloads\\mill.gpx");
  EXPECT_EQ(root.Read("Storage Card/Lumtra/Downloads/mill.gpx"), testing_support::kMillBytes);
  EXPECT_TRUE(std::filesystem::is_empty(root / "Temp"));
  ASSERT_TRUE(data.DownloadFile("walks", "Hiking\\summit.gpx", result)) << "a second download";
  EXPECT_TRUE(std::filesystem::is_empty(root / "Temp"));
}

TEST_F(RemoteData, NamesLeadingOutOfTheCatalogueOrTheDownloadFolderWriteNothing) {
  // The snapshot covers the whole card, which holds the catalogue as well as the download folder,
  // so a change to either would show.
  const auto before = Files("Storage Card");
  // The names climb with backslashes or forward slashes, are empty, end in a folder or start at
  // the device root. Loops/../ridge.gpx would stay inside the provider's folder and is refused all
  // the same: a name with a parent step is not resolved first and judged afterwards.
  for (const char* item :
       {"..\\evil.gpx", "Loops\\..\\..\\closed\\provider.txt", "..\\..\\RemoteData\\walks\\provider.txt",
        "Loops/../ridge.gpx", "", "Loops\\", "\\Storage Card\\Lumtra\\RemoteData\\walks\\provider.txt"}) {
    SCOPED_TRACE(item);
    DString result;
    EXPECT_FALSE(data.DownloadFile("walks", item, result));
    EXPECT_GT(result.Length(), 0);
  }
  DString result;
  EXPECT_FALSE(data.DownloadFile("..", "walks\\provider.txt", result));
  EXPECT_FALSE(data.DownloadFile("walks", "nothing.gpx", result)) << "an item that is not there";
  EXPECT_EQ(Files("Storage Card"), before);
  EXPECT_TRUE(std::filesystem::is_empty(root / "Temp"));
  // This is where ..\evil.gpx would end up if it were simply joined to the download folder.
  EXPECT_FALSE(std::filesystem::exists(root / "Storage Card/Lumtra/evil.gpx"));
}

TEST(IteradorFitx, WalksAFoldersEntriesInNameOrderWithPackagesAsFiles) {
  testing_support::TempDir root;
  platform::SetDeviceRoot(root.path());
  // The files are written out of order, so the sorted result below cannot come from the order of
  // creation.
  root.Write("skins/zeta.cskin", "zip");
  root.Write("skins/Alpha.cskin", "zip");
  root.Write("skins/default/skin.xml", "<skin/>");
  root.Write("skins/notes.txt", "n");
  std::vector<std::string> seen;
  TIteradorFitx all("\\skins\\*");
  // The walk starts before the first entry, so it has to be advanced once before a name can be
  // read. Each entry is noted as name, extension and device path, with a slash after a folder's
  // name. A folder has an empty extension, which leaves two spaces in its line.
  while (all.Siguiente())
    seen.push_back(std::string(all.Nombre().c_str()) + (all.EsCarpeta() ? "/" : "") + " " +
                   all.Extension().c_str() + " " + all.Ruta().c_str());
  EXPECT_EQ(seen, (std::vector<std::string>{"Alpha.cskin cskin \\skins\\Alpha.cskin",
                                            "default/  \\skins\\default", "notes.txt txt \\skins\\notes.txt",
                                            "zeta.cskin cskin \\skins\\zeta.cskin"}));
  EXPECT_FALSE(all.Siguiente()) << "stays at the end";
  // The pattern is in capitals and the files are not, so the two matches, Alpha and zeta, show
  // that case is ignored.
  TIteradorFitx packages("\\skins\\*.CSKIN");
  int count = 0;
  while (packages.Siguiente()) ++count;
  EXPECT_EQ(count, 2);
  // A folder that does not exist gives a walk without entries, so a loop over it needs no check
  // beforehand.
  TIteradorFitx missing("\\nowhere\\*");
  EXPECT_FALSE(missing.Siguiente());
  platform::SetDeviceRoot("");
}

}  // namespace
