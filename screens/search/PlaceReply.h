// The place a search screen hands back to its opener with its reply.
#pragma once

#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;

// A screen whose reply carries a place implements this; the opener reads it on the reply.
class TPlaceReply {
 public:
  virtual ~TPlaceReply() = default;
  virtual const TGeoCode& RepliedPlace() const = 0;
};

// The place the closing screen hands back, or null when it is no screen that gives one.
const TGeoCode* RepliedPlace(TPDAUIEngineElement* sender);
