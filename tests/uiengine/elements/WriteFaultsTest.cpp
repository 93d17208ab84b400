// The files the system writes (registry, key file, compiled page, screenshot, MD5 companion,
// the device files copied into the system folder) under the faults a device meets
// (support/WriteFaults.h). Each time the previous file stays byte for byte, the writer says
// so when it lives to, the next load finds the previous content, and the next write in its
// place leaves no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PagesFixture.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Files.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf.h"
#include "support/WriteFaults.h"
#include "uiengine/KeysManager.h"
#include "uiengine/elements/CompiledPage.h"

namespace pages_test {
namespace {

using testing_support::Fault;

struct Writer {
  const char* name;
  std::string file;                       // below the temporary folder
  std::function<void()> writePrevious;    // in this process
  std::function<bool()> writeNext;        // in the child
  std::function<std::string()> loadBack;  // what a later load finds
};

class WriteFaults : public PagesTest {
 protected:
  // The registry lives at the device root, the temporary folder itself.
  Writer Registry() {
    auto put = [](const char16_t* text) {
      HKEY key = nullptr;
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Faults", 0, nullptr, 0, 0, nullptr, &key, nullptr);
      LONG result = RegSetValueExW(key, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                   static_cast<DWORD>(std::char_traits<char16_t>::length(text) * 2));
      RegCloseKey(key);
      return result == ERROR_SUCCESS;
    };
    return {"registry", "registry.dat", [put] { ASSERT_TRUE(put(u"previous")); },
            [put] { return put(u"next, somewhat longer than what it replaces"); },
            [] {
              platform::ReloadRegistry();
              HKEY key = nullptr;
              char16_t text[64] = {};
              DWORD size = sizeof text - 2;
              if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Faults", 0, 0, &key) != ERROR_SUCCESS)
                return std::string();
              RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
              RegCloseKey(key);
              return platform::ToUtf8(text);
            }};
  }

  Writer KeyFile() {
    std::string path = temp / "keys/LmKeys.cxml";
    std::filesystem::create_directories(temp / "keys");
    auto save = [path](const char* command) {
      TPDAUIEngineKeysManager keys(nullptr);
      TPDAUIEngineKeysManager::TKeyDefinition definition;
      definition.key = 13;
      definition.command = command;
      keys.definitions.Inserta(&definition);
      return keys.Save(path.c_str());
    };
    return {"key file", "keys/LmKeys.cxml", [save] { ASSERT_TRUE(save("previous")); },
            [save] { return save("next, somewhat longer than what it replaces"); },
            [path] {
              TPDAUIEngineKeysManager keys(nullptr);
              if (!keys.Load(path.c_str()) || keys.definitions.count != 1) return std::string();
              return std::string(keys.definitions[0].command.c_str());
            }};
  }

  // The page's XML changes between the two compiles, so that a lost compiled file would
  // show as the page read from its XML.
  Writer Page() {
    auto compile = [this](const char* id) {
      SkinFile("pageFault.xml", std::string("<page id=\"pageFault\"><canvas id=\"") + id + "\"/></page>");
      TPDAUIEngineElementPage page(&engine);
      page.LoadPageFile(&engine, &page, nullptr, "pageFault", false);
      DString error;
      return WriteCompiledPage(page, "\\skins\\default\\pageFault.cpage", error);
    };
    return {"compiled page", "skins/default/pageFault.cpage", [compile] { ASSERT_TRUE(compile("previous")); },
            [compile] { return compile("next"); },
            [this] {
              std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageFault");
              return page->children.count == 1 ? std::string(page->children[0]->id.c_str()) : std::string();
            }};
  }

  // The screenshot's width tells the two pictures apart.
  Writer Screenshot() {
    std::filesystem::create_directories(temp / "shots");
    auto save = [](int width) {
      TDibIGformat picture;
      if (!picture.Crea(width, 2, 32)) return false;
      DString error;
      return picture.Guarda("\\shots\\screenshot-1.png", error);
    };
    return {"screenshot", "shots/screenshot-1.png", [save] { ASSERT_TRUE(save(2)); },
            [save] { return save(40); },
            [this] {
              int width = 0, height = 0;
              if (!TDibIGformat::Lee_Cabecera_File((temp / "shots/screenshot-1.png").c_str(), width, height))
                return std::string();
              return std::to_string(width);
            }};
  }

  // The file's content changes once its digest is stored, so the next digest differs.
  Writer Md5Companion() {
    temp.Write("maps/town.img", "previous");
    auto store = [] {
      DString md5;
      return TStringNomFitx("\\maps\\town.img").FileMd5(md5, "", 1, 0, -1);
    };
    return {"MD5 companion", "maps/town.md5",
            [this, store] {
              ASSERT_TRUE(store());
              temp.Write("maps/town.img", "next");
            },
            store, [this] { return temp.Read("maps/town.md5"); }};
  }

  // A device file copied from the card into the system folder.
  Writer SystemFile() {
    temp.Write("Storage Card/Lumtra/PX210API.dll", "previous");
    std::filesystem::create_directories(temp / "System");
    auto copy = [] {
      return CopyFileW(u"\\Storage Card\\Lumtra\\PX210API.dll", u"\\System\\PX210API.dll", FALSE);
    };
    return {"system file", "System/PX210API.dll",
            [this, copy] {
              ASSERT_TRUE(copy());
              temp.Write("Storage Card/Lumtra/PX210API.dll", "next, somewhat longer than what it replaces");
            },
            [copy] { return copy() != FALSE; }, [this] { return temp.Read("System/PX210API.dll"); }};
  }

  std::vector<Writer> Writers() {
    return {Registry(), KeyFile(), Page(), Screenshot(), Md5Companion(), SystemFile()};
  }
};

TEST_F(WriteFaults, ThePreviousFileSurvivesEveryFault) {
  ::chmod(temp.path().c_str(), 0755);
  for (Fault fault : testing_support::kEveryFault) {
    for (const Writer& writer : Writers()) {
      SCOPED_TRACE(std::string(writer.name) + ", " + testing_support::NameOf(fault));
      writer.writePrevious();
      std::string previous = temp.Read(writer.file);
      std::string expected = writer.loadBack();
      ASSERT_FALSE(expected.empty());
      std::string folder = std::filesystem::path(temp / writer.file).parent_path().string();

      int status = testing_support::WriteUnderFault(fault, folder, writer.writeNext);
      testing_support::ExpectFailureTold(fault, status, folder);
      EXPECT_EQ(temp.Read(writer.file), previous);
      EXPECT_EQ(writer.loadBack(), expected);

      // What a killed writer left goes with the next write in its place.
      EXPECT_TRUE(writer.writeNext());
      EXPECT_NE(writer.loadBack(), expected);
      EXPECT_TRUE(testing_support::LeavesNoTemporaryFile(folder));
    }
  }
}

}  // namespace
}  // namespace pages_test
