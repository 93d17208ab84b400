// Device paths of another case than the host's names, in folders whose listing is kept
// between lookups: every change to the folder shows in the next lookup, also one made at
// once after a listing, and a name that became a link is reported as one (the device root's
// guard against links out of it relies on that).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win32/DevicePath.h"
#include "platform/win32/FolderListings.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

void Touch(const std::string& path) {
  std::ofstream(path) << "x";
}

// Longer than the time a folder must have stood unchanged for its listing to be kept.
void LetTheFolderSettle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

struct Found {
  bool found = false;
  std::string name;
  bool link = false;
};

Found Look(const std::string& folder, const char* component) {
  Found f;
  f.found = platform::FindNameIgnoringCase(folder, component, f.name, f.link);
  return f;
}

TEST(FolderListingsTest, EachChangeToAFolderShowsInTheNextLookup) {
  TempDir temp;
  const std::string folder = temp.path();
  Touch(folder + "/Alpha.txt");
  EXPECT_EQ(Look(folder, "ALPHA.TXT").name, "Alpha.txt");
  Touch(folder + "/Beta.txt");  // at once, within the listing's clock step
  EXPECT_EQ(Look(folder, "beta.TXT").name, "Beta.txt");

  LetTheFolderSettle();
  EXPECT_EQ(Look(folder, "alpha.txt").name, "Alpha.txt");  // now from the kept listing
  EXPECT_FALSE(Look(folder, "gamma.txt").found);
  Touch(folder + "/Gamma.TXT");
  EXPECT_EQ(Look(folder, "gamma.txt").name, "Gamma.TXT");

  LetTheFolderSettle();
  EXPECT_TRUE(Look(folder, "BETA.txt").found);
  fs::rename(folder + "/Beta.txt", folder + "/bETA.txt");
  EXPECT_EQ(Look(folder, "BETA.txt").name, "bETA.txt");
  fs::remove(folder + "/bETA.txt");
  EXPECT_FALSE(Look(folder, "BETA.txt").found);
}

TEST(FolderListingsTest, ANameReplacedByALinkIsReportedAsALink) {
  TempDir temp;
  const std::string folder = temp.path();
  fs::create_directory(folder + "/Inside");
  LetTheFolderSettle();
  Found before = Look(folder, "INSIDE");
  EXPECT_TRUE(before.found);
  EXPECT_FALSE(before.link);
  fs::remove(folder + "/Inside");
  fs::create_directory_symlink("/", folder + "/Inside");
  Found after = Look(folder, "INSIDE");
  EXPECT_TRUE(after.found);
  EXPECT_TRUE(after.link);
}

TEST(FolderListingsTest, ADevicePathThroughALinkOfAnotherCaseMadeAfterAListingIsRefused) {
  TempDir root;
  fs::create_directories(root.path() + "/Data");
  Touch(root.path() + "/Data/Map.txt");
  platform::SetDeviceRoot(root.path());
  LetTheFolderSettle();
  EXPECT_EQ(platform::HostPath("\\data\\map.txt"), root.path() + "/Data/Map.txt");
  fs::remove_all(root.path() + "/Data");
  fs::create_directory_symlink("/etc", root.path() + "/Data");
  EXPECT_EQ(platform::HostPath("\\data\\passwd").rfind("/dev/null/", 0), 0u);
  platform::SetDeviceRoot("");
}

}  // namespace
