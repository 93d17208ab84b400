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

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/CryptStringConfig.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/WriteWhole.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageLoginPasswordInputBox.h"
#include "tests/screens/dialogs/TextEntryFixture.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

// Takes the login page from its opening command to what the engine, the disk and the user get from
// it. The fixture writes an account with a hashed password and a track to upload; tests open the
// page through the service or directly with a parameter text, and Fill types on the keyboard
// shown. Results are read from the recorded engine calls, the uploaded copy, the settings and the
// message on top. The records and debugOutput keep growing, so tests clear them before the part
// they count. An answer leaves a message box open, which has to be closed with Return before the
// page is opened again.
const char kPassword[] = "qz7wx9";

class LoginPageTest : public TextEntryTest {
 protected:
  // The sink goes in first, so that debug lines from the rest of the setup are searched for the
  // password too. The documents folder has to exist before the track is written into it.
  explicit LoginPageTest(platform::DisplayConfig screen = {240, 320, 96}) : TextEntryTest(screen) {
    platform::SetDebugSink([this](const std::string& line) { debugOutput += line + "\n"; });
    WriteAccount("demo", kPassword);
    std::filesystem::create_directories(temp / "My Documents");
    platform::WriteFileWhole(DocumentsHost("TrackLog.gpx"), std::string("<gpx>track</gpx>\n"));
  }
  // The sink holds a pointer to this fixture, so it is removed before debugOutput and the base
  // fixture are destroyed; a later debug line would otherwise be added to a dead string.
  ~LoginPageTest() override {
    online_service::SetAccountFileForTesting("");
    platform::SetDebugSink(nullptr);
  }

  // Writes the login and a hash, not the password itself, so the account file does not show up
  // when the files are searched for the password. Returns nothing because the ASSERT macros need a
  // void function.
  void WriteAccount(const std::string& login, const std::string& password) {
    // sodium_init gives 1 when the library is already initialised, as it is from the second call
    // on, so anything from 0 up is success.
    ASSERT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    // The lowest cost limits keep the tests quick. The resulting string carries its own salt and
    // limits, so it is enough to check a password later.
    ASSERT_EQ(crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    std::string file = temp / "account.txt";
    platform::WriteFileWhole(file, "login=" + login + "\nhash=" + hash + "\n");
    online_service::SetAccountFileForTesting(file);
  }
  // Empty when there is no uploaded copy, which is how the tests see a refusal.
  std::string Uploaded() {
    std::ifstream in(temp / "Storage Card/Lumtra/Dropbox/TrackLog.gpx");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // The page appears after the Tick, not within the command. Null means that something else is on
  // top.
  TPageLoginPasswordInputBox* OpenThroughTheService() {
    EXPECT_TRUE(Run(cmdUploadTrack));
    Tick();
    return dynamic_cast<TPageLoginPasswordInputBox*>(Top());
  }
  // Skips the service and opens the page with a parameter text of the test's choice.
  TPageLoginPasswordInputBox* OpenWith(const std::string& parameters) {
    DString text(parameters.c_str());
    app->ExecuteCommand(cmdLoginPassword, nullptr, 0, &text);
    Pump();
    return dynamic_cast<TPageLoginPasswordInputBox*>(Top());
  }
  // The keyboard types into the focused box, so each box is tapped and its focus checked before
  // typing. Text already in a box is not cleared here; a test that needs an empty login box
  // empties the setting before opening the page.
  void Fill(TPageLoginPasswordInputBox* page, const std::string& login, const std::string& password) {
    TapKey(page->txtLogin);
    ASSERT_EQ(page->focus, page->txtLogin);
    Type(page->kbbKeyboardBox, login);
    TapKey(page->txtPassword);
    ASSERT_EQ(page->focus, page->txtPassword);
    Type(page->kbbKeyboardBox, password);
  }
  // Lists the recorded ExecuteCommand calls of one command. The blank after the number keeps 4303
  // from matching 43030, and cutting at the last blank turns "675 0" into "675".
  std::vector<std::string> Executed(int id) {
    std::vector<std::string> calls;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Execute))
      if (call.name == "ExecuteCommand" && call.arguments.rfind(std::to_string(id) + " ", 0) == 0)
        calls.push_back(call.arguments.substr(0, call.arguments.rfind(' ')));  // without the value
    return calls;
  }
  // Also empty when no message box is on top, so a check that the text differs from some message
  // passes without a box too.
  std::string MessageShown() {
    auto* box = dynamic_cast<TPageMessageBox*>(Top());
    return box != nullptr ? box->text.c_str() : "";
  }

