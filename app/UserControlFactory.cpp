// One row per control, in the order the tags are compared; a row whose class does not
// exist yet has no creator and makes nothing.
#include "app/UserControlFactory.h"

#include "app/UserControlBattery.h"
#include "app/UserControlCompass.h"
#include "app/UserControlDistNextRadar.h"
#include "app/UserControlGraph.h"
#include "app/UserControlLanes.h"
#include "app/UserControlMapInfoCurrent.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMapScaleOrStatus.h"
#include "app/UserControlMapStatus.h"
#include "app/UserControlMaxVelocity.h"
#include "app/UserControlPolivalentDataItem.h"
#include "app/UserControlRadarBar.h"
#include "app/UserControlSatellites.h"
#include "app/UserControlSignpost.h"
#include "app/UserControlVelocity.h"
#include "app/UserControlVelocityBig.h"

namespace {

using Creator = TPDAUIEngineElement* (*)(TLumtraApp*);

// Gives each control class a plain function of the Creator type, since a constructor's address
// cannot be stored in the table. The class must have a constructor that takes the application
// alone.
template <class Control>
TPDAUIEngineElement* Make(TLumtraApp* application) {
  return new Control(application);
}

// The graph's constructor wants four arguments, so Make cannot build it and it gets a creator of
// its own.
TPDAUIEngineElement* MakeGraph(TLumtraApp* application) {
  return new TUserControlGraph(application, TUserControlGraph::RouteElseTrack, nullptr, true);
}

// A null `create` is allowed and marks a known tag that makes nothing.
struct UserControlRow {
  const char* tag;
  Creator create;
};

// Some tags begin with another row's whole tag, such as usercontrolVelocityBig and
// usercontrolVelocity, so matching by prefix would pick the wrong class.
const UserControlRow kUserControls[] = {
    {"usercontrol/usercontrolMapScale", &Make<TUserControlMapScale>},
    {"usercontrol/usercontrolMaxVelocity", &Make<TUserControlMaxVelocity>},
    {"usercontrol/usercontrolMapInfoNext", &Make<TUserControlMapInfoNext>},
    {"usercontrol/usercontrolCompass", &Make<TUserControlCompass>},
    {"usercontrol/usercontrolMapInfoCurrent", &Make<TUserControlMapInfoCurrent>},
    {"usercontrol/usercontrolPolivalentDataItem", &Make<TUserControlPolivalentDataItem>},
    {"usercontrol/usercontrolSatellites", &Make<TUserControlSatellites>},
    {"usercontrol/usercontrolBattery", &Make<TUserControlBattery>},
    {"usercontrol/usercontrolDistNextRadar", &Make<TUserControlDistNextRadar>},
    {"usercontrol/usercontrolVelocity", &Make<TUserControlVelocity>},
    {"usercontrol/usercontrolVelocityBig", &Make<TUserControlVelocityBig>},
    {"usercontrol/usercontrolMapStatus", &Make<TUserControlMapStatus>},
    {"usercontrol/usercontrolMapScaleOrStatus", &Make<TUserControlMapScaleOrStatus>},
    // The graph: kind 2 (the route when there is one, else the track), no element, true.
    {"usercontrol/usercontrolGraph", &MakeGraph},
    {"usercontrol/usercontrolLanes", &Make<TUserControlLanes>},
    {"usercontrol/usercontrolRadarBar", &Make<TUserControlRadarBar>},
    {"usercontrol/usercontrolSignpost", &Make<TUserControlSignpost>},
};

}  // namespace

// Walks the table from the top and calls the creator of the first row whose tag is equal. For
// "usercontrol/usercontrolCompass" three rows fail and the fourth makes the compass.
TPDAUIEngineElement* CreateUserControl(TLumtraApp* application, const DString& tag) {
  for (const UserControlRow& row : kUserControls) {
    if (tag.Strcmp(row.tag) != 0) continue;
    // The search ends at the matching row even when it has no creator, so a second row with the
    // same tag would not be reached.
    return row.create != nullptr ? row.create(application) : nullptr;
  }
  return nullptr;
}
