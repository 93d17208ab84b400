// The texts the program keeps per language in its own folder ("advice_de.txt",
// "roadbookAlarm_en.txt") are named after the language's short code. The code comes from a
// language file: one that is no plain short name ("pt-BR", "zh_TW" are) names English's
// file instead, so that no code reaches another file.
#pragma once

#include "base/DString.h"

// prefix + code + ".txt", with "en" for a code that is no plain short name.
DString LanguageFileName(const char* prefix, const DString& code);
