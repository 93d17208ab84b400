// Paths the file and folder choosers accept. Everything they list, open or answer lies
// below the device root ("\..."), except the program's own folder, which may be a host
// folder beside the device and is reached read-only. Typed text is always a device path:
// '/' separates like '\' and ".." stops at the top, so no text leads anywhere else.
#pragma once

#include "base/DString.h"
#include "platform/engine/StringNomFitx.h"

namespace chooser_paths {

// The program's folder when it is a host folder, "" when it lies on the device.
DString HostProgramFolder();
// Whether a path lies in the program's host folder (read-only for the choosers).
bool InProgramFolder(const DString& path);
// text taken from base: an absolute text replaces base, a relative one goes below it; the
// result is "\" plus the folders, or the program's host folder plus the folders below it.
TStringNomFitx Resolve(const DString& base, const DString& text);
// A folder path as the choosers keep it, ending with one separator.
TStringNomFitx AsFolder(const DString& path);
// Whether a folder may be listed (a device path, or the program's host folder).
bool Listable(const DString& path);

}  // namespace chooser_paths
