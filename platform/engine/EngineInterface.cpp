#include "platform/engine/EngineInterface.h"

#include "platform/engine/MonitorProc.h"

struct TOrvaneEngineInterface::Requests {};

TOrvaneEngineInterface::TOrvaneEngineInterface() : retiredItems_(0, 16, true), requests_(new Requests) {
  for (int i = 0; i < kCommandLists; i++) {
    commandLists[i].listIndex = i;
    commandLists[i].retired = &retiredItems_;
  }
}
TOrvaneEngineInterface::~TOrvaneEngineInterface() {
  DeleteViewer();
}
void TOrvaneEngineInterface::DeleteViewer() {
  delete viewer;
  viewer = nullptr;
}
bool TOrvaneEngineInterface::Inicializa0() {
  return true;
}
bool TOrvaneEngineInterface::Inicializa1(DString& error) {
  if (viewer == nullptr) viewer = new TVisor_OrvanePocket(this);
  if (!Mundo().Carga(error)) {
    DeleteViewer();
    return false;
  }
  return true;
}
bool TOrvaneEngineInterface::Inicializa2(DString&) {
  if (viewer != nullptr) Mundo().Arranca();
  return viewer != nullptr;
}
void TOrvaneEngineInterface::Inicializa2_hWnd(HWND w, HINSTANCE i, HWND) {
  window = w;
  instance = i;
}
void TOrvaneEngineInterface::Close(bool) {
  DeleteViewer();
}
int32_t TOrvaneEngineInterface::SizeOfDatos() const {
  return 2064;
}
int32_t TOrvaneEngineInterface::SizeOfVisor() const {
  return 4544;
}
int32_t TOrvaneEngineInterface::SizeOfEngineInterface() const {
  return 80;
}
int32_t TOrvaneEngineInterface::SizeOfTiempoUTC() const {
  return 28;
}
int32_t TOrvaneEngineInterface::SizeOfConfiguracion() const {
  return 18544;
}
int32_t TOrvaneEngineInterface::CalcMaskDefineC() const {
  return 282;
}
DString TOrvaneEngineInterface::GetVersionAppDll() const {
  return DString("_Version__2.4.3");
}
void TOrvaneEngineInterface::Log(const DString&, bool) {}
void TOrvaneEngineInterface::RegistraGPS2(const DString&, bool) {}

#define SETTER(Name, member, Type)                               \
  void TOrvaneEngineInterface::Name(Type function, void* user) { \
    callbacks.member = {function, user};                         \
  }
SETTER(SetCallbackMessageBox, messageBox, TCallbackMessageBox)
SETTER(SetCallbackProperties, properties, TCallbackProperties)
SETTER(SetCallbackListas, listas, TCallbackListas)
SETTER(SetCallbackFileOpen, fileOpen, TCallbackFileOpen)
SETTER(SetCallbackInputText, inputText, TCallbackInputText)
SETTER(SetCallbackAskRadio, askRadio, TCallbackAskRadio)
SETTER(SetCallbackAskGeoCode, askGeoCode, TCallbackAskGeoCode)
SETTER(SetCallbackActuScreen, actuScreen, TCallbackActuScreen)
SETTER(SetCallbackInvalidate, invalidate, TCallbackInvalidate)
SETTER(SetCallbackQuit, quit, TCallbackQuit)
SETTER(SetCallbackDatosModif, datosModif, TCallbackDatosModif)
SETTER(SetCallbackClosePage, closePage, TCallbackClosePage)
SETTER(SetCallbackActuChecks, actuChecks, TCallbackActuChecks)
SETTER(SetCallbackObjetoSelecc, objetoSelecc, TCallbackObjetoSelecc)
SETTER(SetCallbackFotoViews, fotoViews, TCallbackFotoViews)
SETTER(SetCallbackTextViews, textViews, TCallbackTextViews)
SETTER(SetCallbackSkinChanged, skinChanged, TCallbackSkinChanged)
SETTER(SetCallbackLanguageChanged, languageChanged, TCallbackLanguageChanged)
SETTER(SetCallbackGetUIEngineMemoryUsed, getUIEngineMemoryUsed, TCallbackGetUIEngineMemoryUsed)
SETTER(SetCallBackCPU100mode, cpu100mode, TCallbackCPU100mode)
SETTER(SetCallBackZoomToItModal, zoomToItModal, TCallbackZoomToItModal)
SETTER(SetCallBackWakeUp, wakeUp, TCallbackWakeUp)
SETTER(SetCallBackChangeUITheme, changeUITheme, TCallbackChangeUITheme)
SETTER(SetCallBackEjecutaComanda, ejecutaComanda, TCallbackEjecutaComanda)
#undef SETTER

