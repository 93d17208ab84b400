// The data-field removal through the command, screenshots on the headless screen, and the
// route-book message with and without its language's text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/DevicePath.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

class NoticeCommands : public CommandTest {
 protected:
  std::vector<std::string> Logged() { return engine_test::RecordedLines(engine_test::CallKind::Log); }
  // Looks for an exact event name on the first fake page made, which stands for the root. The
  // events pile up, so a test that repeats an action has to clear them between rounds.
  bool RootGot(const char* name) {
    const std::vector<std::string>& events = fakes.made[0]->events;
    return std::find(events.begin(), events.end(), name) != events.end();
  }
  // Turns a name in the device's documents folder into a path on the host. An empty name gives the
  // folder itself, which tests use to create it.
  std::string DocumentsFile(const char* name) {
    return platform::HostPath(std::string("\\My Documents\\") + name);
  }
  // The stream is a temporary, so the file is closed and on disk when the statement ends. An
  // existing file is cut down to the one character.
  void Touch(const std::string& hostPath) { std::ofstream(hostPath) << "x"; }
};

// Each round puts one layout in force and gives the other one the same field, so a removal from
// the wrong layout would show.
TEST_F(NoticeCommands, RemovingAFieldRewritesTheLayoutInForceAndTellsThePages) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second layout" : "first layout");
    Config().useSecondDataFieldLayout = second;
    TstringConfigRtng& inForce = second ? Config().dataFieldLayout2 : Config().dataFieldLayout;
    TstringConfigRtng& other = second ? Config().dataFieldLayout : Config().dataFieldLayout2;
    // Field 30 goes from both places. The slot it shares with 21 keeps 21, and the slot where it
    // stood alone gets 86 instead of vanishing, so the number of slots and the place of 98 stay
    // the same.
    inForce = ";21,30;30;98";
    other = "Map_1:30";
    // Without clearing both records, the second round could pass on what the first one left
    // behind.
    fakes.made[0]->events.clear();
    replies.clear();
    EXPECT_EQ(Run(240, "30", {}, intptr_t{30}), 1);
    EXPECT_STREQ(inForce.GetValor().c_str(), ";21;86;98");
    EXPECT_STREQ(other.GetValor().c_str(), "Map_1:30");
    EXPECT_TRUE(RootGot("orvaEngine_datosModificados"));
    EXPECT_EQ(replies, std::vector<std::string>{"askEnd=1"});
  }
}

// The folder comes from the settings file: a folder of the host is not written in, the
// picture goes to the documents folder.
TEST_F(NoticeCommands, AScreenshotFolderOfTheHostIsNotWrittenIn) {
  testing_support::TempDir host;
  // Two entries separated by a semicolon, the first an existing folder in the host's own notation.
  // The picture ends up in neither of them.
  Config().folderList = (host.path() + "/;\\Storage Card\\").c_str();
  fs::create_directories(DocumentsFile(""));
  EXPECT_EQ(Run(550), 0);
  EXPECT_TRUE(fs::is_empty(host.path()));
  EXPECT_TRUE(fs::exists(DocumentsFile("screenshot-1.png")));
}

