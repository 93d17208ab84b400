/*
 * Finds the place by testing the closing screen's dynamic type, first for the shared interface,
 * then for five page classes. A null sender matches none and gives null. The pointer leads into
 * the screen itself, so it lasts no longer than that screen.
 */
#include "screens/search/PlaceReply.h"

#include "screens/search/PageChooseLocation.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PageMenuMyDestinations.h"
#include "screens/search/PoiNameSearch.h"

const TGeoCode* RepliedPlace(TPDAUIEngineElement* sender) {
  if (auto* reply = dynamic_cast<TPlaceReply*>(sender)) return &reply->RepliedPlace();
  if (auto* address = dynamic_cast<TPageMenuAddress*>(sender)) return &address->place;
  if (auto* map = dynamic_cast<TPageMenuChooseWithMap*>(sender)) return &map->chosenPlace;
  if (auto* byName = dynamic_cast<TPoiNameSearchPage*>(sender)) return &byName->chosenPlace;
  if (auto* chooser = dynamic_cast<TPageChooseLocation*>(sender)) return &chooser->chosenPlace;
  if (auto* favourites = dynamic_cast<TPageMenuMyDestinations*>(sender)) return &favourites->chosenPlace;
  return nullptr;
}
