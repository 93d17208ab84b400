/*
 * Points the viewer's selection at an object and remembers it in held_; Release clears the
 * selection only while both still match, so a second call changes nothing.
 */
#include "app/SelectionHolder.h"

#include "app/LumtraApp.h"

void TSelectionHolder::Select(TElementoGPS* element) {
  TVisor_OrvanePocket* viewer = application_->engine.viewer;
  held_ = viewer != nullptr ? element : nullptr;
  if (viewer != nullptr) viewer->datos.selectedElement = element;
}

void TSelectionHolder::Release() {
  TVisor_OrvanePocket* viewer = application_->engine.viewer;
  if (held_ != nullptr && viewer != nullptr && viewer->datos.selectedElement == held_)
    viewer->datos.selectedElement = nullptr;
  held_ = nullptr;
}
