// A recent-address entry read from any bytes, as the settings file may hold it: the place
// it gives, its row label, and the entry written back, which must read as the same place
// when the entry had its six fields and a plain number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Vector.h"
#include "screens/search/RecentAddress.h"

namespace {

bool Same(const TGeoCode& a, const TGeoCode& b) {
  return a.area.Strcmp(b.area.c_str()) == 0 && a.ciudad.Strcmp(b.ciudad.c_str()) == 0 &&
         a.numCiudad == b.numCiudad && a.provincia.Strcmp(b.provincia.c_str()) == 0 &&
         a.barrio.Strcmp(b.barrio.c_str()) == 0 && a.codPostal.Strcmp(b.codPostal.c_str()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  DString entry(bytes.c_str());  // the settings file's text stops at a zero byte
  TGeoCode place = RecentAddressPlace(entry);
  RecentAddressLabel(place);
  Vector<DString> fields(6, 6);
  entry.Separa_En_Palabras("\\", fields, 0, true, entry.GetCodepage());
  bool plainNumber =
      fields.count == 6 && std::to_string(fields[2].atoi()) == fields[2].c_str() && fields[0].Length() > 0;
  if (plainNumber && !Same(RecentAddressPlace(RecentAddressEntry(place)), place)) std::abort();
  return 0;
}
