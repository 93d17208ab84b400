// One row per control, in the order the tags are compared; a row whose class does not
// exist yet has no creator and makes nothing.
#include "app/UserControlFactory.h"

#include "app/UserControlBattery.h"
#include "app/UserControlCompass.h"
#include "app/UserControlMaxVelocity.h"
#include "app/UserControlSatellites.h"
#include "app/UserControlVelocity.h"
#include "app/UserControlVelocityBig.h"

namespace {

using Creator = TPDAUIEngineElement* (*)(TLumtraApp*);

template <class Control>
TPDAUIEngineElement* Make(TLumtraApp* application) {
  return new Control(application);
}

struct UserControlRow {
  const char* tag;
  Creator create;
};

const UserControlRow kUserControls[] = {
    {"usercontrol/usercontrolMapScale", nullptr},
    {"usercontrol/usercontrolMaxVelocity", &Make<TUserControlMaxVelocity>},
    {"usercontrol/usercontrolMapInfoNext", nullptr},
    {"usercontrol/usercontrolCompass", &Make<TUserControlCompass>},
    {"usercontrol/usercontrolMapInfoCurrent", nullptr},
    {"usercontrol/usercontrolPolivalentDataItem", nullptr},
    {"usercontrol/usercontrolSatellites", &Make<TUserControlSatellites>},
    {"usercontrol/usercontrolBattery", &Make<TUserControlBattery>},
    {"usercontrol/usercontrolDistNextRadar", nullptr},
    {"usercontrol/usercontrolVelocity", &Make<TUserControlVelocity>},
    {"usercontrol/usercontrolVelocityBig", &Make<TUserControlVelocityBig>},
    {"usercontrol/usercontrolMapStatus", nullptr},
    {"usercontrol/usercontrolMapScaleOrStatus", nullptr},
    // The graph: kind 2 (the route when there is one, else the track), no element, true.
    {"usercontrol/usercontrolGraph", nullptr},
    {"usercontrol/usercontrolLanes", nullptr},
    {"usercontrol/usercontrolRadarBar", nullptr},
    {"usercontrol/usercontrolSignpost", nullptr},
};

}  // namespace

TPDAUIEngineElement* CreateUserControl(TLumtraApp* application, const DString& tag) {
  for (const UserControlRow& row : kUserControls) {
    if (tag.Strcmp(row.tag) != 0) continue;
    return row.create != nullptr ? row.create(application) : nullptr;
  }
  return nullptr;
}
