// Skins written by the tests: folders below "\skins" of a temporary device root, packages
// zipped from them, solid-colour images whose colour tells which file was read, and an
// engine without window or fonts that records the fonts it is asked to add.
#pragma once

#include <zip.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "platform/win32/DevicePath.h"
#include "tests/support/TempDir.h"
#include "uiengine/Engine.h"

namespace skin_test {

// Gives the skin tests a device root in a temporary folder and an engine that loads skins from it.
// SkinFiles redirects the process-wide device root, writes skin.xml files, images and sheets, and
// can turn a skin folder into a package; SkinEngine then finds them through the device path
// "\skins". The SkinFiles object must therefore exist before a load and outlive it. What the load
// did is read back from the engine's public fields and, for images, through ColourOf.
class SkinEngine : public TPDAUIEngine {
 public:
  SkinEngine() { skinsPath = "\\skins"; }

  int RunModalLoop(int) override { return 0; }
  bool ShowMessageBox(const DString&, const DString&) override { return true; }
  void Invalidate(int) override {}
  void InvalidateElement(TPDAUIEngineElement*) override {}
  bool HasHardwareKeyboard() override { return false; }
  bool HasHardwareKeyboardMultiplexed() override { return false; }
  bool HasHardwareMouse() override { return true; }
  bool HasHardwareMouseTouchScreen() override { return true; }
  bool HasHardwareMouseTouchScreenDouble() override { return false; }
  void SetWindowMode(int mode, bool) override { windowStatus = mode; }
  // Records the path; with fontsLoad the font counts as loaded.
  bool AddFont(const DString& path) override {
    // The path is kept before the outcome is decided, so refused fonts appear in the list too.
    fonts.push_back(path.c_str());
    // Puts an entry into the font manager's list, as a font that really loaded would; without it
    // the list would stay empty although true is returned.
    if (fontsLoad) fontManager.renderers.Inserta(new NullRenderer());
    return fontsLoad;
  }
  // Only counts the calls; renderers inserted by AddFont stay in the font manager's list.
  void UnloadFonts() override { ++fontUnloads; }

  std::vector<std::string> fonts;
  int fontUnloads = 0;
  // False makes each AddFont call report failure, which sends a load on to its fallback font.
  bool fontsLoad = false;

 private:
  class NullRenderer : public TPDAUIEngineFontManager::TFontRenderer {
   public:
    int PrepareFont(TPDAUIEngineFontDescriptor&) override { return 0; }
    TSizeIG MeasureText(TPDAUIEngineFontDescriptor&, const DString&, int, int) override { return {}; }
    int FitFontSize(TPDAUIEngineFontDescriptor&, const DString&, const TRectIG&, int, int) override {
      return 0;
    }
    int DrawText(IDC&, TPDAUIEngineFontDescriptor&, TColorIG, const TColorIG*, const DString&, TRectIG&, int,
                 int) override {
      return 0;
    }
    int GetTextHeight(TPDAUIEngineFontDescriptor&, const DString&, int, int) override { return 0; }
    int GetMemoryUsed() override { return 0; }
  };
};

class SkinFiles {
 public:
  // dir is a member, so the temporary folder already exists when this body runs.
  SkinFiles() { platform::SetDeviceRoot(dir.path()); }
  // The body runs before dir is destroyed, so the root stops pointing at the folder before it
  // goes.
  ~SkinFiles() { platform::SetDeviceRoot(""); }

  // A file below the skins folder ("dunelle/styles.css").
  void Write(const std::string& relative, const std::string& bytes) const {
    dir.Write("skins/" + relative, bytes);
  }

  // rootAttributes is joined straight after the version's closing quote and must start with a
  // space; body goes in unescaped.
  void SkinXml(const std::string& skin, int version, const std::string& body = "",
               const std::string& rootAttributes = "") const {
    Write(skin + "/skin.xml", "<?xml version=\"1.0\"?>\n<skin version=\"" + std::to_string(version) + "\"" +
                                  rootAttributes + ">\n" + body + "\n</skin>\n");
  }

  // A PNG of solid colour; a strip when several colours are given (cells side by side).
  void Image(const std::string& relative, std::vector<TColorIG> cells, int cellWidth = 4,
             int height = 4) const {
    TDibIGformat image;
    image.Crea(cellWidth * int(cells.size()), height, 32, 0, nullptr, true);
    // x / cellWidth picks the cell: with two colours and width 4 the image is 8 wide, x 0-3 takes
    // cells[0] and 4-7 cells[1].
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < image.Width(); ++x) image.PutPixel(x, y, cells[size_t(x / cellWidth)]);
    std::vector<uint8_t> png;
    DString error;
    image.WriteToMemory(TImageFormatIG::Png, png, error);
    Write(relative, std::string(png.begin(), png.end()));
  }

  // Zips the folder skins/<skin> into skins/<skin>.cskin and removes the folder. Member
  // names may be changed in case to show that lookups ignore it.
  void Pack(const std::string& skin, bool upperCaseNames = false) const {
    std::filesystem::path folder = std::filesystem::path(dir.path()) / "skins" / skin;
    std::string package = (std::filesystem::path(dir.path()) / "skins" / (skin + ".cskin")).string();
    int error = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // libzip reads buffer sources only in zip_close, so the bytes of each file must stay alive
    // here until then.
    std::vector<std::string> contents;
    // Growing the vector would move short strings, and with them the characters the sources point
    // to; up to 256 files no growth happens.
    contents.reserve(256);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      // Names are relative to the skin's folder and use forward slashes, which puts skin.xml at
      // the root of the package.
      std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
      if (upperCaseNames)
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      contents.push_back(
          dir.Read("skins/" + skin + "/" + std::filesystem::relative(entry.path(), folder).string()));
      zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
      zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    // With the folder gone, only the package can answer a lookup of this skin.
    std::filesystem::remove_all(folder);
  }

  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(dir.path()) / "skins" / relative);
  }
  void Remove(const std::string& relative) const {
    std::filesystem::remove_all(std::filesystem::path(dir.path()) / "skins" / relative);
  }

  // Public so that tests can also write beside the skins folder, such as
  // "windows/fonts/arial.ttf".
  testing_support::TempDir dir;
};

constexpr TColorIG kRed = TColorIG::FromRGB(255, 0, 0);
constexpr TColorIG kGreen = TColorIG::FromRGB(0, 255, 0);
constexpr TColorIG kBlue = TColorIG::FromRGB(0, 0, 255);
constexpr TColorIG kYellow = TColorIG::FromRGB(255, 255, 0);
constexpr TColorIG kWhite = TColorIG::FromRGB(255, 255, 255);
constexpr TColorIG kBlack = TColorIG::FromRGB(0, 0, 0);

// A null image gives F_None, so a missing file shows up as a failed comparison; of a strip only
// the first cell is read.
inline TColorIG ColourOf(TDibIG* image) {
  return image ? image->GetPixel(0, 0) : TColorIG(TColoresIG::F_None);
}

}  // namespace skin_test