  std::string debugOutput;
};

// First a wrong password, then the right one, in one session. The first round shows that OK
// follows the contents of both boxes and that the login is remembered although the service refused
// it; the second needs just the password typed.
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
  // Takes back the single character, which empties the password box, and OK has to go grey again.
  TapKey(page->kbbKeyboardBox->backKey);
  EXPECT_FALSE(page->btnOk->enabled);
  Type(page->kbbKeyboardBox, "wrong1");
  engine_test::ClearRecorded();
  TapKey(page->btnOk);
  RunFor(200);
  std::string track = DocumentsHost("TrackLog.gpx");
  std::string file = "\\My Documents\\TrackLog.gpx";
  // The command text is the password followed by the file, with "!@" ending the file name so that
  // it may hold blanks, as "My Documents" does.
  EXPECT_EQ(Executed(cmdServiceAnswer), std::vector<std::string>{"4303 \"/pwd=*** /fitx=" + file + "!@\""})
      << "the record masks the password";
  EXPECT_EQ(MessageShown(), "The user name or the password is wrong.");
  EXPECT_EQ(Uploaded(), "");
  EXPECT_EQ(std::string(app->engine.config.serviceLogin.GetValor().c_str()), "demo");
  // Closes the message box, which would otherwise stay above the next login page.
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
// The keyboard's arrows move the caret of the focused box and stop at its ends, where
// they go grey; a character goes in at the caret.
TEST_F(LoginPageTest, TheArrowKeysMoveTheCaretOfTheFocusedBoxWithinItsText) {
  // The caret starts behind "demo" at 4. Two steps left give 2, typing there makes "dexmo" with
  // the caret at 3, three steps left reach 0, and five steps right reach the end at 5.
  app->engine.config.serviceLogin = "";
  TPageLoginPasswordInputBox* page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  TPDAUIEngineElementKeyboardBox& keyboard = *page->kbbKeyboardBox;
  ASSERT_NE(keyboard.leftKey, nullptr);
  ASSERT_NE(keyboard.rightKey, nullptr);
  TapKey(page->txtLogin);
  Type(&keyboard, "demo");
  EXPECT_FALSE(keyboard.rightKey->enabled) << "the caret is at the end";
  TapKey(keyboard.leftKey);
  TapKey(keyboard.leftKey);
  EXPECT_EQ(page->txtLogin->caret, 2);
  EXPECT_TRUE(keyboard.rightKey->enabled);
  Type(&keyboard, "x");
  EXPECT_STREQ(page->txtLogin->value.c_str(), "dexmo");
  for (int i = 0; i < 3; ++i) TapKey(keyboard.leftKey);
  EXPECT_EQ(page->txtLogin->caret, 0);
  EXPECT_FALSE(keyboard.leftKey->enabled);
  // With the caret at 0 there is nothing before it to delete, so the back key is grey along with
  // the left one.
  EXPECT_FALSE(keyboard.backKey->enabled);
  // Sent straight to the page, because the left key is disabled by now and a tap would not test
  // the limit in the page itself.
  TPDAUIEngineCommand left(nullptr, "left");
  page->OnEvent(left);
  EXPECT_EQ(page->txtLogin->caret, 0) << "the caret stops at the start";
  for (int i = 0; i < 5; ++i) TapKey(keyboard.rightKey);
  EXPECT_EQ(page->txtLogin->caret, 5);
  EXPECT_FALSE(keyboard.rightKey->enabled);
  EXPECT_STREQ(page->txtPassword->value.c_str(), "") << "only the focused box moves";
}

