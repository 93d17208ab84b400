// What the map screens share about the engine's map: the map cursor (command 130), which
// a device without mouse or touch screen needs to point at all, and the zoom buttons.
#pragma once

class TLumtraScreen;
class TPDAUIEngineElement;

// Whether the map cursor is on: the tick mark of command 130.
bool IsMapCursorActive(TLumtraScreen* screen);
void ToggleMapCursor(TLumtraScreen* screen);
// On a device that reports neither a mouse nor a touch screen, switches the cursor on.
void MapCursorForKeyOnlyDevice(TLumtraScreen* screen);
// The zoom buttons shown unless the setting hideZoomButtons says otherwise.
void ShowZoomButtons(TLumtraScreen* screen, TPDAUIEngineElement* zoomIn, TPDAUIEngineElement* zoomOut);
// Their enabled states from the engine's zoom commands 101 and 102.
void RefreshZoomButtons(TLumtraScreen* screen, TPDAUIEngineElement* zoomIn, TPDAUIEngineElement* zoomOut);
