// The text form of the settings file (see Configuracion.h): reading its lines into named
// texts, and the value escapes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace settings_text {

// The "name=value" lines of a settings text, values unescaped; comment, partial and
// unreadable lines are left out; a later line of the same name wins.
std::map<std::string, std::string> Parse(const std::string& text);
// One "name=value" line with its line feed.
std::string Line(const std::string& name, const std::string& value);
// "name" for slot 0 of a plain setting, "name[slot]" for a routing variant.
std::string Key(const char* name, int slot, int slots);

std::string Escape(const std::string& value);
std::string Unescape(const std::string& value);

// Strict readings of a whole value; false leaves the result unchanged.
bool ReadBool(const std::string& text, bool& value);
bool ReadInt(const std::string& text, int32_t& value);
bool ReadFloat(const std::string& text, float& value);
std::string WriteFloat(float value);

}  // namespace settings_text
