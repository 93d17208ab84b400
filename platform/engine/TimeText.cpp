/*
 * Formats a signed number of seconds for display, building the text left to right: the sign, the
 * days if wanted, hours and minutes or minutes alone, then the seconds if wanted.
 */
#include <cstdio>

#include "platform/engine/EngineInterface.h"

DString TOrvaneEngineInterface::FormateaTiempo(int32_t seconds, bool withDays, bool withHours,
                                               bool withSeconds) {
  DString text;
  // Widened to 64 bits so that negating the smallest int32_t does not overflow.
  int64_t rest = seconds;
  if (rest < 0) {
    text << "-";
    rest = -rest;
  }
  // 90061 with every flag set gives "1d 1:01:01"; without withDays the hours run on, "25:01:01".
  if (withDays && rest >= 86400) {
    text << static_cast<int>(rest / 86400) << "d ";
    rest %= 86400;
  }
  const int secs = static_cast<int>(rest % 60);
  const int64_t minutes = rest / 60;
  char buffer[32];
  if (withHours)
    std::snprintf(buffer, sizeof buffer, "%d:%02d", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
  else
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(minutes));
  text << buffer;
  if (withSeconds) {
    std::snprintf(buffer, sizeof buffer, ":%02d", secs);
    text << buffer;
  }
  return text;
}
