/*
 * Sends text to an engine sink, skipping null sinks or callbacks.
 */
#pragma once

#include "plugins/ecw/OrvaPlugIn.h"

namespace ecwplugin {

inline void SendText(OrvaPlugInTextSink* sink, const char* text) {
  if (sink && sink->send) sink->send(sink, text);
}

}  // namespace ecwplugin
