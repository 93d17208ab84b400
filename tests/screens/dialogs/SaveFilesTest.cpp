// The save-files page: the quit road from a key to the program's end, every mode against
// every tick state and answer (the files on disk read back through the engine, the
// follow-up run, the result and whether the page stays), a refused write, and a skin that
// puts the template among the boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/StringNomFitx.h"
#include "platform/engine/gpx/GpxSave.h"
#include "platform/win32/DevicePath.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageInputSaveFiles.h"
#include "support/WriteLimit.h"
#include "tests/screens/dialogs/InputDialogFixture.h"
#include "uiengine/widgets/CheckBox.h"

namespace app_test {
namespace {

class SaveFiles : public InputDialogTest {
 protected:
  // Two elements of the world marked changed: a waypoint and a track, offered in that order.
  void MarkTwo() {
    waypoint = Data().balizas->Child(0);
    track = Data().tracks->Child(0);
    for (TElementoGPS* e : {waypoint, track}) {
      std::filesystem::remove(FileOf(e));
      Data().MarcaModificado(e);
    }
  }
  void ClearMarks() {
    for (TElementoGPS* list : {Data().balizas, Data().rutas, Data().tracks})
      for (int i = 0; i < list->NumChildren(); ++i) list->Child(i)->modificado = false;
  }
  std::string FileOf(const TElementoGPS* e) { return DocumentsHost(SafeFileName(e->name.c_str()) + ".gpx"); }
  TPageInputSaveFiles* OpenPage(int mode) {
    return Open<TPageInputSaveFiles>("TPageInputSaveFiles", {mode, DString(), DString()});
  }
  // The boxes the page made, in order.
  std::vector<TPDAUIEngineElementCheckBox*> Boxes(TPageInputSaveFiles* page) {
    std::vector<TPDAUIEngineElementCheckBox*> boxes;
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(page->boxOptions);
    for (int i = 0; box != nullptr && i < box->children.count; ++i) {
      auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(box->children[i]);
      if (check != nullptr && check != page->chkTemplate) boxes.push_back(check);
    }
    return boxes;
  }
  // The file written for the element, opened through the engine, brings back the same
  // element; false when there is no such file.
  bool ReadsBackTheSame(TElementoGPS* e) {
    if (!std::filesystem::exists(FileOf(e))) return false;
    TStringNomFitx path(TStringNomFitx::DocumentsFolder());
    path << "\\" << SafeFileName(e->name.c_str()).c_str() << ".gpx";
    Vector<TStringNomFitx> files(1, 1);
    files.Inserta(&path);
    EXPECT_TRUE(app->engine.Abre_Archivos(files, nullptr, false));
    TElementoGPS* list = e->tipo == teBaliza ? Data().balizas : Data().tracks;
    TElementoGPS* back = list->Child(list->NumChildren() - 1);
    EXPECT_STREQ(back->name.c_str(), e->name.c_str());
    if (e->tipo == teBaliza) {
      EXPECT_EQ(static_cast<TBaliza*>(back)->coord, static_cast<TBaliza*>(e)->coord);
    } else {
      auto* from = static_cast<TTrackRutaBase*>(e);
      auto* read = static_cast<TTrackRutaBase*>(back);
      EXPECT_EQ(read->puntos.size(), from->puntos.size());
      for (size_t i = 0; i < from->puntos.size() && i < read->puntos.size(); ++i)
        EXPECT_EQ(read->puntos[i].coord, from->puntos[i].coord) << i;
    }
    app->engine.Mundo().CierraArchivosUsuario();
    return true;
  }

  TElementoGPS* waypoint = nullptr;
  TElementoGPS* track = nullptr;
};

TEST_F(SaveFiles, TheQuitRoadSavesTheTickedFilesAndEndsTheProgram) {
  Watched().shutdownForReal = true;
  RecordTrackAndKeepPicture();
  const std::string keys = temp / "keys.cxml";
  std::ofstream(keys)
      << "<keysDefinitions><keyDefinition key=\"120\" key2=\"0\" when=\"press\" "
         "onlyInPages=\"*\" break=\"true\" command=\"OrvaEngCommand:506\"/></keysDefinitions>";
  ASSERT_TRUE(ui().keysManager.Load(DString(keys.c_str())));
  Key(VK_F9);
  Tick();
  auto* question = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->kind, MessageBoxQuitQuestion);
  Tap(question->btnYes);
  Tick();
  auto* page = dynamic_cast<TPageInputSaveFiles*>(Top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mode, SaveFilesAndQuit);
  EXPECT_TRUE(page->btnCancel->visible);
  auto boxes = Boxes(page);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_STREQ(boxes[0]->label.c_str(), "Photo 1");
  EXPECT_STREQ(boxes[1]->label.c_str(), "Track 1");
  EXPECT_TRUE(boxes[0]->checked && boxes[1]->checked);
  SaveScreen("saveFilesQuit");

