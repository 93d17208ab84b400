/*
 * Fills the satellite list from one of two sources, the simulated drive or the receiver's text,
 * and gives records back by index. Both readers empty the list first. For text, Lee_Satelites cuts
 * out records, Record checks one as a whole, and Field takes a value off its front.
 */
#include "platform/engine/painters/MapaSatelites.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// One field up to the separator; false when it is missing or does not parse whole.
template <class T>
bool Field(std::string_view& rest, char separator, T& out) {
  size_t end = rest.find(separator);
  std::string_view field = rest.substr(0, end);
  if (field.empty()) return false;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
  // The number must use up the whole field, so "7.5" read as an integer stops at the point and is
  // refused.
  if (ec != std::errc() || ptr != field.data() + field.size()) return false;
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return true;
}

bool Record(std::string_view text, TSateliteGPS& s) {
  int number = 0, used = 0;
  double elevation = 0, azimuth = 0, signal = 0;
  if (!Field(text, ',', number) || !Field(text, ',', elevation) || !Field(text, ',', azimuth) ||
      !Field(text, ',', signal) || !Field(text, ',', used) || !text.empty())
    return false;
  if (number < 1 || number > 255 || used < 0 || used > 1) return false;
  // Negated comparisons also refuse NaN.
  if (!(elevation >= -90 && elevation <= 90) || !(azimuth >= 0 && azimuth <= 360) ||
      !(signal >= 0 && signal <= 255))
    return false;
  // Reached after all the checks, so a refused record leaves `s` untouched.
  s = TSateliteGPS{number, float(elevation), float(azimuth), used == 1, float(signal)};
  return true;
}

}  // namespace

void TMapaSatelites::ReadSimulatedReceiver(const world::Drive& drive, uint32_t tick) {
  Vacia();
  std::vector<world::Satellite> seen = drive.Satellites(tick);
  if (seen.empty()) return;
  // The drive lists its satellites in channel order.
  satelites.Crece(kCanales);
  // A satellite's place in the drive's list becomes its position here; those past the twelfth are
  // dropped. The signal is not given, so it stays 0.
  for (size_t i = 0; i < std::min<size_t>(seen.size(), kCanales); ++i) {
    const world::Satellite& s = seen[i];
    satelites.slots[i] = new TSateliteGPS{s.number, s.elevation, s.azimuth, s.used};
  }
}

bool TMapaSatelites::Lee_Satelites(const char* texto, bool conDatos, bool conDiferencial,
                                   double dilucionGps) {
  Vacia();
  // Set before the text is read, so these values hold even when a malformed record ends the
  // reading.
  hayDatos = conDatos;
  diferencial = conDiferencial;
  dilucion = dilucionGps;
  std::string_view rest = texto ? std::string_view(texto, std::strlen(texto)) : std::string_view();
  while (!rest.empty()) {
    size_t end = rest.find(';');
    TSateliteGPS s;
    if (!Record(rest.substr(0, end), s)) return false;
    // Records past the limit are still checked, so a malformed one there also gives false.
    if (satelites.count < kMaxRegistros) {
      satelites.Crece(1);
      satelites.slots[satelites.count - 1] = new TSateliteGPS(s);
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return true;
}

const TSateliteGPS* TMapaSatelites::Satelite(int index) const {
  int at = index - satelites.baseIndex;
  return at >= 0 && at < satelites.count ? satelites.slots[at] : nullptr;
}
