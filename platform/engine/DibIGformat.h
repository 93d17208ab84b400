// A bitmap that reads and writes image files: PNG, JPEG, BMP and the compiled bitmap form
// ".cbmp" (see CbmpCodec.cpp). Files are recognised by their first bytes, not by their
// names; writing picks the form from the extension. Damaged or unknown files are refused
// with an error text and leave the bitmap as it was.
//
// PNG reads as 32 bits top-down (alpha counts when the file has any), JPEG as 24 bits
// top-down, BMP in the file's row order and depth (palette files as 24 bits), CBMP as
// it was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/DString.h"
#include "platform/engine/DibIG.h"

enum class TImageFormatIG { Png, Jpeg, Bmp, Cbmp };

class TDibIGformat : public TDibIG {
 public:
  TDibIGformat() = default;
  ~TDibIGformat() override;

  bool Lee(const char* fileName, DString& error);
  bool Lee(const CDString& fileName, DString& error) { return Lee(fileName.c_str(), error); }
  // As Lee, but a PNG picture's pixels are decoded when first used (TDibIG::Defer); its
  // header is checked now. Pixels that turn out damaged then stay clear.
  bool LeeWhenUsed(const char* fileName, DString& error);
  // Writes by extension: ".png", ".jpg"/".jpeg", ".bmp" or ".cbmp".
  bool Guarda(const char* fileName, DString& error) const;
  bool Guarda(const CDString& fileName, DString& error) const { return Guarda(fileName.c_str(), error); }
  // Reads only the size of an image file; false (values untouched) when unreadable.
  static bool Lee_Cabecera_File(const char* fileName, int& width, int& height, int* bitsPerPixel = nullptr);

  // The same readers and writers over memory.
  bool ReadFromMemory(const void* data, size_t size, DString& error);
  bool WriteToMemory(TImageFormatIG format, std::vector<uint8_t>& bytes, DString& error) const;

 private:
  // ReadFromMemory, the error naming the file.
  bool ReadFileBytes(const std::vector<uint8_t>& bytes, const char* fileName, DString& error);
};