  // Cancel first: the program goes on, the question gets the reply and closes with 1.
  int questionResult = -1;
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.sender == question) questionResult = command.result;
    return false;
  };
  question->closeCommand.name = "questionEnd";
  Tap(page->btnCancel);
  Tick();
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(questionResult, 1);
  EXPECT_FALSE(ui().shutingDown);
  EXPECT_TRUE(Watched().followUps.empty());

  // Then again, the waypoint unticked: only the track is written and the program ends.
  Key(VK_F9);
  Tick();
  question = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(question, nullptr);
  Tap(question->btnYes);
  Tick();
  page = dynamic_cast<TPageInputSaveFiles*>(Top());
  ASSERT_NE(page, nullptr);
  boxes = Boxes(page);
  ASSERT_EQ(boxes.size(), 2u);
  Press(boxes[0]);
  EXPECT_FALSE(boxes[0]->checked);
  Press(page->btnYes);
  EXPECT_EQ(Watched().followUps, std::vector<int>{675});
  EXPECT_TRUE(ui().shutingDown);
  EXPECT_TRUE(std::filesystem::exists(DocumentsHost("Track 1.gpx")));
  EXPECT_FALSE(std::filesystem::exists(DocumentsHost("Photo 1.gpx")));
}

TEST_F(SaveFiles, CommandsOpenThePageInTheirModes) {
  MarkTwo();
  const struct {
    int id;
    const char* text;
    int mode;
  } rows[] = {{502, "saveAndQuit", 2}, {502, "saveAndClose", 1}, {502, nullptr, 0}, {503, nullptr, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.id) + (row.text ? std::string(" ") + row.text : ""));
    DString text(row.text);
    app->ExecuteCommand(row.id, nullptr, -1, row.text ? &text : nullptr);
    Pump();
    auto* page = dynamic_cast<TPageInputSaveFiles*>(Top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode, row.mode);
    EXPECT_EQ(Boxes(page).size(), 2u);
    Key(VK_ESCAPE);
    Tick();
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(SaveFiles, WithNothingChangedTheFollowUpRunsAtTheFirstLoad) {
  OpenPage(SaveFilesAndQuit);
  Tick();
  EXPECT_EQ(Watched().followUps, std::vector<int>{675});
  EXPECT_EQ(replies, std::vector<int>{1});
  EXPECT_EQ(StackDepth(), 1) << "nothing was shown";
}

TEST_F(SaveFiles, EveryModeTickStateAndAnswer) {
  enum Ticks { kNone, kAll, kOneUnticked, kAllUnticked };
  const char* const answers[] = {"yes", "no", "cancel", "Escape"};
  for (int mode : {0, 1, 2, 5}) {
    for (int ticks : {kNone, kAll, kOneUnticked, kAllUnticked}) {
      for (const std::string answer : answers) {
        SCOPED_TRACE("mode " + std::to_string(mode) + ", ticks " + std::to_string(ticks) + ", " + answer);
        ClearMarks();
        if (ticks != kNone) MarkTwo();
        Watched().followUps.clear();
        replies.clear();
        const int depth = StackDepth();
        TPageInputSaveFiles* page = OpenPage(mode);
        ASSERT_NE(page, nullptr);
        const bool nothing = ticks == kNone;
        const bool knownMode = mode <= 2;
        // With nothing to save a known mode has already answered "no" and gone.
        bool open = !(nothing && knownMode);
        std::vector<int> expectedFollowUp;
        if (nothing && knownMode && mode > 0) expectedFollowUp = {mode == 1 ? 2613 : 675};
        bool savedWaypoint = false, savedTrack = false;
        int result = nothing && knownMode ? 1 : -1;
        if (open) {
          EXPECT_EQ(page->btnCancel->visible, mode == 2);
          auto boxes = Boxes(page);
          ASSERT_EQ(boxes.size(), nothing ? 0u : 2u);
          if (ticks == kOneUnticked || ticks == kAllUnticked) Press(boxes[0]);
          if (ticks == kAllUnticked) Press(boxes[1]);
          RunFor(500);
          if (answer == "yes") {
            Tap(page->btnYes);
            savedWaypoint = ticks == kAll;
            savedTrack = ticks == kAll || ticks == kOneUnticked;
          } else if (answer == "no") {
            Tap(page->btnNo);
          } else if (answer == "cancel") {
            TPDAUIEngineCommand cancel(page->btnCancel, "cancel");  // the button, shown or not
            page->OnEvent(cancel);
          } else {
            Key(VK_ESCAPE);
          }
          const bool followed = knownMode && (answer == "yes" || answer == "no");
          if (followed && mode > 0) expectedFollowUp = {mode == 1 ? 2613 : 675};
          open = !knownMode && (answer == "yes" || answer == "no");
          result = open ? -1 : (answer == "yes" || answer == "no") ? 1 : 0;
        }
        Tick();
        Tick();
        EXPECT_EQ(Watched().followUps, expectedFollowUp);
        EXPECT_EQ(StackDepth(), depth + (open ? 1 : 0));
        EXPECT_EQ(replies, result < 0 ? std::vector<int>{} : std::vector<int>{result});
        if (ticks != kNone) {
          EXPECT_EQ(ReadsBackTheSame(waypoint), savedWaypoint);
          EXPECT_EQ(ReadsBackTheSame(track), savedTrack);
          EXPECT_EQ(waypoint->modificado, !savedWaypoint);
          EXPECT_EQ(track->modificado, !savedTrack);
        }
        if (open) {
          page->Close(0);
          Tick();
        }
      }
    }
  }
}

TEST_F(SaveFiles, ARefusedWriteLeavesTheOldFileTheChangeAndAMessage) {
  MarkTwo();
  std::ofstream(FileOf(track)) << "the old file";
  TPageInputSaveFiles* page = OpenPage(SaveFilesOnly);
  ASSERT_NE(page, nullptr);
  Press(Boxes(page)[0]);
  RunFor(500);
  {
    testing_support::ScopedWriteLimit full(16);
    Tap(page->btnYes);
  }
  Tick();
  std::ifstream in(FileOf(track));
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "the old file");
  EXPECT_TRUE(track->modificado);
  auto* message = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(message, nullptr) << "the engine's message request shows the failure";
  EXPECT_NE(message->text.strstr("Cannot save"), -1) << message->text.c_str();
}

