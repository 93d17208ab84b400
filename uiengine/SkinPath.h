// Small helpers for the names of skin files, shared by the image cache and the loader.
#pragma once

#include <cstring>

#include "base/DString.h"
#include "platform/engine/StringNomFitx.h"

// folder + "\" + file, as the device's paths are written.
inline TStringNomFitx JoinSkinPath(const DString& folder, const DString& file) {
  TStringNomFitx path;
  path.Set_Path_y_Fitx(folder.c_str(), file.c_str());
  return path;
}

// Also true for an empty part, whatever the text.
inline bool TextContains(const CDString& text, const char* part) {
  return std::strstr(text.c_str(), part) != nullptr;
}
