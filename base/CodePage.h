// Conversions between 8-bit text in a Windows code page and UTF-16, and upper-casing in
// a code page. Code page 65001 (UTF-8, the default) has its own codec here, and decoded
// UTF-8 gets Arabic shaping; single-byte pages are served by tables the engine library
// may load, then by the platform's conversions, and last by a byte-for-unit Latin-1.
//
// Conversion functions take (source, length, buffer, size): a negative length means up
// to the terminator; with no buffer (null or size 0) they answer the size needed; a
// buffer smaller than that gives 0; a terminator follows the text only where it fits.
#pragma once

#include <cstdint>

#include "base/Vector.h"

class DString;

// One loaded single-byte code page: a plain one (1 block), or an Arabic one whose
// blocks 1-4 hold the isolated, initial, medial and final forms of block 0's letters.
struct TCodePageTable {
  int32_t codePage;
  int32_t blocks;
  uint16_t map[896];  // unit of byte 0x80 + i in form k at [k * 128 + i]
  uint8_t upperMap[256];
  uint8_t lowerMap[256];

  // Units below 128 copy; others take the byte of the last map entry holding them, or
  // '?'. Answers the byte count (length + 1 with no buffer).
  int WideToMultiByte(const char16_t* w, int n, char* buffer, int size) const;
  // Answers length + 1. Arabic letters take their form by their neighbours.
  int MultiByteToWide(const char* s, int n, char16_t* buffer, int size) const;
};

class TCodePageList : public Vector<TCodePageTable> {
 public:
  TCodePageList() : Vector<TCodePageTable>(0, 10) {}

  // Index of the table of a code page (0 counts as 1252), or -1; one-entry cache.
  int Find(int codePage);
  int Inserta(const TCodePageTable* table, int index = -1) override;
  void Elimina(int index);
  void Vacia(bool deleteElements);

  void ToUpper(DString& text, int codePage, bool accents);
  void ToLower(DString& text, int codePage, bool accents);
  // The chains: table, own UTF-8 codec (65001), platform, Latin-1; the first non-zero
  // answer wins.
  int WideToMultiByte(int codePage, const char16_t* w, int n, char* buffer, int size);
  int MultiByteToWide(int codePage, const char* s, int n, char16_t* buffer, int size);

  // Low byte of each unit, '?' for a non-zero unit whose low byte is 0. Length + 1.
  static int WideToLatin1(const char16_t* w, int n, char* buffer, int size);
  // Each byte as the unit of its signed value (0x80-0xFF give U+FF80-U+FFFF, which
  // WideToLatin1 turns back). Length + 1.
  static int Latin1ToWide(const char* s, int n, char16_t* buffer, int size);

 private:
  void ForgetCache() { lastCodePage_ = -1, lastIndex_ = -1; }

  int32_t lastCodePage_ = -1;
  int32_t lastIndex_ = -1;
};

// The one list, created when the library starts (and on first use before that).
extern TCodePageList* gCodePageList;
TCodePageList& CodePageList();

// UTF-8. Broken input decodes to U+FFFD; the answers exclude the terminator.
int Utf8ToWide(const char* s, int n, char16_t* buffer, int size);
int WideToUtf8(const char16_t* w, int n, char* buffer, int size);
int Utf8EncodeChar(char* buffer, uint32_t codePoint);
// One sequence; broken or cut short gives U+FFFD. Answers the bytes consumed (>= 1).
int Utf8DecodeChar(const char* s, int remaining, uint32_t* codePoint);

// Upper-casing of Latin letters (145 code points); others are unchanged.
uint32_t UnicodeToUpper(uint32_t codePoint);
uint32_t UnicodeToLower(uint32_t codePoint);
// In place; the text grows or shrinks where an encoding changes length.
void Utf8ToUpper(DString& text, bool unused);
void Utf8ToLower(DString& text, bool unused);

// Arabic: presentation forms back to letters, and letters to their contextual forms.
void ArabicNormalizePresentationForms(char16_t* units, int count);
void ArabicShapeContextual(char16_t* units, int count);
// The presentation form of an Arabic letter by whether its neighbours join it; any other
// unit comes back as it is.
char16_t ArabicContextualForm(char16_t unit, bool joinsBefore, bool joinsAfter);
bool IsArabicDualJoining(char16_t unit);
bool IsArabicRightJoining(char16_t unit);
// Marks (harakat) that joins pass through.
bool IsArabicTransparent(char16_t unit);