// Both names come with the right password, so a refusal can only be due to the file.
TEST_F(LoginPageTest, TheServiceTakesOnlyAFileOfTheDevice) {
  testing_support::TempDir host;
  // The first is an existing file in a temporary folder apart from the device's, the second a
  // folder that exists on the device. Neither is refused merely for being absent.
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

// Covers the ways the page can end. With a UI command the root hears its name directly followed by
// the password and file parameters; with neither kind of command, or after cancel, it hears
// nothing.
TEST_F(LoginPageTest, SendsTheUiCommandToEveryPageOrNothingAndCancelSendsNothing) {
  std::vector<std::string> heard;
  // Replaces the fixture's handler and reports each command as handled. It refers to the local
  // list, which is emptied for each case.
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
    // None of the cases has a /msg parameter, and the label is hidden without one.
    EXPECT_FALSE(page->lblMessage->visible);
    Fill(page, "me", "pw");
    TapKey(c.ok ? page->btnOk : page->btnCancel);
    RunFor(200);
    EXPECT_FALSE(Showing(page));
    EXPECT_EQ(heard, c.heard);
    EXPECT_TRUE(Executed(675).empty());  // the handler's close command never runs
  }
}

// Blanks are part of the values that end in "!@" or "#@#", while the service name ends at the
// blank. An unended value runs to the end of the text, parameters left out give empty strings and
// 0, and a command number may be negative.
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

// Every file below the device root (the log among them), the debug output and the
// stand-in's records of every kind, searched for the bytes.
std::vector<std::string> PlacesHolding(const std::filesystem::path& root, const std::string& secret,
                                       const std::string& debugOutput) {
  // Collects places instead of giving a yes or no, so that a failed comparison with an empty list
  // prints where the text was found.
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // Binary and read whole, so the text is found in a file of any format and across line breaks.
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(secret) != std::string::npos) found.push_back(entry.path().string());
  }
  if (debugOutput.find(secret) != std::string::npos) found.push_back("debug output");
  using engine_test::CallKind;
  // The name and arguments of a record are searched together, and a hit is listed with its full
  // text.
  for (CallKind kind :
       {CallKind::End, CallKind::Execute, CallKind::Sound, CallKind::Log, CallKind::Callback, CallKind::Call})
    for (const engine_test::RecordedCall& call : engine_test::Recorded(kind))
      if ((call.name + " " + call.arguments).find(secret) != std::string::npos)
        found.push_back("record " + call.name + " " + call.arguments);
  return found;
}

// A missing file gives an empty string; callers that search for the result have to test for that
// first.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files below the card that hold the bytes or are called like the key file.
std::vector<std::string> CardFilesHoldingKey(const std::filesystem::path& card, const std::string& key) {
  // Listing a folder that does not exist would throw, and without a card there is nothing to find.
  std::vector<std::string> found;
  if (!std::filesystem::exists(card)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(card)) {
    if (!entry.is_regular_file()) continue;
    // The name alone is enough for a hit, so a key file with other contents is caught as well.
    if (entry.path().filename() == "credentials.key" ||
        FileBytes(entry.path().string()).find(key) != std::string::npos)
      found.push_back(entry.path().string());
  }
  return found;
}