// A skin that keeps the template inside the list: each box still answers for its element.
TEST_F(SaveFiles, ATemplateAmongTheBoxesDropsExactlyTheUntickedElement) {
  const std::string page = temp / "skins/default/pageInputSaveFiles.xml";
  std::ifstream in(page);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const std::string templ = "<checkbox id=\"chkTemplate\" class=\"inputDialogCheck\" visible=\"false\"/>";
  const size_t at = xml.find(templ);
  ASSERT_NE(at, std::string::npos);
  xml.erase(at, templ.size());
  const std::string list = "<box id=\"boxOptions\" class=\"inputDialogOptions\" flex=\"1\"/>";
  ASSERT_NE(xml.find(list), std::string::npos);
  xml.replace(xml.find(list), list.size(),
              "<box id=\"boxOptions\" class=\"inputDialogOptions\" flex=\"1\">" + templ + "</box>");
  std::ofstream(page) << xml;

  MarkTwo();
  TPageInputSaveFiles* saveFiles = OpenPage(SaveFilesOnly);
  ASSERT_NE(saveFiles, nullptr);
  auto boxes = Boxes(saveFiles);
  ASSERT_EQ(boxes.size(), 2u);
  Press(boxes[1]);
  // A box counted by its place among the list's children would overrun the elements here.
  EXPECT_NO_THROW(Press(saveFiles->btnYes));
  Tick();
  EXPECT_TRUE(ReadsBackTheSame(waypoint));
  EXPECT_FALSE(ReadsBackTheSame(track));
  EXPECT_TRUE(track->modificado);
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

class SaveFilesLarge : public InputDialogTest {
 protected:
  SaveFilesLarge() : InputDialogTest({480, 800, 192}) {}
};

TEST_F(SaveFilesLarge, TheQuitQuestionsPageOnALargeScreen) {
  RecordTrackAndKeepPicture();
  auto* page = Open<TPageInputSaveFiles>("TPageInputSaveFiles", {2, DString(), DString()});
  ASSERT_NE(page, nullptr);
  SaveScreen("saveFilesLarge");
  const TRectIG rect = page->GetScreenRect();
  EXPECT_GT(rect.Width(), 400) << "scaled with the screen";
  RunFor(500);
  Tap(page->btnNo);
  Tick();
  EXPECT_EQ(Watched().followUps, std::vector<int>{675});
}

}  // namespace
}  // namespace app_test
