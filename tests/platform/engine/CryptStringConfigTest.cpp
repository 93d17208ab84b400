// The sealed text setting: only base64 of nonce and ciphertext in the settings text, a
// fresh nonce per write, the key in a file of its own readable by its owner alone, and
// every way the value cannot be opened reading as empty; the service's account reader.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Configuracion.h"
#include "platform/engine/CryptStringConfig.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/win32/DevicePath.h"

namespace engine_testing {
namespace {

// Runs the sealed setting against key files in a temporary device tree, then checks the account
// reader. Each test assigns servicePassword, takes its sealed text from SlotText, and loads that
// text into a fresh TConfiguracion, which plays the program after a restart. The key file is the
// state those objects share, so tests swap, remove or move it between writing and reading. The
// base set-up has to run first, because the paths come from it.
class CryptStringConfigTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(device.path() + "/Storage Card/Lumtra");
  }
  std::string KeyHost() { return platform::HostPath(std::string(TCryptStringConfig::KeyFile())); }
  static std::string Plain(TConfiguracion& config) { return config.servicePassword.GetValor().c_str(); }
};

TEST_F(CryptStringConfigTest, StoresOnlyTheSealedFormAndReadsItBack) {
  // With the mask cleared, the 0600 checked below has to come from the code that creates the key.
  // Under a mask of 077 a file created as 0666 would also end up as 0600 and pass by accident.
  const mode_t old = umask(0);
  TConfiguracion config;
  config.servicePassword = "hunter2 secret";
  umask(old);
  std::string first = config.servicePassword.SlotText(0);
  config.servicePassword = DString("hunter2 secret");
  std::string second = config.servicePassword.SlotText(0);
  EXPECT_NE(first, second);  // a fresh nonce for every write
  std::string text = config.Text();
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_NE(text.find("servicePassword=" + second), std::string::npos);
  struct stat key {};
  ASSERT_EQ(stat(KeyHost().c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);
  // The file holds 32 raw bytes; the same key in base64 would take 44 characters.
  EXPECT_EQ(key.st_size, 32);

  TConfiguracion restarted;
  restarted.LoadText(text);
  DString plain;
  plain = restarted.servicePassword;
  EXPECT_EQ(std::string(plain.c_str()), "hunter2 secret");
  restarted.servicePassword = "";
  EXPECT_EQ(restarted.servicePassword.SlotText(0), "");
}

TEST_F(CryptStringConfigTest, ReadsAsEmptyWhenTheValueCannotBeOpened) {
  TConfiguracion config;
  config.servicePassword = "pw";
  const std::string sealed = config.servicePassword.SlotText(0);
  std::string flipped = sealed;
  // 'A' becomes 'B' and any other character becomes 'A', so the text surely changes yet the new
  // character still belongs to the base64 alphabet. The failure then comes from opening the value,
  // not from decoding it.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string stored;
    bool newKey, noKey;
  };
  const std::vector<Case> cases = {
      {"damaged ciphertext", flipped, false, false}, {"not base64", "%%%", false, false},
      {"too short", "AAAA", false, false},           {"key of another run", sealed, true, false},
      {"missing key", sealed, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Saves the original key bytes, since a case may delete or replace the file and the next one
    // needs the key that sealed the value.
    std::ifstream in(KeyHost(), std::ios::binary);
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.newKey) {
      std::filesystem::remove(KeyHost());
      TConfiguracion other;
      other.servicePassword = "makes a new key";
    }
    if (c.noKey) std::filesystem::remove(KeyHost());
    TConfiguracion restarted;
    restarted.LoadText("servicePassword=" + c.stored + "\n");
    EXPECT_EQ(Plain(restarted), "");
    EXPECT_TRUE(restarted.servicePassword.Lost());
    EXPECT_EQ(restarted.servicePassword.SlotText(0), "") << "dropped, never opened with a later key";
    // Dropping an unreadable value counts as a change to the settings, although nothing has been
    // assigned yet.
    EXPECT_TRUE(restarted.modified);
    restarted.servicePassword = "typed again";
    EXPECT_FALSE(restarted.servicePassword.Lost());
    // The temporary stream closes at the end of this statement, so the old key is on disk before
    // the next case reads it.
    std::ofstream(KeyHost(), std::ios::binary | std::ios::trunc) << key;
  }
  TConfiguracion intact;
  intact.LoadText("servicePassword=" + sealed + "\n");
  EXPECT_EQ(Plain(intact), "pw");
  EXPECT_FALSE(intact.servicePassword.Lost());
}

// The key lives on the device, not on the card beside the settings; one an earlier
// version left on the card moves inside and leaves the card.
TEST_F(CryptStringConfigTest, TheKeyStaysOffTheCardAndAnOldCardKeyMovesInside) {
  // With position 0, rfind can match only at the start, so npos means the path does not begin with
  // the card's folder.
  EXPECT_EQ(std::string(TCryptStringConfig::KeyFile()).rfind("\\Storage Card\\", 0), std::string::npos);
  TConfiguracion config;
  config.servicePassword = "pw";
  const std::string sealed = config.servicePassword.SlotText(0);
  const std::string card = platform::HostPath(std::string(TCryptStringConfig::CardKeyFile()));
  ASSERT_FALSE(std::filesystem::exists(card));
  std::filesystem::rename(KeyHost(), card);
  TConfiguracion restarted;
  restarted.LoadText("servicePassword=" + sealed + "\n");
  EXPECT_EQ(Plain(restarted), "pw");
  EXPECT_FALSE(std::filesystem::exists(card));
  struct stat key {};
  ASSERT_EQ(stat(KeyHost().c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);
}

TEST_F(CryptStringConfigTest, TheAccountReaderNeedsBothLinesAndTheRightPassword) {
  // sodium_init returns 1 when the library was already initialised, so only a negative result is a
  // failure.
  ASSERT_GE(sodium_init(), 0);
  char hash[crypto_pwhash_STRBYTES];
  ASSERT_EQ(crypto_pwhash_str(hash, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
  online_service::Account account;
  EXPECT_FALSE(online_service::ParseAccount("login=me\n", account));
  EXPECT_FALSE(online_service::ParseAccount(std::string("hash=") + hash + "\n", account));
  // The carriage returns must not end up in the login or the hash, or the matching case below
  // would fail.
  ASSERT_TRUE(
      online_service::ParseAccount(std::string("# comment\r\nlogin=me\r\nhash=") + hash + "\r\n", account));
  struct Case {
    const char* login;
    const char* password;
    bool match;
  };
  for (const Case& c :
       {Case{"me", "pw", true}, Case{"me", "pw ", false}, Case{"you", "pw", false}, Case{"me", "", false}}) {
    SCOPED_TRACE(std::string(c.login) + "/" + c.password);
    EXPECT_EQ(online_service::Matches(account, c.login, c.password), c.match);
  }
  // 200 characters exceed the 128 of crypto_pwhash_STRBYTES, so an oversized hash has to be
  // refused as a mismatch.
  account.hash = std::string(200, 'x');
  EXPECT_FALSE(online_service::Matches(account, "me", "pw"));
}

}  // namespace
}  // namespace engine_testing
