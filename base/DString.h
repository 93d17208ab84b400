// The system's 8-bit text type. A DString holds one pointer to zero-terminated text that
// lives in a heap block behind a hidden 8-byte header:
//   int32  capacity   text bytes available, the terminator's byte included
//   uint16 code page  Windows code page of the bytes; 0 and 2 read as the default
//   int16  decimals   digits operator<<(double) prints; 1 when the block is created
// A null pointer is the empty text; there is no stored length. Once a string has a block
// it keeps it (and its code page) until it is destroyed. Strings are values: no block is
// ever shared. Negative positions throw the const char* "Error DString n<0".
//
// CDString is the read-only side; DUString is the UTF-16 buffer made from 8-bit text.
#pragma once

#include <cstdarg>
#include <cstdint>

template <class T>
class Vector;
class DString;
// Types of the engine library that a string can be assigned from or searched with; the
// engine library defines the operations that take them.
class TstringConfig;
class TCryptStringConfig;
class BMString;

class CDString {
 public:
  // The static empty text, read wherever the text pointer is null.
  static const char* Get_str_null();

  const char* c_str() const { return str ? str : Get_str_null(); }
  int Length() const;
  // The code page of the text; no block, or a stored 0 or 2, read as the default.
  int GetCodepage() const;

  // Byte n when 0 <= n < length, else 0.
  char operator[](int n) const;
  // Position of the first occurrence of s; -1 when absent or when the text is null.
  int strstr(const char* s) const;
  // The text read as hexadecimal digits without validation ("0x" skipped from 3 bytes on).
  int ahextoi(int unused) const;
  // Leading decimal integer, kept to 32 bits as the device's long.
  int32_t atoi() const;
  double atof(bool unused) const;
  // Position of the first c at or after start, else -1; '\0' is found at the end.
  int strchr(int start, char c) const;
  int strchr(char c) const;
  int strchr_inv(char c) const;
  int strncmp(const char* s, int n) const;
  // Bytes [from, to), the end clipped to the text; a start at or past the end gives "".
  DString SubString(int from, int to) const;
  DString SubString(int from) const;
  // Appends the pieces between separator characters to words, each in codePage. With
  // keepEmpty an empty piece between adjacent separators (or at either end) is a word,
  // so that words keep their positions; without it empty pieces are skipped. A max
  // above 0 limits the words added, the last one then holding the rest of the text.
  // Answers whether a word was added.
  bool Separa_En_Palabras(const char* separators, Vector<DString>& words, int max, bool keepEmpty,
                          int codePage) const;
  // As above, each word trimmed of blanks; words left empty are skipped.
  bool Separa_En_Palabras_SinEspacios(const char* separators, Vector<DString>& words, int max,
                                      int codePage) const;

 protected:
  CDString() = default;
  CDString(const CDString&) = default;
  ~CDString() = default;
  CDString& operator=(const CDString&) = default;

  struct Header {
    int32_t capacity;
    uint16_t codePage;
    int16_t decimals;
  };
  Header* header() const { return reinterpret_cast<Header*>(str) - 1; }

  char* str = nullptr;
};

class DString : public CDString {
 public:
  DString() = default;
  DString(const char* s);
  DString(const DString& other);
  DString(DString&& other) noexcept;
  // Converted into the default code page.
  DString(const char16_t* w);
  ~DString();

  DString& operator=(const char* s);
  DString& operator=(const DString& other);
  DString& operator=(const CDString& other);
  DString& operator=(int value);
  DString& operator=(const TstringConfig& setting);
  DString& operator=(TCryptStringConfig& setting);

  // Makes room for n text bytes (plus 2 with grow, and more on a first block).
  void Reserva(int n, bool grow);
  // Sets the text from n UTF-16 units (n < 0: up to the terminator) in its code page.
  void Lee_Unicode(const char16_t* w, int n);

