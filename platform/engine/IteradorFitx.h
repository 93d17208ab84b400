// Walks the entries of a folder that match a pattern ("\skins\*", "\Data\*.gpx"): files
// and folders alike, in name order, without "." and "..". The pattern's folder is a device
// path (or a host path); a ".cskin" package is an entry like any file.
#pragma once

#include <memory>

#include "base/DString.h"

class TIteradorFitx {
 public:
  // The walk starts before the first entry: call Siguiente to reach it.
  explicit TIteradorFitx(const char* pattern);
  ~TIteradorFitx();
  TIteradorFitx(const TIteradorFitx&) = delete;
  TIteradorFitx& operator=(const TIteradorFitx&) = delete;

  // Moves to the next entry; false when there is none (or the folder cannot be read).
  bool Siguiente();
  // The entry's name with its extension, its whole path (the pattern's folder and the
  // name) and its extension without the dot.
  DString Nombre() const { return nombre_; }
  DString Ruta() const;
  DString Extension() const;
  bool EsCarpeta() const { return carpeta_; }

 private:
  struct Busqueda;
  std::unique_ptr<Busqueda> busqueda_;
  DString patron_;
  DString nombre_;
  bool carpeta_ = false;
  bool empezada_ = false;
};
