// The milliseconds behind all UI timing: the system's one clock (platform::CurrentClock),
// which tests replace with a manual clock.
#pragma once

#include <cstdint>

uint32_t GetTickCountAdv();
