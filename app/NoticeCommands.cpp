// Commands that write or show something of their own: the route-book message, the
// removal of a data field from the layout text, and screenshots.
#include "app/CommandCall.h"
#include "app/DataFieldLayout.h"
#include "app/DirectCommandRows.h"
#include "app/LanguageFiles.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/EngineWinCE.h"

namespace {

const char kRoadbookFile[] = "roadbookAlarm_";
const char kRoadbookFallback[] = "roadbookAlarm_en.txt";

TPDAUIEngine& Ui(const TCommandCall& c) {
  return *c.app.uiEngine;
}

DString ReadProgramFile(TPDAUIEngine& ui, const DString& name) {
  TStringNomFitx path(name);
  path.Set_Path_Exe();
  DString file = path;
  DString error;
  return ui.imageCache.ReadSkinFile(file, error);
}

DString RoadbookText(const TCommandCall& c) {
  DString text = ReadProgramFile(Ui(c), LanguageFileName(kRoadbookFile, c.app.engine.NomCurtIdioma2()));
  if (text.Length() == 0) text = ReadProgramFile(Ui(c), kRoadbookFallback);
  return text;
}

// The first free "screenshot-<n>.png" of the first folder of the folder list, a folder of
// the device (the settings file may say anything): else of the documents folder.
DString ScreenshotFile(TConfiguracion& config) {
  Vector<DString> folders(4, 4);
  config.folderList.GetValor().Separa_En_Palabras(";", folders, -1, false, 0);
  DString folder = TStringNomFitx::DocumentsFolder();
  folder << "\\";
  if (folders.count > 0 && platform::IsDevicePath(folders[0].c_str())) folder = folders[0];
  for (int n = 1;; n++) {
    DString file = folder;
    file << "screenshot-" << n << ".png";
    if (!TFitxUtils::Verifica_Existencia_Archivo(file)) return file;
  }
}

}  // namespace

namespace direct_commands {

int32_t ShowRoadbookAlarm(const TCommandCall& c) {
  DString text = RoadbookText(c);
  TValCampo position;
  c.app.engine.Retorna_Val_Campo_Global(kCampoPosicion, position, true, true);
  text << "\n" << Ui(c).TranslateText("{H180}").c_str() << ":\n" << position.text.c_str();
  TPageMessageBox* box = NewMessageBox(c.app, MessageBoxInformation, text);
  if (box != nullptr) box->caption = Ui(c).TranslateText("{E1}");
  ShowCommandMessage(c, box, false);
  return 0;
}

int32_t RemoveDataField(const TCommandCall& c) {
  TstringConfigRtng& layout = LayoutInForce(c.app.engine.config);
  layout = RemoveFieldFromLayout(layout.GetValor(), ParameterNumber(c.third)).c_str();
  c.app.NotifyDataModified();
  c.Answer(true);
  return 1;
}

// A screenshot that could not be written is only logged: nothing claims it was saved.
int32_t Screenshot(const TCommandCall& c) {
  TOrvaneEngineInterface& engine = c.app.engine;
  const DString file = ScreenshotFile(engine.config);
  DString line;
  line.Dsprintf("Saving screenshot <%s>", file.c_str());
  engine.RegistraGPS2(line, true);
  if (!Ui(c).SaveScreenshot(file)) {
    line.Dsprintf("Screenshot <%s> not saved", file.c_str());
    engine.RegistraGPS2(line, true);
    return 0;
  }
  if (engine.config.screenshotToEngine && engine.viewer != nullptr)
    engine.viewer->ExecuteCommand(cmdKeepPicture, nullptr, 0, file.c_str(), 0);
  c.app.ShowMessageBox(Ui(c).TranslateText("{R209}").c_str(), "", MessageBoxDoNotWait, 1, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
  return 0;
}

}  // namespace direct_commands
