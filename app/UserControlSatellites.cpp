/*
 * Shows the GPS state field by using its number as the index of the selected picture, refreshed at
 * each paint.
 */
#include "app/UserControlSatellites.h"

#include "platform/engine/EnumCampo.h"
#include "uiengine/widgets/ImageList.h"

namespace {}

TUserControlSatellites::TUserControlSatellites(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolSatellites") {}

TUserControlSatellites::~TUserControlSatellites() = default;

void TUserControlSatellites::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                  TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                  TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  // Null when the child is missing or is not an image list; Paint then skips the selection.
  stateImages = dynamic_cast<TPDAUIEngineElementImageList*>(Child("imlSatellite"));
}

void TUserControlSatellites::Paint(IDC& dc, int x, int y) {
  TValCampo state;
  ReadField(kCampoEstadoGPS, state);
  // The index has to be set before the base paint, which draws the children.
  if (stateImages != nullptr) stateImages->SetSelectedIndex(static_cast<int>(state.number));
  TPDAUIEngineElementBox::Paint(dc, x, y);
}