// A login with the password remembered or not, and a password box the program cannot
// make: afterwards the password is in the clear in no file, log line, debug line or
// record, and the key that seals it lies on the device, never on the card.
TEST_F(LoginPageTest, ThePasswordIsNowhereInTheClearAndTheKeyNeverOnTheCard) {
  // The third case comes last because it replaces the factory of TPageInputBox for the rest of the
  // test. A new case that needs that page has to go before it.
  struct Case {
    const char* what;
    bool remember;
    bool passwordBox;
  };
  const Case cases[] = {
      {"login, remember on", true, false},
      {"login, remember off", false, false},
      {"a password box the program cannot make", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_test::ClearRecorded();
    debugOutput.clear();
    if (c.passwordBox) {
      // A factory that returns null makes the program fail while it holds a box with the password
      // in it, so the failure message is one more place where the password could leak.
      app->screens.Register("TPageInputBox", [](TLumtraApp*, const TScreenArguments&) { return nullptr; });
      TPDAUIEngineElementTextBox box;
      box.showAsteriscs = true;
      box.value = kPassword;
      app->ShowInputBoxForTextBox(DString("Password"), DString(), &box, 0, false);
      // Proves that the failing path was taken; otherwise the search below would say nothing about
      // it.
      ASSERT_NE(debugOutput.find("No screen TPageInputBox"), std::string::npos) << "the failure is logged";
    } else {
      // Both settings are reset because the case before may have changed them: an old login would
      // stay in front of the typed one, and the remember box starts from its setting.
      app->engine.config.serviceLogin = "";
      app->engine.config.serviceRemember = false;
      TPageLoginPasswordInputBox* page = OpenThroughTheService();
      ASSERT_NE(page, nullptr);
      Fill(page, "demo", kPassword);
      // A tap toggles the box, so it is tapped just when its state differs from the wanted one.
      if (page->chkRemember->checked != c.remember) TapKey(page->chkRemember);
      TapKey(page->btnOk);
      RunFor(200);
      ASSERT_EQ(Uploaded(), "<gpx>track</gpx>\n");
      EXPECT_EQ(Executed(cmdServiceAnswer).size(), 1u);
      Key(VK_RETURN);
      RunFor(300);
    }
    // Puts the settings on disk first, as the search below reads files and not the settings in
    // memory.
    ASSERT_TRUE(app->engine.config.Flush());
    EXPECT_EQ(PlacesHolding(temp.path(), kPassword, debugOutput), std::vector<std::string>{});
    const std::string keyFile = platform::HostPath(std::string(TCryptStringConfig::KeyFile()));
    if (c.remember) {
      ASSERT_TRUE(std::filesystem::exists(keyFile));
      // rfind from position 0 finds the text only at the very start, so npos means that the path
      // does not begin with the card's folder.
      EXPECT_EQ(std::string(TCryptStringConfig::KeyFile()).rfind("\\Storage Card", 0), std::string::npos);
      struct stat key {};
      ASSERT_EQ(stat(keyFile.c_str(), &key), 0);
      // Readable and writable by the owner, with no rights for group or others.
      EXPECT_EQ(key.st_mode & 0777, 0600u);
    }
    const std::string key = FileBytes(keyFile);
    // An empty text is found in any file, so without this test a missing key file would make the
    // files on the card look like hits.
    if (!key.empty()) {
      EXPECT_EQ(CardFilesHoldingKey(temp / "Storage Card", key), std::vector<std::string>{});
    }
  }
}

// Follows one password through saving, reading back and forgetting. Sealing must not lose it: the
// box holds the real text again after the reload and merely displays it masked.
TEST_F(LoginPageTest, KeepsARememberedPasswordSealedAndShowsItMaskedAfterARestart) {
  TPageLoginPasswordInputBox* page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  Fill(page, "demo", kPassword);
  TapKey(page->chkRemember);
  ASSERT_TRUE(page->chkRemember->checked);
  TapKey(page->btnOk);
  RunFor(200);
  ASSERT_EQ(Uploaded(), "<gpx>track</gpx>\n");
  // Logs a command text with the password in it on purpose; it has to reach the debug output as
  // "***" with the rest of the line unchanged.
  app->engine.Log(DString("ExecuteCommand 4303 /pwd=") << kPassword << " /fitx=x!@", true);
  ASSERT_TRUE(app->engine.config.Flush());
  EXPECT_EQ(PlacesHolding(temp.path(), kPassword, debugOutput), std::vector<std::string>{});
  EXPECT_NE(debugOutput.find("/pwd=*** /fitx=x!@"), std::string::npos);

  // The next start reads the settings file again.
  ASSERT_TRUE(app->engine.config.Load());
  Key(VK_RETURN);
  RunFor(300);
  page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->chkRemember->checked);
  EXPECT_EQ(std::string(page->txtPassword->value.c_str()), kPassword);
  EXPECT_TRUE(page->txtPassword->showAsteriscs);
  EXPECT_FALSE(page->lblMessage->label.Length() > 0 &&
               std::string(page->lblMessage->label.c_str()).find("forgotten") != std::string::npos);
  SaveScreen("loginRemembered-240x320");
  // Remember off empties the stored password.
  TapKey(page->chkRemember);
  // OK is what applies the unticked box. Afterwards both the setting's value and its slot text
  // have to be empty, so no sealed form stays behind.
  TapKey(page->btnOk);
  RunFor(200);
  EXPECT_EQ(std::string(app->engine.config.servicePassword.GetValor().c_str()), "");
  EXPECT_EQ(app->engine.config.servicePassword.SlotText(0), "");
}

