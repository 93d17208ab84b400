// The library's first look at a program start: the program goes on only when this
// answers true. The line is UTF-16, as on the device.
#pragma once

bool Ejecuta_CmdLine(const char16_t* commandLine, const char16_t* windowClass);
