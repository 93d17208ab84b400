/*
 * The first call to Siguiente opens the search and later calls step it, each storing the entry's
 * name and folder flag, from which Ruta and Extension build their answers on demand.
 */
#include "platform/engine/IteradorFitx.h"

#include <string>

#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Files.h"
#include "platform/win32/Utf.h"

struct TIteradorFitx::Busqueda {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~Busqueda() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
};

TIteradorFitx::TIteradorFitx(const char* pattern)
    : busqueda_(std::make_unique<Busqueda>()), patron_(pattern != nullptr ? pattern : "") {}

TIteradorFitx::~TIteradorFitx() = default;

bool TIteradorFitx::Siguiente() {
  WIN32_FIND_DATAW found;
  for (;;) {
    bool ok;
    if (!empezada_) {
      // Set before the search opens, so a failed FindFirstFileW is not tried again: later calls
      // find the invalid handle and return false.
      empezada_ = true;
      std::u16string pattern = platform::ToUtf16(patron_.c_str());
      busqueda_->handle = FindFirstFileW(pattern.c_str(), &found);
      ok = busqueda_->handle != INVALID_HANDLE_VALUE;
    } else {
      ok = busqueda_->handle != INVALID_HANDLE_VALUE && FindNextFileW(busqueda_->handle, &found);
    }
    if (!ok) {
      nombre_ = "";
      carpeta_ = false;
      return false;
    }
    std::string name = platform::ToUtf8(found.cFileName);
    if (name == "." || name == "..") continue;
    nombre_ = name.c_str();
    carpeta_ = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
  }
}

DString TIteradorFitx::Ruta() const {
  // A copy of the pattern gives the folder: "\Data\*.gpx" with the entry "a.gpx" becomes
  // "\Data\a.gpx".
  TStringNomFitx path(patron_);
  path.Set_nom_fitx_ext(nombre_.c_str());
  return path;
}

DString TIteradorFitx::Extension() const {
  return TStringNomFitx(nombre_).extension();
}
