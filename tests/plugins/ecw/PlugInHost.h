// Loads the plug-in as the navigation engine does, and stands in for the engine's records.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ncsecw/Instrumentation.h"
#include "platform/ncsecw/RasterWriter.h"
#include "plugins/ecw/OrvaPlugIn.h"
#include "support/TempDir.h"

namespace ecwtest {

// A pointer stays null if the library or that export cannot be found.
struct PlugIn {
  OrvaPlugIn_VersionFn version = nullptr;
  OrvaPlugIn_VersionFn versionPriv = nullptr;
  OrvaPlugIn_TextFn versionStr = nullptr;
  OrvaPlugIn_TextFn fileTypes = nullptr;
  OrvaPlugIn_VersionFn init = nullptr;
  OrvaPlugIn_Abre_RasterFn open = nullptr;
  OrvaPlugIn_Abre_ZonaFn readZone = nullptr;
  OrvaPlugIn_Cierra_RasterFn close = nullptr;
  OrvaPlugIn_Lee_CalibracionFn calibration = nullptr;
};

// The plug-in stays loaded for the whole test process, as in the engine.
inline const PlugIn& LoadPlugIn() {
  // Runs once per process, so a load problem is recorded in the first test that needs the plug-in,
  // and later tests get the same null pointers. ADD_FAILURE does not stop the test.
  static const PlugIn plugIn = [] {
    PlugIn p;
    void* library = ::dlopen(ECW_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) ADD_FAILURE() << ::dlerror();
    // Takes the function type from the member passed in, so the member's declaration alone decides
    // how the export is called.
    auto find = [&](auto& function, const char* name) {
      function = library
                     ? reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name))
                     : nullptr;
      if (!function) ADD_FAILURE() << "missing export " << name;
    };
    find(p.version, "OrvaPlugIn_Version");
    find(p.versionPriv, "OrvaPlugIn_VersionPriv");
    find(p.versionStr, "OrvaPlugIn_VersionStr");
    find(p.fileTypes, "OrvaPlugIn_GetTipoArchivos");
    find(p.init, "OrvaPlugIn_Init");
    find(p.open, "OrvaPlugIn_Abre_Raster");
    find(p.readZone, "OrvaPlugIn_Abre_Zona");
    find(p.close, "OrvaPlugIn_Cierra_Raster");
    find(p.calibration, "OrvaPlugIn_Lee_Calibracion");
    return p;
  }();
  return plugIn;
}

// The plug-in sees only the base record with its callback. Receive casts back to the derived type,
// which is valid because the constructor installs it only in a RecordingSink.
struct RecordingSink : OrvaPlugInTextSink {
  RecordingSink() : OrvaPlugInTextSink{&RecordingSink::Receive} {}
  std::vector<std::string> texts;

 private:
  static void Receive(OrvaPlugInTextSink* self, const char* text) {
    static_cast<RecordingSink*>(self)->texts.push_back(text);
  }
};

// The engine's bitmap: rows padded to 32 bits, as device bitmaps are.
struct EngineBitmap : OrvaPlugInBitmap {
  // NoRows leaves the row pointer null, and ShortStride makes each row one byte too short for its
  // pixels.
  enum class Allocation { Rows, NoRows, ShortStride };

  explicit EngineBitmap(Allocation allocation = Allocation::Rows)
      : OrvaPlugInBitmap{}, allocation(allocation) {
    allocate = &EngineBitmap::Allocate;
  }

  // Counts rows from the top. It uses the stride, so it is valid only after Allocate has run.
  const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * stride; }
  uint16_t Pixel16(int x, int y) const { return uint16_t(Row(y)[2 * x] | Row(y)[2 * x + 1] << 8); }

  Allocation allocation;
  int allocations = 0;
  std::vector<uint8_t> pixels;

 private:
  // Needs width, bitsPerPixel and a negative height set beforehand; the row count is -height.
  // Seven pixels of 16 bits take 14 bytes, and (112 + 31) / 32 * 4 pads them to 16.
  static void Allocate(OrvaPlugInBitmap* record) {
    auto* self = static_cast<EngineBitmap*>(record);
    ++self->allocations;
    self->stride = self->allocation == Allocation::ShortStride
                       ? self->width * self->bitsPerPixel / 8 - 1
                       : (self->width * self->bitsPerPixel + 31) / 32 * 4;
    self->pixels.assign(size_t(self->stride) * -self->height, 0);
    self->rows = self->allocation == Allocation::NoRows ? nullptr : self->pixels.data();
  }
};

class PlugInTest : public ::testing::Test {
 protected:
  void SetUp() override { ncsecw::ResetInstrumentation(); }
  // A derived fixture that holds rasters open must close them before calling this.
  void TearDown() override { EXPECT_EQ(ncsecw::OpenViewCount(), 0) << "a view was left open"; }

  std::string Write(const ncsecw::RasterImage& image, const std::string& name = "image.ecw") {
    return dir.Write(name, ncsecw::EncodeRaster(image));
  }

  // Opens a raster the way the engine does, with a settings sink.
  OrvaPlugInRaster Open(const std::string& path) {
    // The caller owns the returned record and must close it. Its settings sink points into the
    // fixture, so the record must not outlive the test.
    OrvaPlugInRaster raster{};
    raster.settingsSink = &settings;
    EXPECT_EQ(plugIn.open(path.c_str(), &raster, &errors), 1) << path;
    return raster;
  }

  const PlugIn& plugIn = LoadPlugIn();
  testing_support::TempDir dir;
  RecordingSink errors;
  RecordingSink settings;
};

}  // namespace ecwtest