  DString& operator<<(const char* s);
  DString& operator<<(const DString& s);
  DString& operator<<(int value);
  DString& operator<<(unsigned int value);
  DString& operator<<(char c);
  DString& operator<<(bool value);
  DString& operator<<(float value);
  DString& operator<<(double value);
  DString& operator+=(char c);
  DString operator+(const DString& s) const;
  DString operator+(const char* s) const;
  DString operator+(char c) const;

  using CDString::operator[];
  // Writable byte n; the block grows so that it exists.
  char& operator[](int n);
  char& Ultimo_Caracter();

  void Inserta(const char* s, int pos);
  void Elimina(int pos, int n);
  void Rellena(char c, int n);
  // printf-style formatting into the string; answers the length. 'l', 'll', 'D', 'U'
  // and 'O' take 32-bit values, as on the device; "%a" prints two letters 'A' + v / 26,
  // 'A' + v % 26.
  int Dsprintf(const char* format, ...);

  void A_Mayusculas(bool accents);
  void A_Minusculas(bool accents);
  void Primera_Letra_Mayusculas();
  // Replaces accented letters by their plain letters; answers whether any changed.
  bool SimplificaAcentosEnyesEtc();
  int Sustituye(const char* from, const char* to, bool unused);
  int Sustituye(char from, char to);
  void Saca_Espacios_AntesDespues();
  void Saca_EspaciosTabs_AntesDespues();
  void Elimina_Ultimo();
  void SkipFirsts(int n);
  const char* Elimina_Umpersand();

  // Both empty: 0; only s empty: 1; only the string empty: -1; else strcmp.
  int Strcmp(const char* s) const;
  // Position (in bytes) of the first s at or after start, else -1. With wholeWord the
  // match may neither begin nor end inside a word (letters and digits); ignoreCase folds
  // both texts to upper case and ignoreAccents drops accents and the like ("É" = "E"),
  // each letter at a time, so that the position found is one of this text.
  int strstrpos(const char* s, int start, bool wholeWord, bool ignoreCase, bool ignoreAccents) const;
  int search(const BMString& pattern) const;
  // The text after key up to terminator (or the end); "" when key is absent.
  DString GetParam(const char* key, const char* terminator) const;

  // Setting the code page or the decimals gives the string a block when it has none.
  void SetCodepage(int codePage);
  int GetDecimals() const;
  void SetDecimals(int decimals);
  int Capacity() const { return str ? header()->capacity : 0; }
  int memsize() const;
  // The writable text, null while the string has no block; write within Capacity().
  char* data() { return str; }

 private:
  void SetText(const char* s, int length);
  void Append(const char* s, int length);
  void Truncate(int length);
  bool InBlock(const char* p) const;
  void EnsureBlock();
  int FormatInto(const char* format, va_list args);
  void AssignFrom(const CDString& source);
};

// Number of UTF-16 units before the terminator.
int Dwcslen(const char16_t* w);

// UTF-16 text made from 8-bit text, owned by the object.
class DUString {
 public:
  // (s, n, codePage): n < 0 means up to the terminator, code page 0 the default; a
  // failed conversion leaves "".
  DUString(const char* s, int n = -1, int codePage = 0);
  explicit DUString(int capacity);
  DUString(const DUString& other);
  DUString& operator=(const DUString& other);
  ~DUString();

  // Converted from the default code page.
  DUString& operator=(const char* s);

  const char16_t* c_str() const { return buffer_; }
  char16_t* data() { return buffer_; }
  int Capacity() const { return capacity_; }
  int strlen() const;
  // Position of c at or after start (negative: from 0), else -1.
  int IndexOf(char16_t c, int start) const;
  // Reverses the units of the whole text, or of [from, to] inclusive.
  void ReverseFrase();
  void ReverseFrase(int from, int to);

 private:
  void Allocate(int capacity);

  char16_t* buffer_ = nullptr;
  int capacity_ = 0;
};