// With 1 and 3 taken, the first picture fills the gap at 2. The second finds 1 to 3 taken and
// becomes 4.
TEST_F(NoticeCommands, ScreenshotTakesTheFirstFreeNumberAndHoldsTheScreensPixels) {
  fs::create_directories(DocumentsFile(""));
  Touch(DocumentsFile("screenshot-1.png"));
  Touch(DocumentsFile("screenshot-3.png"));
  ui().Invalidate(1);
  // The screen is copied before the command runs, because the notice that follows the screenshot
  // changes what is shown.
  std::vector<uint32_t> screen;
  for (int y = 0; y < 320; y++)
    for (int x = 0; x < 240; x++) screen.push_back(display->Pixel(x, y));

  EXPECT_EQ(Run(550), 0);
  EXPECT_EQ(Logged(),
            std::vector<std::string>{"RegistraGPS2 Saving screenshot <\\My Documents\\screenshot-2.png>"});
  TDibIGformat picture;
  DString error;
  ASSERT_TRUE(picture.Lee("\\My Documents\\screenshot-2.png", error)) << error.c_str();
  ASSERT_EQ(picture.Width(), 240);
  // The height of a DIB can be negative to mark rows stored from the top down, so the size is
  // compared without its sign.
  ASSERT_EQ(picture.AbsHeight(), 320);
  int different = 0;
  for (int y = 0; y < 320; y++) {
    for (int x = 0; x < 240; x++) {
      TColorIG c = picture.GetPixel(x, y);
      // Packs the three channels into the form the display returns: red 0x00, green 0x96 and blue
      // 0x88 make 0x009688.
      uint32_t rgb = uint32_t(c.R()) << 16 | uint32_t(c.G()) << 8 | c.B();
      // The copy is stored row by row, so x 5 in row 2 is entry 2 * 240 + 5 = 485. Counting
      // differences gives one failure instead of up to 76800.
      different += rgb != screen[size_t(y * 240 + x)];
    }
  }
  EXPECT_EQ(different, 0);
  TPageMessageBox* notice = TopBox();
  ASSERT_NE(notice, nullptr);
  EXPECT_STREQ(notice->text.c_str(), ui().TranslateText("{R209}").c_str());
  EXPECT_EQ(notice->countdownSeconds, 1);
  EXPECT_TRUE(Executed().empty()) << "the engine is not given screenshots unless asked";

  // The notice counts down one second. Waiting a little longer lets it go before the next
  // screenshot is taken.
  RunFor(1100);
  Config().screenshotToEngine = true;
  Run(550);
  EXPECT_EQ(Executed(),
            std::vector<std::string>{"ExecuteCommand 205 \"\\My Documents\\screenshot-4.png\" 0"});
  EXPECT_TRUE(fs::exists(DocumentsFile("screenshot-4.png")));
}

// A screenshot that cannot be written is logged, and nobody is told it was saved.
TEST_F(NoticeCommands, AScreenshotThatCannotBeWrittenClaimsNothing) {
  Touch(platform::HostPath("\\Blocked"));  // a file where the folder should be
  // The second entry is not used as a fallback: the log expected below names the first folder
  // alone.
  Config().folderList = "\\Blocked\\;\\My Documents\\";
  // Passing pictures to the engine is switched on, so the empty list of executed commands below is
  // due to the failed save and not to the setting.
  Config().screenshotToEngine = true;
  EXPECT_EQ(Run(550), 0);
  EXPECT_EQ(Logged(),
            (std::vector<std::string>{"RegistraGPS2 Saving screenshot <\\Blocked\\screenshot-1.png>",
                                      "RegistraGPS2 Screenshot <\\Blocked\\screenshot-1.png> not saved"}));
  EXPECT_EQ(TopBox(), nullptr);
  EXPECT_TRUE(Executed().empty());
}

