// The engine library's file stream. A file opens in one of four modes: 9 text read,
// 10 text write, 17 binary read, 18 binary write. Device paths ("\Storage Card\...") map
// below the device root.
//
// Binary form of the operators (modes 17 and 18, and TFicheroKDXdatos), little-endian:
//   bool                 1 byte, 0 or 1 (any non-zero byte reads as true)
//   char, unsigned char  1 byte
//   short                2 bytes
//   int, unsigned int    4 bytes
//   unsigned long        4 bytes (the device's 32-bit long; higher bits are not written)
//   float                4 bytes, IEEE 754
//   text                 int32 byte count, then the bytes without terminator
// Text modes write texts as they are and numbers as decimal text (bool as 1 or 0); they
// read a text up to the end of its line (the line end dropped) and numbers as decimal text.
//
// Reading past the end, or a malformed value, gives zero or empty text and sets the
// stream's error flag (Error); a write that fails sets it too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/DString.h"

enum TModoFicheroKDX : int {
  KDX_TEXT_READ = 9,
  KDX_TEXT_WRITE = 10,
  KDX_BINARY_READ = 17,
  KDX_BINARY_WRITE = 18,
};

// Files inside packages (a ".cskin" file seen as a folder) are opened through a package
// reader when one is installed; the file stream asks it first for every read-mode open and
// existence check.
class TPackageReaderKDX {
 public:
  // A question about a path answered together with Owns: kOutside when the path lies in no
  // package this reader serves.
  enum class Answer { kOutside, kYes, kNo };

  virtual ~TPackageReaderKDX() = default;
  // True when the path lies inside a package this reader serves.
  virtual bool Owns(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // The whole file; false with an error text when it cannot be read.
  virtual bool Read(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) = 0;
  // Owns, then Read or Exists, as one question: a reader may look the package up once.
  virtual Answer ReadOwned(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (!Owns(path)) return Answer::kOutside;
    return Read(path, bytes, error) ? Answer::kYes : Answer::kNo;
  }
  virtual Answer ExistsOwned(const std::string& path) {
    if (!Owns(path)) return Answer::kOutside;
    return Exists(path) ? Answer::kYes : Answer::kNo;
  }
  // The file's size and CRC-32 without reading it; false when the package does not say.
  virtual bool Checksum(const std::string& path, uint64_t& size, uint32_t& crc) {
    (void)path, (void)size, (void)crc;
    return false;
  }
};

class TFicheroKDX {
 public:
  TFicheroKDX();
  virtual ~TFicheroKDX();
  TFicheroKDX(const TFicheroKDX&) = delete;
  TFicheroKDX& operator=(const TFicheroKDX&) = delete;

  // Opens a file; false with an error text when it cannot be opened or the mode is not
  // one of the four. An open file is closed first.
  bool Abre(const char* name, int mode, DString& error);
  bool Abre(const CDString& name, int mode, DString& error) { return Abre(name.c_str(), mode, error); }
  // Closes (writing out what is pending); false when that failed. Closing a closed stream
  // does nothing and answers true.
  bool CierraEx();
  bool IsOpen() const;
  int Mode() const { return mode_; }
  // Size in bytes; -1 when closed.
  int FileSize();
  // Reads everything from the current position to the end as text.
  bool Lee_Todo_Str(DString& text);
  // Reads everything from the current position to the end; false when reading failed.
  bool ReadRest(std::vector<uint8_t>& bytes);
  // A whole file at once, as Abre in binary read mode and ReadRest would read it (packages
  // included, the same error texts), without a stream: for the many small files a page
  // load reads whole.
  static bool ReadWholeFile(const char* name, std::vector<uint8_t>& bytes, DString& error);
  // Block read: answers the bytes read (fewer at the end).
  int Lee(void* buffer, int size);
  // Block write: false when not everything was written.
  bool Escribe(const void* buffer, int size);
  // Position from the start; Seek answers false for a position outside the file.
  int Tell();
  bool Seek(int position);
  bool EsFinal();
  // True once a read ran past the end, a value was malformed, or a write failed.
  bool Error() const { return error_; }

