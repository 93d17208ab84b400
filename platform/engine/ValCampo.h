// The value of one engine data field (speed, battery, distances, times...), read afresh by
// every screen at each paint. Who answers the facade's field reads is pluggable: until a
// field source is attached every read answers false with an empty value.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/engine/EnumCampo.h"

class TDibIG;
class TElementoGPS;

class TValCampo {
 public:
  // Back to the empty value: number 0, no text, no unit, no alarm, no element or picture.
  void Clear();
  // The reader's flags on a value as its source filled it. Every read gets the number,
  // the unit, the alarm, the element or picture and the text: screens read texts with both
  // flags false (the data fields show the unit's name apart). With withUnit the unit's
  // short name follows the text after a blank, as a text shown on its own reads. The
  // texts are display texts already, so formatText changes nothing here.
  void ApplyFlags(bool formatText, bool withUnit);

  double number = 0.0;
  DString text;                     // the display text
  int32_t unit = 0;                 // a unit of TUnidades; 0 = none
  bool alarm = false;               // the value is out of its normal range
  TElementoGPS* element = nullptr;  // engine-owned, may be null
  TDibIG* picture = nullptr;        // engine-owned, may be null
};

// Answers field reads for the facade. The flags are the caller's (number reads pass
// false, false; display texts true, true); a source fills every member whatever they say
// and the facade applies them (TValCampo::ApplyFlags).
class TFieldSource {
 public:
  virtual ~TFieldSource() = default;
  virtual bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText,
                                        bool withUnit) = 0;
};