// Prepares a program folder for the text files and works out the position line that the message
// ends with. The two members are initialised before the constructor's body, which already uses
// both.
class Roadbook : public NoticeCommands {
 protected:
  Roadbook() {
    fs::create_directories(programFolder);
    TStringNomFitx::SetProgramFolder(programFolder.c_str());
    RunAlone(168);  // the receiver on: the position field has a value after a few seconds
    RunFor(5000);
    // The drive is parked before the position is read, so the text remembered here still matches
    // when a test opens the message later.
    engine_test::PlaceDrive(app->engine, 100.0, true);  // parked: the position stays
    TValCampo position;
    app->engine.Retorna_Val_Campo_Global(kCampoPosicion, position, true, true);
    // The line is a line break, the field's label, a colon, another line break and the value.
    // Tests rely on the first ":\n" to cut the value out again.
    fieldLine = "\n" + std::string(ui().TranslateText("{H180}").c_str()) + ":\n" + position.text.c_str();
  }
  void Write(const char* name, const char* text) { std::ofstream(programFolder + "/" + name) << text; }
  // Loads a small language with the given code. It also changes the field's label to "Pos", so a
  // remembered line with the old label no longer matches and must be rebuilt.
  void UseLanguage(const char* code) {
    std::string error;
    ASSERT_TRUE(engine_test::LoadLanguageText(
        std::string("[language]\ncode=") + code + "\nname=Other\n[keys]\nH180=Pos\nE1=Lumtra\n", error))
        << error;
  }
  // Opens the message, checks its fixed parts, closes it and returns its text. The function
  // returns a value, so googletest allows no ASSERT here; a missing box comes back as "(none)",
  // which matches none of the expected texts.
  std::string Shown() {
    Run(198);
    TPageMessageBox* box = TopBox();
    if (box == nullptr) return "(none)";
    EXPECT_EQ(box->kind, MessageBoxInformation);
    EXPECT_STREQ(box->caption.c_str(), ui().TranslateText("{E1}").c_str());
    EXPECT_STREQ(box->closeCommand.name.c_str(), "") << "no reply";
    // The text is copied out before the box is closed, as the box may be gone after the tick. That
    // tick also makes sure the next call does not find this box again.
    std::string text = box->text.c_str();
    box->Close(0);
    Tick();
    return text;
  }

  std::string programFolder = temp / "program";
  std::string fieldLine;
};

TEST_F(Roadbook, TheLanguagesTextThenTheEnglishOneThenTheFieldLineAlone) {
  ASSERT_GT(fieldLine.size(), std::string("\n:\n").size() + 4) << "a position to show";
  UseLanguage("de");
  // Swaps the label and keeps the value: the +2 skips the colon and the line break.
  fieldLine = "\nPos:\n" + fieldLine.substr(fieldLine.find(":\n") + 2);
  Write("roadbookAlarm_de.txt", "Achtung");
  Write("roadbookAlarm_en.txt", "Attention");
  EXPECT_EQ(Shown(), "Achtung" + fieldLine);
  // The files are taken away one by one: German first, then English, and with no usable text left
  // the position line stands alone, still with its leading line break.
  fs::remove(programFolder + "/roadbookAlarm_de.txt");
  EXPECT_EQ(Shown(), "Attention" + fieldLine);
  Write("roadbookAlarm_de.txt", "");
  EXPECT_EQ(Shown(), "Attention" + fieldLine) << "an empty text counts as missing";
  fs::remove(programFolder + "/roadbookAlarm_en.txt");
  EXPECT_EQ(Shown(), fieldLine);
}

// The code comes from a language file: one that is no plain short name names no other
// file, it reads the English text. The codes below would reach "outside/secret.txt" or the
// German text through the folder "roadbookAlarm_" beside the texts.
TEST_F(Roadbook, ALanguageCodeThatIsNoPlainNameReadsTheEnglishText) {
  // The folder has to exist for the ".." in the codes to resolve on the host. Without it the other
  // files could not be reached at all, and the test would prove nothing.
  fs::create_directories(programFolder + "/roadbookAlarm_");
  temp.Write("outside/secret.txt", "Secret");
  Write("roadbookAlarm_en.txt", "Attention");
  Write("roadbookAlarm_de.txt", "Achtung");
  for (const char* code : {"/../../outside/secret", "/../roadbookAlarm_de"}) {
    SCOPED_TRACE(code);
    UseLanguage(code);
    // fieldLine keeps the label from before the language change, so the value is cut out and the
    // expected text is built with the new label.
    const std::string position = fieldLine.substr(fieldLine.find(":\n") + 2);
    EXPECT_EQ(Shown(), "Attention\nPos:\n" + position);
  }
}

TEST_F(Roadbook, TheEnglishTextIsInstalledBesideTheProgram) {
  // Replaces the folder set by the fixture. No language is loaded here, so fieldLine still has the
  // right label as it is.
  TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
  std::ifstream installed(std::string(LUMTRA_BINARY_DIR) + "/roadbookAlarm_en.txt");
  // The extra parentheses around the first argument keep the line from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(Shown(), text + fieldLine);
}

}  // namespace
}  // namespace app_test
