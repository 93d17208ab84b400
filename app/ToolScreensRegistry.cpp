// The volume page, where-am-I, the track graph, the skin manager and the remote data
// download.
#include "app/ScreenFactory.h"
#include "app/ScreenRegistry.h"
#include "screens/data/PageMenuSkinManager.h"
#include "screens/data/PageRemoteDataDownloader.h"
#include "screens/data/PageTrackGraph.h"
#include "screens/data/PageVolume.h"
#include "screens/data/PageWhereIAm.h"

// The names are the keys a caller opens these pages by, and arguments are read by position, so a
// caller must keep the order given above each creator.
void RegisterToolScreens(TScreenFactory& factory) {
  // (auto-close)
  factory.Register("TPageVolume", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // Zero leaves auto-close off; every other number, negative ones included, turns it on.
    return new TPageVolume(application, arguments.Int(0) != 0);
  });
  // (track or route)
  factory.Register("TPageTrackGraph", [](TLumtraApp* application, const TScreenArguments& arguments) {
    // The pointer goes to the page unexamined, so the caller has to put an element first.
    return new TPageTrackGraph(application, arguments.Object<TElementoGPS>(0));
  });
  // From here on the arguments stay unnamed, because these pages take just the application.
  factory.Register("TPageWhereIAm", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageWhereIAm(application);
  });
  factory.Register("TPageMenuSkinManager", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageMenuSkinManager(application);
  });
  factory.Register("TPageRemoteDataDownloader", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageRemoteDataDownloader(application);
  });
}
