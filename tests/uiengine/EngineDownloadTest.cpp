// Images downloaded for elements: the end notice posted to the UI thread shows the file in
// its element, and the engine leaves no download behind when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FakeApplication.h"
#include "TestEngine.h"
#include "platform/engine/DibIGformat.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"

namespace uiengine_test {
namespace {

class EngineDownload : public ::testing::Test {
 protected:
  EngineDownload() {
    platform::SetDeviceRoot(device.path());
    std::filesystem::create_directories(Temp());
    engine = std::make_unique<TestEngine>(*clock);
    engine->tempPath = "\\Temp";
    root = std::make_unique<LoggingPage>(engine.get(), "main");
    engine->ShowPage(root.get(), nullptr);
  }
  ~EngineDownload() override {
    if (engine && engine->IsOnStack(root.get())) engine->ClosePage(root.get(), false);
  }

  // A 4 x 3 PNG written under the name the downloader gives it (no extension).
  void Download(const std::string& name) {
    TDibIGformat picture;
    ASSERT_TRUE(picture.Crea(4, 3, 32, 0, nullptr, false));
    DString error;
    ASSERT_TRUE(picture.Guarda((Temp() / "staging.png").string().c_str(), error)) << error.c_str();
    std::filesystem::rename(Temp() / "staging.png", Temp() / name);
  }

  void PostEnd(const std::string& arguments) {
    std::string name = "PDAUIEngineDownloadManager.GetBitmapAsyncEndInUIThread(" + arguments + ")";
    engine->PostCommand(TPDAUIEngineCommand(nullptr, name.c_str()));
    engine->Tick(50);
  }

  std::filesystem::path Temp() const { return std::filesystem::path(device.path()) / "Temp"; }

  testing_support::TempDir device;
  platform::ScopedManualClock clock;
  std::unique_ptr<TestEngine> engine;
  std::unique_ptr<LoggingPage> root;
};

TEST_F(EngineDownload, DownloadedImageIsNamedByItsTypeAndShown) {
  LoggingElement* picture = root->Add("picture", 0, 0, 10, 10);
  Download("tempuiedm1");
  PostEnd(std::to_string(picture->numericId) + ",1,\\Temp\\tempuiedm1,image/png");
  EXPECT_TRUE(std::filesystem::exists(Temp() / "tempuiedm1.png"));
  EXPECT_FALSE(std::filesystem::exists(Temp() / "tempuiedm1"));
  ASSERT_NE(picture->image, nullptr);
  EXPECT_EQ(picture->image->Width(), 4);
  EXPECT_GE(root->relayouts, 2);
}

TEST_F(EngineDownload, EndForAnElementThatIsGoneChangesNothing) {
  Download("tempuiedm2");
  PostEnd("424242,1,\\Temp\\tempuiedm2,image/png");
  EXPECT_TRUE(std::filesystem::exists(Temp() / "tempuiedm2"));
}

// The end notice arrives as posted text: only a "tempuiedm..." file lying directly in the
// temporary folder may be renamed and shown. Real files elsewhere stay as they are.
TEST_F(EngineDownload, EndsNamingOtherFilesLeaveThemAlone) {
  LoggingElement* picture = root->Add("picture", 0, 0, 10, 10);
  std::filesystem::path elsewhere = std::filesystem::path(device.path()) / "Elsewhere";
  std::filesystem::create_directories(elsewhere);
  Download("other");
  Download("tempuiedm5");
  std::filesystem::rename(Temp() / "tempuiedm5", elsewhere / "tempuiedm1");
  Download("tempuiedm7");
  std::string id = std::to_string(picture->numericId);
  for (const char* file : {"\\Temp\\other", "\\Elsewhere\\tempuiedm1", "\\Temp\\..\\Elsewhere\\tempuiedm1",
                           "\\Elsewhere\\..\\Temp\\tempuiedm7", "\\Temp\\\\tempuiedm7", "tempuiedm7"})
    PostEnd(id + ",1," + file + ",image/png");
  EXPECT_EQ(picture->image, nullptr);
  EXPECT_TRUE(std::filesystem::exists(Temp() / "other"));
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "tempuiedm1"));
  EXPECT_TRUE(std::filesystem::exists(Temp() / "tempuiedm7"));
  for (const char* renamed : {"other.png", "tempuiedm7.png"})
    EXPECT_FALSE(std::filesystem::exists(Temp() / renamed));
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "tempuiedm1.png"));

  // A failed download and one without a type change nothing either.
  PostEnd(id + ",0,\\Temp\\tempuiedm7,image/png");
  PostEnd(id + ",1,\\Temp\\tempuiedm7");
  EXPECT_EQ(picture->image, nullptr);
  EXPECT_TRUE(std::filesystem::exists(Temp() / "tempuiedm7"));
}

TEST_F(EngineDownload, EngineDeletesItsDownloadsWhenItGoes) {
  Download("tempuiedm3");
  Download("tempuiedm4.png");
  Download("kept.png");
  engine->ClosePage(root.get(), false);
  engine.reset();
  EXPECT_FALSE(std::filesystem::exists(Temp() / "tempuiedm3"));
  EXPECT_FALSE(std::filesystem::exists(Temp() / "tempuiedm4.png"));
  EXPECT_TRUE(std::filesystem::exists(Temp() / "kept.png"));
}

}  // namespace
}  // namespace uiengine_test
