// The font file that the desktop's own font configuration gives for a family name.
#pragma once

#include <string>

// The file of the scalable font that fontconfig matches best to `family`, among the files
// the font manager can open (".ttf" and ".otf"); empty when there is none. The
// configuration is read afresh at each call (FONTCONFIG_FILE and the like are honoured).
std::string HostFontFile(const char* family);
