/*
 * Maps device paths to host paths and works on them with stat, unlink and rename. Only the
 * existence check asks the package reader first; deleting and moving go straight to the host file.
 */
#include "platform/engine/FitxUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/FicheroKDX.h"
#include "platform/win32/DevicePath.h"

namespace {

bool IsRegularFile(const std::string& host) {
  struct stat info;
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool TFitxUtils::Verifica_Existencia_Archivo(const char* name) {
  if (!name || !*name) return false;
  TPackageReaderKDX* packages = TFicheroKDX::PackageReader();
  TPackageReaderKDX::Answer packaged =
      packages ? packages->ExistsOwned(name) : TPackageReaderKDX::Answer::kOutside;
  // A reader that owns the path has the last word: its kNo is final and the disk is not searched.
  if (packaged != TPackageReaderKDX::Answer::kOutside) return packaged == TPackageReaderKDX::Answer::kYes;
  std::string host;
  struct stat info;
  return platform::StatHostPath(std::string(name), host, info) && S_ISREG(info.st_mode);
}

bool TFitxUtils::Delete_File(const char* name) {
  if (!name || !*name) return false;
  std::string host = platform::HostPath(std::string(name));
  return IsRegularFile(host) && unlink(host.c_str()) == 0;
}

bool TFitxUtils::Move_File(const char* from, const char* to) {
  if (!from || !*from || !to || !*to) return false;
  std::string source = platform::HostPath(std::string(from));
  if (!IsRegularFile(source)) return false;
  // A rename cannot cross file systems, so a move from internal storage to a separately mounted
  // card fails and leaves the source in place.
  return std::rename(source.c_str(), platform::HostPath(std::string(to)).c_str()) == 0;
}
