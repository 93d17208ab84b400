// The facade's open GPX files, for the saving of the data set (GpxSave.cpp).
#pragma once

#include <vector>

class TElementoGPS;
class TOrvaneEngineInterface;
class TStringNomFitx;

// Makes `path` an open file holding `elements` (already in the data set), as if it had
// been opened: it becomes the current file. Null when the facade has no file list.
TElementoGPS* RegistraArchivoGpx(TOrvaneEngineInterface& engine, const TStringNomFitx& path,
                                 const std::vector<TElementoGPS*>& elements);
