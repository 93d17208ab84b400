// The files the system writes (registry, key file, compiled page) under the faults a device
// meets: a write limit reached mid-write (a full card), a folder it may not write in, and
// the process killed between writing and renaming. Each time the previous file stays byte
// for byte, the writer says so when it lives to, and the next load finds the previous
// content. Each write runs in a child process, which takes the fault alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PagesFixture.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"
#include "uiengine/KeysManager.h"
#include "uiengine/elements/CompiledPage.h"

namespace pages_test {
namespace {

enum class Fault { kSizeLimit, kReadOnlyFolder, kKilledBeforeRename };

const char* NameOf(Fault fault) {
  switch (fault) {
    case Fault::kSizeLimit:
      return "size limit mid-write";
    case Fault::kReadOnlyFolder:
      return "read-only folder";
    default:
      return "killed before the rename";
  }
}

// Child exit codes.
constexpr int kToldOfFailure = 0;
constexpr int kClaimedSuccess = 1;
constexpr int kCouldNotDropRoot = 3;

void DieBeforeRename(const std::string&) {
  ::kill(::getpid(), SIGKILL);
}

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

  // Runs the next write in a child under the fault; answers its wait status.
  int WriteInChild(const Writer& writer, Fault fault) {
    pid_t child = ::fork();
    if (child != 0) {
      int status = 0;
      ::waitpid(child, &status, 0);
      return status;
    }
    if (fault == Fault::kSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit;
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 16;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    } else if (fault == Fault::kReadOnlyFolder) {
      // Root writes into read-only folders; an unprivileged user does not.
      if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(kCouldNotDropRoot);
    } else {
      platform::SetWriteWholeHookForTesting(&DieBeforeRename);
    }
    ::_exit(writer.writeNext() ? kClaimedSuccess : kToldOfFailure);
  }

  static bool LeavesNoTemporaryFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) return false;
    return true;
  }
};

TEST_F(WriteFaults, ThePreviousFileSurvivesEveryFault) {
  ::chmod(temp.path().c_str(), 0755);
  for (Fault fault : {Fault::kSizeLimit, Fault::kReadOnlyFolder, Fault::kKilledBeforeRename}) {
    for (const Writer& writer : {Registry(), KeyFile(), Page()}) {
      SCOPED_TRACE(std::string(writer.name) + ", " + NameOf(fault));
      writer.writePrevious();
      std::string previous = temp.Read(writer.file);
      std::string expected = writer.loadBack();
      ASSERT_FALSE(expected.empty());
      std::string folder = std::filesystem::path(temp / writer.file).parent_path().string();
      if (fault == Fault::kReadOnlyFolder) ::chmod(folder.c_str(), 0555);

      int status = WriteInChild(writer, fault);
      ::chmod(folder.c_str(), 0755);

      if (fault == Fault::kKilledBeforeRename) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kToldOfFailure);
        EXPECT_TRUE(LeavesNoTemporaryFile(folder));
      }
      EXPECT_EQ(temp.Read(writer.file), previous);
      EXPECT_EQ(writer.loadBack(), expected);
    }
  }
}

}  // namespace
}  // namespace pages_test
