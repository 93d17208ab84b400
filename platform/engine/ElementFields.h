// The fields every element answers (TEnumCampo, EnumCampo.h): what the lists show
// of an element as texts ready to be shown, units included.
#pragma once

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/ValCampo.h"

// False, with the value emptied, for a field the element does not have.
bool LeeCampoElemento(TElementoGPS& element, int field, TValCampo& value);

// "52.51234 N, 13.40123 E".
DString TextoCoordenadas(const TPuntoCoord& at);
