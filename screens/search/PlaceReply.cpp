#include "screens/search/PlaceReply.h"

#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PoiNameSearch.h"

const TGeoCode* RepliedPlace(TPDAUIEngineElement* sender) {
  if (auto* reply = dynamic_cast<TPlaceReply*>(sender)) return &reply->RepliedPlace();
  if (auto* address = dynamic_cast<TPageMenuAddress*>(sender)) return &address->place;
  if (auto* map = dynamic_cast<TPageMenuChooseWithMap*>(sender)) return &map->chosenPlace;
  if (auto* byName = dynamic_cast<TPoiNameSearchPage*>(sender)) return &byName->chosenPlace;
  return nullptr;
}
