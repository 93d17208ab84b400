#pragma once

namespace ecwplugin {

// The decoder's file name as the dynamic loader knows it.
constexpr const char* kDecoderModule = "libNCSEcw.so";

// The address of an export of a module that is already loaded in the process; null when the
// module is not loaded or lacks the export. Never loads anything.
void* FindLoadedFunction(const char* module, const char* name);

}  // namespace ecwplugin
