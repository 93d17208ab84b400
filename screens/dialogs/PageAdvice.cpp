/*
 * Shows an advice text with a check box for not showing it again. Load reads the text from a
 * language file and the box's state from showAdviceAtStart; "ok" writes the setting back, while
 * "cancel" leaves it alone. The box means the opposite of the setting, so both directions negate
 * it.
 */
#include "screens/dialogs/PageAdvice.h"

#include "app/LanguageFiles.h"
#include "app/LumtraApp.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/CheckBox.h"

TPageAdvice::TPageAdvice(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageAdvice"),
      lblTitle(nullptr),
      lblAdvice(nullptr),
      chkCheckBox(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr) {}

TPageAdvice::~TPageAdvice() = default;

void TPageAdvice::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lblAdvice = FindElementById("lblAdvice", true);
  chkCheckBox = dynamic_cast<TPDAUIEngineElementCheckBox*>(FindElementById("chkCheckBox", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  DString text = ReadAdvice(application->engine.NomCurtIdioma2());
  // A language whose file is missing or empty falls back to the English text.
  if (text.Length() == 0) text = ReadAdvice("en");
  lblAdvice->label = text;
  TboolConfig& showAdvice = application->engine.config.showAdviceAtStart;
  // The setting must be loaded before the check box is set from it.
  if (!showAdvice.loaded) showAdvice.ReadVal2();
  if (chkCheckBox != nullptr) chkCheckBox->checked = !showAdvice;
}

// The advice file of a language lies in the program's folder; empty when it is not there.
DString TPageAdvice::ReadAdvice(const DString& languageCode) {
  // This name only starts the object off; the folder and then the file name are set over it.
  TStringNomFitx file("res.res");
  file.Set_Path_Exe();
  file.Set_nom_fitx_ext(LanguageFileName("advice_", languageCode).c_str());
  DString path = file;
  DString error;
  return resources.ReadSkinFile(path, error);
}

bool TPageAdvice::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "ok")) {
    // Without a check box the setting becomes true, so the advice stays on.
    application->engine.config.showAdviceAtStart = chkCheckBox == nullptr || !chkCheckBox->checked;
    answer = "ok";
    Close(1);
  } else if (Is(command, "cancel")) {
    answer = "cancel";
    Close(0);
  } else if (!Is(command, "load")) {
    command.handled = false;
  }
  return true;
}
