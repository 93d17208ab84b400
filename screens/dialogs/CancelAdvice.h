// Leaving a page that holds unsaved changes: "cancel" closes it at once when nothing
// changed, otherwise asks "{E318}" first and closes it with 0 on yes.
#pragma once

class TLumtraScreen;
class TPDAUIEngineCommand;

// True when the event was "cancel" or one of the question's own events, handled here.
bool HandleCancelAdvice(TLumtraScreen& page, TPDAUIEngineCommand& command, bool modified);
