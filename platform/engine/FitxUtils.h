// File existence, deletion and moving for device paths (see FicheroKDX.h for packages).
#pragma once

#include "base/DString.h"

class TFitxUtils {
 public:
  // True for an existing file (not a folder), inside a package too.
  static bool Verifica_Existencia_Archivo(const char* name);
  static bool Verifica_Existencia_Archivo(const CDString& name) {
    return Verifica_Existencia_Archivo(name.c_str());
  }
  // False when the file does not exist or cannot be deleted.
  static bool Delete_File(const char* name);
  static bool Delete_File(const CDString& name) { return Delete_File(name.c_str()); }
  // Renames or moves a file, replacing an existing target; false when that fails.
  static bool Move_File(const char* from, const char* to);
  static bool Move_File(const CDString& from, const CDString& to) {
    return Move_File(from.c_str(), to.c_str());
  }
};
