// The viewer's distance-units question: asked through the program's option request with
// the current units checked; the answer's index becomes the distance-units setting.
#pragma once

#include <cstdint>

#include "platform/engine/ComandasOrvane.h"

// Texts of the question in the [gps] table: title, question, then one per unit system in
// the setting's order (metric, imperial).
constexpr int32_t kTextoUnidadesTitulo = 280;
constexpr int32_t kTextoUnidadesPregunta = 281;
constexpr int32_t kTextoUnidadesPrimera = 282;
constexpr int32_t kSistemasUnidades = 2;

void RegisterUnitsQuestionCommand();