// Without its key the remembered password is gone: the page and the log say so, the stale
// sealed value leaves the settings, and no password goes to the engine until one is typed.
TEST_F(LoginPageTest, ADeletedKeyIsReportedAndNothingIsSentInItsPlace) {
  // Saves a remembered password, deletes the key file and loads the settings again, so that a
  // sealed value meets a missing key. The settings are flushed before the deletion, because the
  // sealed value has to be on disk for the reload.
  TPageLoginPasswordInputBox* page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  Fill(page, "demo", kPassword);
  TapKey(page->chkRemember);
  TapKey(page->btnOk);
  RunFor(200);
  Key(VK_RETURN);
  RunFor(300);
  ASSERT_TRUE(app->engine.config.Flush());
  ASSERT_TRUE(std::filesystem::remove(platform::HostPath(std::string(TCryptStringConfig::KeyFile()))));

  ASSERT_TRUE(app->engine.config.Load());
  // Cleared before the page opens, so the log line about the dropped password and any answer sent
  // come from the part after the key was lost.
  engine_test::ClearRecorded();
  page = OpenThroughTheService();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->chkRemember->checked);
  EXPECT_EQ(std::string(page->txtPassword->value.c_str()), "");
  EXPECT_TRUE(page->lblMessage->visible);
  // Looks for the translated text within the label, since the label may hold other words besides
  // it.
  EXPECT_NE(std::string(page->lblMessage->label.c_str()).find(ui().TranslateText("{K4310}").c_str()),
            std::string::npos);
  bool logged = false;
  for (const std::string& line : engine_test::RecordedLines(engine_test::CallKind::Log))
    logged = logged || line.find("remembered password was dropped") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(page->btnOk->enabled);
  // Tapped although it is disabled, to show that no answer reaches the engine this way.
  TapKey(page->btnOk);
  RunFor(200);
  EXPECT_TRUE(Executed(cmdServiceAnswer).empty()) << "no password goes out in its place";
  SaveScreen("loginKeyLost-240x320");
  ASSERT_TRUE(app->engine.config.Flush());
  const std::string settings = FileBytes(engine_test::SettingsFilePath());
  // The line break belongs to the searched text: without it, a line that still had a value after
  // the equals sign would match too.
  EXPECT_NE(settings.find("servicePassword=\n"), std::string::npos) << "the stale sealed value is dropped";
}

class SmallLoginPageTest : public LoginPageTest {
 protected:
  // A square screen of 240 by 240, where the page leaves out its own keyboard.
  SmallLoginPageTest() : LoginPageTest({240, 240, 96}) {}
};

// No box is tapped first: the text goes in as hardware keys and lands in the login box, which has
// the focus when the page opens.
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
