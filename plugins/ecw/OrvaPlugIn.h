// The raster plug-in interface between the navigation engine and this plug-in: the records
// the engine owns and passes in, and the nine exports. The records keep the device's word
// order; words that hold pointers are pointer-sized.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVA_PLUGIN_EXPORT __attribute__((visibility("default")))

// An engine object whose first field receives a text: errors, settings and calibrations.
typedef struct OrvaPlugInTextSink OrvaPlugInTextSink;
struct OrvaPlugInTextSink {
  void (*send)(OrvaPlugInTextSink* self, const char* text);
};

// One open raster, owned by the engine.
typedef struct {
  void* handle;  // the plug-in's, null while closed
  int32_t width;
  int32_t height;  // minus the file's height
  uint8_t flag;
  uint8_t flagWordRest[3];
  int32_t engineWord5;
  int32_t bitsPerPixel;
  OrvaPlugInTextSink* settingsSink;  // may be null
} OrvaPlugInRaster;

// The bitmap a zone is read into, owned by the engine. The plug-in writes the size, depth and
// palette, then calls allocate, which fills rows (the top row) and stride.
typedef struct OrvaPlugInBitmap OrvaPlugInBitmap;
struct OrvaPlugInBitmap {
  int32_t engineWord1;
  void (*allocate)(OrvaPlugInBitmap* bitmap);
  int32_t width;
  int32_t height;  // negative: rows run top-down
  int32_t bitsPerPixel;
  int32_t paletteCount;
  const uint32_t* palette;  // 0x00RRGGBB entries
  uint8_t* rows;
  int32_t engineWord9;
  int32_t stride;  // bytes from one row to the next
};

ORVA_PLUGIN_EXPORT int32_t OrvaPlugIn_Version(void);
ORVA_PLUGIN_EXPORT int32_t OrvaPlugIn_VersionPriv(void);
ORVA_PLUGIN_EXPORT const char* OrvaPlugIn_VersionStr(void);
ORVA_PLUGIN_EXPORT const char* OrvaPlugIn_GetTipoArchivos(void);
ORVA_PLUGIN_EXPORT int32_t OrvaPlugIn_Init(void);
ORVA_PLUGIN_EXPORT int32_t OrvaPlugIn_Abre_Raster(const char* path, OrvaPlugInRaster* raster,
                                                  OrvaPlugInTextSink* errors);
// x0..x1 and y0..y1 are inclusive pixel bounds; the wanted size is read, never written.
ORVA_PLUGIN_EXPORT int32_t OrvaPlugIn_Abre_Zona(OrvaPlugInRaster* raster, int32_t x0, int32_t x1, int32_t y0,
                                                int32_t y1, int32_t* wantedWidth, int32_t* wantedHeight,
                                                OrvaPlugInBitmap* bitmap, OrvaPlugInTextSink* errors);
ORVA_PLUGIN_EXPORT void OrvaPlugIn_Cierra_Raster(OrvaPlugInRaster* raster);
ORVA_PLUGIN_EXPORT int32_t OrvaPlugIn_Lee_Calibracion(const char* path, OrvaPlugInTextSink* output,
                                                      OrvaPlugInTextSink* errors);

// The exports' types, for hosts that look them up by name.
typedef int32_t (*OrvaPlugIn_VersionFn)(void);
typedef const char* (*OrvaPlugIn_TextFn)(void);
typedef int32_t (*OrvaPlugIn_Abre_RasterFn)(const char*, OrvaPlugInRaster*, OrvaPlugInTextSink*);
typedef int32_t (*OrvaPlugIn_Abre_ZonaFn)(OrvaPlugInRaster*, int32_t, int32_t, int32_t, int32_t, int32_t*,
                                          int32_t*, OrvaPlugInBitmap*, OrvaPlugInTextSink*);
typedef void (*OrvaPlugIn_Cierra_RasterFn)(OrvaPlugInRaster*);
typedef int32_t (*OrvaPlugIn_Lee_CalibracionFn)(const char*, OrvaPlugInTextSink*, OrvaPlugInTextSink*);

#ifdef __cplusplus
}
#endif