  TFicheroKDX& operator<<(bool value);
  TFicheroKDX& operator<<(char value);
  TFicheroKDX& operator<<(unsigned char value);
  TFicheroKDX& operator<<(short value);
  TFicheroKDX& operator<<(int value);
  TFicheroKDX& operator<<(unsigned int value);
  TFicheroKDX& operator<<(unsigned long value);
  TFicheroKDX& operator<<(float value);
  TFicheroKDX& operator<<(const char* text);
  TFicheroKDX& operator<<(const DString& text);

  TFicheroKDX& operator>>(bool& value);
  TFicheroKDX& operator>>(char& value);
  TFicheroKDX& operator>>(unsigned char& value);
  TFicheroKDX& operator>>(short& value);
  TFicheroKDX& operator>>(int& value);
  TFicheroKDX& operator>>(unsigned int& value);
  TFicheroKDX& operator>>(unsigned long& value);
  TFicheroKDX& operator>>(float& value);
  TFicheroKDX& operator>>(DString& text);

  // Installs the package reader (not owned; null removes it).
  static void SetPackageReader(TPackageReaderKDX* reader);
  static TPackageReaderKDX* PackageReader();

 protected:
  // A read-mode stream over bytes held in memory (package members and TFicheroKDXdatos).
  void OpenMemory(int mode, const uint8_t* data, size_t size, std::vector<uint8_t> owned);
  // A write-mode stream that collects its bytes in memory (TFicheroKDXMemoryWriter).
  void OpenMemoryWrite(int mode);
  std::vector<uint8_t>& MemoryBytes() { return owned_; }

 private:
  bool IsText() const { return mode_ == KDX_TEXT_READ || mode_ == KDX_TEXT_WRITE; }
  bool IsWrite() const { return mode_ == KDX_TEXT_WRITE || mode_ == KDX_BINARY_WRITE; }
  bool ReadExact(void* buffer, size_t size);
  void WriteBytes(const void* buffer, size_t size);
  void WriteText(const std::string& text) { WriteBytes(text.data(), text.size()); }
  template <class T>
  void WriteLittle(T value, size_t size);
  template <class T>
  bool ReadLittle(T& value, size_t size);
  template <class T>
  void WriteInteger(T value, size_t size);
  template <class T>
  void ReadInteger(T& value, size_t size);
  bool ReadLine(std::string& line);
  bool ReadNumberText(std::string& token);
  void ReadSigned(long long& value, long long min, long long max);
  void ReadUnsigned(unsigned long long& value, unsigned long long max);

  static constexpr size_t kBufferBytes = 8192;

  int mode_ = 0;
  FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the file's stream buffer, kept from one open to the next
  size_t sizeAtOpen_ = 0;           // how much a whole read is likely to bring: a guess only
  // Memory source: `data_` points into `owned_` or at a caller's block.
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  std::vector<uint8_t> owned_;
  bool memory_ = false;
  bool error_ = false;
};

// Reads a block of memory the way TFicheroKDX reads a file. Only the read modes (9 and 17)
// are accepted; the block is not copied and must outlive the stream.
class TFicheroKDXdatos : public TFicheroKDX {
 public:
  TFicheroKDXdatos(int mode, const void* buffer, int size);
};

// Writes the way TFicheroKDX writes a file, into memory, for writers that hand the whole
// content to the write-whole function. Only the write modes (10 and 18) are accepted.
class TFicheroKDXMemoryWriter : public TFicheroKDX {
 public:
  explicit TFicheroKDXMemoryWriter(int mode);
  // What was written so far; the stream stays open.
  const std::vector<uint8_t>& Bytes() { return MemoryBytes(); }
};
