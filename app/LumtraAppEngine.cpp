// The engine library's initialisation, run once by the splash page: the library check,
// the settings the UI engine takes over, the library's second stage, the callbacks and
// the command lists.
#include "app/EngineStart.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/EngineWinCE.h"

namespace {

// Compared whole, and only after the sizes and the mask agree, so an "Incorrect dll-exe versions"
// error means that those already matched.
const char kProgramVersion[] = "_Version__2.4.3";

// The sizes and switches the program was built against.
constexpr int32_t kSizeOfDatos = 2064;
constexpr int32_t kSizeOfVisor = 4544;
constexpr int32_t kSizeOfEngineInterface = 80;
constexpr int32_t kSizeOfTiempoUTC = 28;
constexpr int32_t kSizeOfConfiguracion = 18544;
constexpr int32_t kDefineMask = 282;

constexpr int kNightBrightness = 25;
constexpr int kCaptionText = 1;
// The facade's command lists in the order they are read: the tool bars, the menus, the
// spare list.
constexpr int kCommandListOrder[] = {3, 4, 5, 0, 1, 2, 6};

// Adds nothing for a size that agrees, so the log line names just the ones that differ. The
// library's number comes first: 4540 against the program's 4544 for the visor adds "visor:
// 4540:4544 ".
void AddSizeMismatch(DString& line, const char* word, int32_t library, int32_t program) {
  if (library != program) line << word << library << ":" << program << " ";
}

}  // namespace

// Sizes and mask are tested before the version, and the library's first stage runs only when all
// of them agree. When a test here fails, error gets a short text; after that, the result and the
// error are those of Inicializa1.
bool CheckEngineLibrary(TOrvaneEngineInterface& engine, DString& error) {
  const int32_t mask = engine.CalcMaskDefineC();
  const bool sizesMatch = engine.SizeOfDatos() == kSizeOfDatos && engine.SizeOfVisor() == kSizeOfVisor &&
                          engine.SizeOfEngineInterface() == kSizeOfEngineInterface &&
                          engine.SizeOfTiempoUTC() == kSizeOfTiempoUTC &&
                          engine.SizeOfConfiguracion() == kSizeOfConfiguracion;
  if (sizesMatch && mask == kDefineMask) {
    if (engine.GetVersionAppDll().Strcmp(kProgramVersion) != 0) {
      error = "Incorrect dll-exe versions";
      return false;
    }
    return engine.Inicializa1(error);
  }
  DString line("Error sizeof dll ");
  AddSizeMismatch(line, "datos: ", engine.SizeOfDatos(), kSizeOfDatos);
  AddSizeMismatch(line, "visor: ", engine.SizeOfVisor(), kSizeOfVisor);
  AddSizeMismatch(line, "engineinterface: ", engine.SizeOfEngineInterface(), kSizeOfEngineInterface);
  AddSizeMismatch(line, "temps utc: ", engine.SizeOfTiempoUTC(), kSizeOfTiempoUTC);
  AddSizeMismatch(line, "config: ", engine.SizeOfConfiguracion(), kSizeOfConfiguracion);
  // The mask prints the program's value first and the library's second, the reverse of the sizes
  // above.
  if (mask != kDefineMask) line << "mask 1:" << kDefineMask << " 2: " << mask;
  // The measured numbers go to the log alone; InitEngine shows the user just the short text set
  // below.
  engine.Log(line, true);
  error = "sizeof error dll";
  return false;
}

bool TLumtraApp::InitEngine() {
  // Copied now for the box of a failed check; the skin's name is replaced further down by the
  // engine's own text, which the later box uses.
  const DString caption = uiEngine->skin.applicationName;
  DString error;
  if (!CheckEngineLibrary(engine, error)) {
    DString text("Error: ");
    text << error;
    uiEngine->ShowMessageBox(text, caption);
    return false;
  }
  TConfiguracion& config = engine.config;
  int orientation = config.orientation;
  // Run passes savedOrientation back through this same call when the main loop is over.
  uiEngine->SetScreenOrientation(orientation, savedOrientation);
  uiEngine->SetBrightness(config.nightColours ? kNightBrightness : static_cast<int>(config.brightness));
  uiEngine->SetSoundVolume(config.volume);
  engine.viewer->ExecuteCommandText(cmdLastMapView, 0, nullptr, -1);
  engine.viewer->ExecuteCommandText(cmdGpsReceiverOn, 0, nullptr, -1);
  uiEngine->skin.rtl = engine.GetIdioma_IsRightToLeft() != 0;
  uiEngine->skin.applicationName = engine.Get_Idioma_GPS(kCaptionText);
  if (!engine.Inicializa2(error)) {
    uiEngine->ShowMessageBox(error, uiEngine->skin.applicationName);
    return false;
  }
  // Reached only after the second stage has succeeded, so a failed start registers none of these
  // callbacks.
  RegisterEngineCallbacks(*this);
  for (int list : kCommandListOrder) engine.commandLists[list].Lee(error);
  uiEngine->keyboardLayouts.Lee_Unicode(engine.GetCountryKeyboard(), -1);
  return true;
}
