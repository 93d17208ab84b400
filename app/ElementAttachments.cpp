/*
 * Reads an element's attachment field through the engine and has the viewer show what it holds.
 */
#include "app/ElementAttachments.h"

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"

namespace {
}  // namespace

bool HasAttachments(TElementoGPS* element) {
  if (element == nullptr) return false;
  TValCampo value;
  element->Retorna_Val_Campo_Global1(kCampoAdjuntos, value, false, false);
  return value.element != nullptr;
}

void ShowAttachments(TLumtraApp* application, TElementoGPS* element) {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return;
  // The selection is set before the command runs and is not put back afterwards, so the element
  // stays selected.
  viewer->datos.selectedElement = element;
  viewer->ExecuteCommand(cmdShowAttachments, element, 0, "-2", -1);
}
