// Saving the data set to GPX files (the TDatos_Orvane save calls are in Visor.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/StringNomFitx.h"

// A file name made from an element's name: characters no file name may hold become '_',
// blanks and dots at either end go, at most 64 bytes; "Data" for what is left empty.
// The name can never climb out of the folder it is put in.
std::string SafeFileName(const std::string& name);
// A path in the user-data folder for a new file named after the element that no file of
// that name holds yet ("Track 1.gpx", else "Track 1 (2).gpx", ...).
TStringNomFitx NewFilePath(const std::string& elementName);

class TElementoGPS;
class TOrvaneEngineInterface;
// Writes one waypoint, route or track alone to a GPX file, whole; a failure is reported
// through the message request and answers false.
bool SaveElementAs(TOrvaneEngineInterface& engine, const TElementoGPS& element, const TStringNomFitx& path);

// Command 2613.
void RegisterSaveViewerCommands();
