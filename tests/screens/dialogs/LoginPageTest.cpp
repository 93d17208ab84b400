// The online service's login page raised by the stand-in's upload command: typing on the
// page's keyboard into the focused box, OK only with both texts, the command string the
// engine receives (right and wrong password), the UI-command form, cancel, the remembered
// credentials and where the password must never appear (files, log, debug output).
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/CryptStringConfig.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/WriteWhole.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageLoginPasswordInputBox.h"
#include "tests/screens/dialogs/TextEntryFixture.h"
#include "uiengine/widgets/CheckBox.h"

namespace app_test {
namespace {

const char kPassword[] = "qz7wx9";

class LoginPageTest : public TextEntryTest {
 protected:
  explicit LoginPageTest(platform::DisplayConfig screen = {240, 320, 96}) : TextEntryTest(screen) {
    platform::SetDebugSink([this](const std::string& line) { debugOutput += line + "\n"; });
    WriteAccount("demo", kPassword);
    std::filesystem::create_directories(temp / "My Documents");
    platform::WriteFileWhole(DocumentsHost("TrackLog.gpx"), std::string("<gpx>track</gpx>\n"));
  }
  ~LoginPageTest() override {
    online_service::SetAccountFileForTesting("");
    platform::SetDebugSink(nullptr);
  }

  void WriteAccount(const std::string& login, const std::string& password) {
    ASSERT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    std::string file = temp / "account.txt";
    platform::WriteFileWhole(file, "login=" + login + "\nhash=" + hash + "\n");
    online_service::SetAccountFileForTesting(file);
  }
  std::string Uploaded() {
    std::ifstream in(temp / "Storage Card/Lumtra/Dropbox/TrackLog.gpx");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TPageLoginPasswordInputBox* OpenThroughTheService() {
    EXPECT_TRUE(Run(kCmdSubeTrackServicio));
    Tick();
    return dynamic_cast<TPageLoginPasswordInputBox*>(Top());
  }
  TPageLoginPasswordInputBox* OpenWith(const std::string& parameters) {
    DString text(parameters.c_str());
    app->ExecuteCommand(kCmdLoginPassword, nullptr, 0, &text);
    Pump();
    return dynamic_cast<TPageLoginPasswordInputBox*>(Top());
  }
  void Fill(TPageLoginPasswordInputBox* page, const std::string& login, const std::string& password) {
    TapKey(page->txtLogin);
    ASSERT_EQ(page->focus, page->txtLogin);
    Type(page->kbbKeyboardBox, login);
    TapKey(page->txtPassword);
    ASSERT_EQ(page->focus, page->txtPassword);
    Type(page->kbbKeyboardBox, password);
  }
  std::vector<std::string> Executed(int id) {
    std::vector<std::string> calls;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Execute))
      if (call.name == "ExecuteCommand" && call.arguments.rfind(std::to_string(id) + " ", 0) == 0)
        calls.push_back(call.arguments.substr(0, call.arguments.rfind(' ')));  // without the value
    return calls;
  }
  std::string MessageShown() {
    auto* box = dynamic_cast<TPageMessageBox*>(Top());
    return box != nullptr ? box->text.c_str() : "";
  }

  std::string debugOutput;
};

TEST_F(LoginPageTest, TypesTheCredentialsAndTheServiceCopiesTheTrackOnlyForTheRightPassword) {
  app->engine.config.serviceLogin = "";
  TPageLoginPasswordInputBox* page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(std::string(page->lblService->label.c_str()), "Dropbox");
  EXPECT_EQ(std::string(page->lblMessage->label.c_str()), "Log in to upload the recorded track.");
  EXPECT_TRUE(page->txtPassword->showAsteriscs);
  EXPECT_EQ(page->focus, page->txtLogin);
  EXPECT_FALSE(page->btnOk->enabled);
  TapKey(page->txtLogin);
  Type(page->kbbKeyboardBox, "demo");
  EXPECT_FALSE(page->btnOk->enabled);  // no password yet
  TapKey(page->txtPassword);
  Type(page->kbbKeyboardBox, "x");
  EXPECT_TRUE(page->btnOk->enabled);
  TapKey(page->kbbKeyboardBox->backKey);
  EXPECT_FALSE(page->btnOk->enabled);
  Type(page->kbbKeyboardBox, "wrong1");
  engine_test::ClearRecorded();
  TapKey(page->btnOk);
  RunFor(200);
  std::string track = DocumentsHost("TrackLog.gpx");
  std::string file = "\\My Documents\\TrackLog.gpx";
  EXPECT_EQ(Executed(kCmdRespuestaServicio),
            std::vector<std::string>{"4303 \"/pwd=wrong1 /fitx=" + file + "!@\""});
  EXPECT_EQ(MessageShown(), "The user name or the password is wrong.");
  EXPECT_EQ(Uploaded(), "");
  EXPECT_EQ(std::string(app->engine.config.serviceLogin.GetValor().c_str()), "demo");
  Key(VK_RETURN);
  RunFor(300);

  page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(std::string(page->txtLogin->value.c_str()), "demo");  // remembered login
  EXPECT_EQ(std::string(page->txtPassword->value.c_str()), "");   // but not the password
  TapKey(page->txtPassword);
  Type(page->kbbKeyboardBox, kPassword);
  TapKey(page->btnOk);
  RunFor(200);
  EXPECT_EQ(MessageShown(), "The track was uploaded.");
  EXPECT_EQ(Uploaded(), "<gpx>track</gpx>\n");
  EXPECT_EQ(MessageShown().find(kPassword), std::string::npos);
}

// The file comes with the command's text, which a key file or a skin may carry: with the
// right password the service still takes no file of the host, nor a folder of the device.
TEST_F(LoginPageTest, TheServiceTakesOnlyAFileOfTheDevice) {
  testing_support::TempDir host;
  const std::string names[] = {host.Write("outside.gpx", "<gpx>host</gpx>\n"), "\\My Documents"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    app->engine.config.serviceLogin = "";  // an empty box to type the login into
    TPageLoginPasswordInputBox* page =
        OpenWith("/service=Dropbox /command=4303 /fitx=" + name + "!@ /msg=Up!@");
    ASSERT_NE(page, nullptr);
    Fill(page, "demo", kPassword);
    TapKey(page->btnOk);
    RunFor(200);
    EXPECT_NE(MessageShown(), "The track was uploaded.");
    Key(VK_RETURN);
    RunFor(300);
  }
  EXPECT_FALSE(std::filesystem::exists(temp / "Storage Card/Lumtra/Dropbox/outside.gpx"));
  EXPECT_FALSE(std::filesystem::exists(temp / "Storage Card/Lumtra/Dropbox/My Documents"));
}

TEST_F(LoginPageTest, SendsTheUiCommandToEveryPageOrNothingAndCancelSendsNothing) {
  std::vector<std::string> heard;
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    heard.push_back(command.name.c_str());
    return true;
  };
  struct Case {
    std::string parameters;
    bool ok;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"/service=Other /UICommand=gotIt#@# /fitx=a b!@", true, {"gotIt/pwd=pw /fitx=a b!@"}},
      {"/service=Other /fitx=f!@", true, {}},
      {"/service=Other /UICommand=gotIt#@#", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    heard.clear();
    engine_test::ClearRecorded();
    TPageLoginPasswordInputBox* page = OpenWith(c.parameters);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->lblMessage->visible);
    Fill(page, "me", "pw");
    TapKey(c.ok ? page->btnOk : page->btnCancel);
    RunFor(200);
    EXPECT_FALSE(Showing(page));
    EXPECT_EQ(heard, c.heard);
    EXPECT_TRUE(Executed(675).empty());  // the handler's close command never runs
  }
}

