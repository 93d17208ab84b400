// Command strings: "OrvaEngCommand:" + a decimal command identifier, optionally followed
// by "," and a parameter. They come from key files, skin pages, page replies and the
// engine library, so the parser takes any text.
#pragma once

#include "base/DString.h"

extern const char kCommandStringPrefix[];

// True when the text begins with the prefix.
bool IsCommandString(const CDString& text);

// The identifier of a command string (0 when it is not a number). With a parameter the
// reply text becomes the parameter's first word; without one it keeps what it held.
int ParseCommandString(const CDString& text, DString& replyText);

// The command string of an identifier; a null or empty parameter adds no comma.
DString MakeCommandString(int id, const char* parameter);