void TOrvaneEngineInterface::SetCallbackProcesosLentos(TCallbackProcesosLentos slow,
                                                       TCallbackMessageBox message, void* user) {
  callbacks.procesosLentos = {slow, user};
  callbacks.procesosLentosMessageBox = {message, user};
}

void TOrvaneEngineInterface::EndMessageBox(int32_t) {}
void TOrvaneEngineInterface::EndInputText(bool, const DString&) {}
void TOrvaneEngineInterface::EndAskRadio(bool, int32_t) {}
void TOrvaneEngineInterface::EndFileOpen(bool, const DString&, int32_t) {}
void TOrvaneEngineInterface::EndLists(TElementoGPS*, int32_t, TElementoGPS*) {}
void TOrvaneEngineInterface::EndProperties(TElementoGPS*, int32_t) {}
void TOrvaneEngineInterface::EndAskGeoCode(bool, const TGeoCode&) {}

bool TOrvaneEngineInterface::PlaySoundW(const DString&, int32_t) {
  return false;
}
int32_t TOrvaneEngineInterface::GetSoundVolume() {
  return config.volume;
}
void TOrvaneEngineInterface::SetSoundVolume(int32_t volume) {
  config.volume = volume;
}
bool TOrvaneEngineInterface::GetSoundMute() {
  return config.soundMuted;
}
void TOrvaneEngineInterface::SetSoundMute(bool mute) {
  config.soundMuted = mute;
}
int32_t TOrvaneEngineInterface::GetBrightness() {
  return config.brightness;
}
void TOrvaneEngineInterface::SetBrightness(int32_t level) {
  config.brightness = level;
}
bool TOrvaneEngineInterface::WakeUpClick() {
  return false;
}
void TOrvaneEngineInterface::SetVideoPower(bool, bool) {}
bool TOrvaneEngineInterface::SetVideoPowerOnIfOff() {
  return false;
}

void TOrvaneEngineInterface::Sustituye_Id_Idioma(DString&) {}
DString TOrvaneEngineInterface::Get_Idioma_GPS(int32_t) {
  return DString();
}
DString TOrvaneEngineInterface::Get_Idioma_Movingmap(int32_t) {
  return DString();
}
DString TOrvaneEngineInterface::Get_Idioma_Menu(int32_t) {
  return DString();
}
int32_t TOrvaneEngineInterface::GetIdioma_IsRightToLeft() {
  return 0;
}
DString TOrvaneEngineInterface::NomCurtIdioma2() {
  return DString("en");
}
const char16_t* TOrvaneEngineInterface::GetCountryKeyboard() {
  return u"";
}

void TOrvaneEngineInterface::ResetMenus() {}
void TOrvaneEngineInterface::ReloadMenus() {}

bool TOrvaneEngineInterface::Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText,
                                                      bool withUnit) {
  value.Clear();
  return fieldSource_ != nullptr &&
         fieldSource_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
}
void TOrvaneEngineInterface::SetFieldSource(TFieldSource* source) {
  fieldSource_ = source;
}

TMonitorProc* TOrvaneEngineInterface::StartSlowProcess(const char*, const char*, uint32_t, int32_t) {
  return nullptr;
}
bool TOrvaneEngineInterface::SlowProcessRunning() {
  return false;
}
void TOrvaneEngineInterface::NotifyDataModified() {}
void TOrvaneEngineInterface::NotifyChecksChanged() {}