TEST_F(LoginPageTest, ReadsEveryParameterUpToItsTerminator) {
  struct Case {
    std::string text, service, uiCommand, file, message;
    int command;
  };
  const std::vector<Case> cases = {
      {"/service=Dropbox /command=12 /fitx=a b!@ /msg=m n!@", "Dropbox", "", "a b", "m n", 12},
      {"/UICommand=x y#@# /command=-3", "", "x y", "", "", -3},
      {"", "", "", "", "", 0},
      {"/fitx=unended", "", "", "unended", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TLoginParameters p(DString(c.text.c_str()));
    EXPECT_EQ(std::string(p.service.c_str()), c.service);
    EXPECT_EQ(std::string(p.uiCommand.c_str()), c.uiCommand);
    EXPECT_EQ(std::string(p.file.c_str()), c.file);
    EXPECT_EQ(std::string(p.message.c_str()), c.message);
    EXPECT_EQ(p.commandId, c.command);
  }
}

// Every file below the device root, the log and the debug output, searched for the bytes.
std::vector<std::string> PlacesHolding(const std::filesystem::path& root, const std::string& secret,
                                       const std::string& debugOutput) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(secret) != std::string::npos) found.push_back(entry.path().string());
  }
  if (debugOutput.find(secret) != std::string::npos) found.push_back("debug output");
  return found;
}

TEST_F(LoginPageTest, KeepsARememberedPasswordSealedAndShowsItMaskedAfterARestart) {
  TPageLoginPasswordInputBox* page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  Fill(page, "demo", kPassword);
  TapKey(page->chkRemember);
  ASSERT_TRUE(page->chkRemember->checked);
  TapKey(page->btnOk);
  RunFor(200);
  ASSERT_EQ(Uploaded(), "<gpx>track</gpx>\n");
  app->engine.Log(DString("ExecuteCommand 4303 /pwd=") << kPassword << " /fitx=x!@", true);
  ASSERT_TRUE(app->engine.config.Flush());
  EXPECT_EQ(PlacesHolding(temp.path(), kPassword, debugOutput), std::vector<std::string>{});
  EXPECT_NE(debugOutput.find("/pwd=*** /fitx=x!@"), std::string::npos);
  struct stat key {};
  ASSERT_EQ(stat(platform::HostPath(std::string(TCryptStringConfig::KeyFile())).c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  // The next start reads the settings file again.
  ASSERT_TRUE(app->engine.config.Load());
  Key(VK_RETURN);
  RunFor(300);
  page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->chkRemember->checked);
  EXPECT_EQ(std::string(page->txtPassword->value.c_str()), kPassword);
  EXPECT_TRUE(page->txtPassword->showAsteriscs);
  SaveScreen("loginRemembered-240x320");
  // Remember off empties the stored password.
  TapKey(page->chkRemember);
  TapKey(page->btnOk);
  RunFor(200);
  EXPECT_EQ(std::string(app->engine.config.servicePassword.GetValor().c_str()), "");
  EXPECT_EQ(app->engine.config.servicePassword.SlotText(0), "");
}

class SmallLoginPageTest : public LoginPageTest {
 protected:
  SmallLoginPageTest() : LoginPageTest({240, 240, 96}) {}
};

TEST_F(SmallLoginPageTest, HidesTheKeyboardAndTypesHardwareKeysIntoTheFocusedBox) {
  TPageLoginPasswordInputBox* page = OpenWith("/service=Other");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->kbbKeyboardBox->visible);
  platform::input::Text(u"me");
  Pump();
  EXPECT_EQ(std::string(page->txtLogin->value.c_str()), "me");
}

}  // namespace
}  // namespace app_test
