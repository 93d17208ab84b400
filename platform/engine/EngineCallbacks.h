// The callbacks through which the engine library reaches the program. Each is registered
// with the program's user data, which it receives first. Only DatosModif, EjecutaComanda
// and ChangeUITheme may be called from threads of the library; the others are called on
// the thread that drives the library (the UI thread).
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"

class TElementoGPS;
class TMonitorProc;
struct TMessageBoxCallbackRecord;
struct TOpenFileNameOrva;

// Requests that open screens; they answer 0 when they return before the screen answers.
using TCallbackMessageBox = int (*)(void* user, const DString& text, const DString& caption, int32_t flags,
                                    int32_t seconds, TMessageBoxCallbackRecord* record);
using TCallbackProperties = int (*)(void* user, TElementoGPS* element, int32_t mode);
// The type filter lists the accepted object types, ended by -1; null accepts any.
using TCallbackListas = int (*)(void* user, TElementoGPS* element, int32_t flags, const int32_t* typeFilter,
                                int32_t contextMenuFlags, const DString& title);
using TCallbackFileOpen = int (*)(void* user, TOpenFileNameOrva& request);
using TCallbackInputText = int (*)(void* user, const DString& title, const DString& prompt,
                                   const DString& value, int32_t mode, bool closeAll);
using TCallbackAskRadio = int (*)(void* user, const DString& title, const DString& text,
                                  const Vector<DString>& options, int32_t selected);
using TCallbackAskGeoCode = int (*)(void* user, const DString& title, int32_t flags, const DString& mapFile);
using TCallbackFotoViews = bool (*)(void* user, const DString& file, const DString& text, int32_t mode);
using TCallbackTextViews = bool (*)(void* user, const DString& text, const DString& title, int32_t mode);
// text and title stay valid while the process runs; cancelFlag is the library's.
using TCallbackProcesosLentos = int (*)(void* user, TMonitorProc* monitor, const char* text,
                                        const char* title, bool* cancelFlag, int32_t mode, bool fullScreen);
// Notifications and services.
using TCallbackActuScreen = int (*)(void* user);
using TCallbackInvalidate = void (*)(void* user, bool now);
using TCallbackQuit = void (*)(void* user);
using TCallbackDatosModif = void (*)(void* user);
using TCallbackClosePage = void (*)(void* user);
using TCallbackActuChecks = void (*)(void* user);
using TCallbackObjetoSelecc = void (*)(void* user);
using TCallbackSkinChanged = void (*)(void* user);
using TCallbackLanguageChanged = void (*)(void* user);
using TCallbackGetUIEngineMemoryUsed = int (*)(void* user);
using TCallbackCPU100mode = void (*)(void* user, bool on);
using TCallbackZoomToItModal = void (*)(void* user);
using TCallbackWakeUp = bool (*)(void* user);
using TCallbackChangeUITheme = int (*)(void* user, const DString& theme);
// parameter may be null.
using TCallbackEjecutaComanda = void (*)(void* user, int32_t id, const char* parameter);

// A registration: the function (null when none) and its user data.
template <class F>
struct TEngineCallback {
  F function = nullptr;
  void* user = nullptr;
};

// Everything the program has registered with the facade.
struct TEngineCallbacks {
  TEngineCallback<TCallbackMessageBox> messageBox;
  TEngineCallback<TCallbackProperties> properties;
  TEngineCallback<TCallbackListas> listas;
  TEngineCallback<TCallbackFileOpen> fileOpen;
  TEngineCallback<TCallbackInputText> inputText;
  TEngineCallback<TCallbackAskRadio> askRadio;
  TEngineCallback<TCallbackAskGeoCode> askGeoCode;
  TEngineCallback<TCallbackActuScreen> actuScreen;
  TEngineCallback<TCallbackInvalidate> invalidate;
  TEngineCallback<TCallbackQuit> quit;
  TEngineCallback<TCallbackDatosModif> datosModif;
  TEngineCallback<TCallbackClosePage> closePage;
  TEngineCallback<TCallbackActuChecks> actuChecks;
  TEngineCallback<TCallbackObjetoSelecc> objetoSelecc;
  TEngineCallback<TCallbackFotoViews> fotoViews;
  TEngineCallback<TCallbackTextViews> textViews;
  TEngineCallback<TCallbackSkinChanged> skinChanged;
  TEngineCallback<TCallbackLanguageChanged> languageChanged;
  TEngineCallback<TCallbackGetUIEngineMemoryUsed> getUIEngineMemoryUsed;
  TEngineCallback<TCallbackCPU100mode> cpu100mode;
  TEngineCallback<TCallbackZoomToItModal> zoomToItModal;
  TEngineCallback<TCallbackWakeUp> wakeUp;
  TEngineCallback<TCallbackChangeUITheme> changeUITheme;
  TEngineCallback<TCallbackEjecutaComanda> ejecutaComanda;
  // SetCallbackProcesosLentos: the slow-process handler and its message-box handler.
  TEngineCallback<TCallbackProcesosLentos> procesosLentos;
  TEngineCallback<TCallbackMessageBox> procesosLentosMessageBox;
};
