// Compiled pages (".cpage"): a page's element tree after its XML was read, its user
// controls expanded and its style rules applied, kept as one record per element in tree
// order. Each element class writes its own record (SaveCompiled) and reads it back (Load);
// this file holds what concerns whole files: reading one into memory, refusing a tree
// whose values do not fit their fields, writing, and compiling the pages of a skin.
//
// File layout, in the file stream's binary form (little-endian, texts as an int32 byte
// count and the bytes):
//   page file      '*', tag, the page's element record, its box tail with every child
//                  record, then avoidChangeFocus, avoidPreviousPageBackgroundEffect and
//                  focusToFirstVisibleElementOnLoad (one byte each), transition (int32)
//                  and '_' as the last byte.
//   template file  '*', tag, the user control's element record, box tail and children,
//                  then its expanded flag (one byte).
// Narrow fields: paddings and margins are signed bytes, border widths and radii, alphas,
// styles, kinds, pack, align, flex, colspan, rowspan and the font size unsigned bytes,
// timer intervals unsigned 32-bit. A value outside its field is never written cut down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DString.h"

class TFicheroKDX;
class TFicheroKDXdatos;
class TPDAUIEngine;
class TPDAUIEngineElement;

// A compiled file read whole into memory, with a stream over the copy. Reading past the
// end gives zeros and sets the stream's error flag, so a truncated file never reads
// outside the block.
class CompiledPageBuffer {
 public:
  // Takes the open file: reads it, closes it and deletes it.
  explicit CompiledPageBuffer(TFicheroKDX* file);
  // The same over bytes held by the caller (copied).
  CompiledPageBuffer(const void* bytes, size_t size);
  ~CompiledPageBuffer();
  CompiledPageBuffer(const CompiledPageBuffer&) = delete;
  CompiledPageBuffer& operator=(const CompiledPageBuffer&) = delete;

  TFicheroKDX& Stream();

 private:
  std::vector<uint8_t> bytes_;
  std::unique_ptr<TFicheroKDXdatos> stream_;
};

// True when every value of the tree fits the field it is written to; otherwise false with
// an error naming the element and the attribute.
bool CheckCompiledFit(TPDAUIEngineElement& root, DString& error);

// Writes the tree of root (a page, or a user control for a template file) to the device
// path, whole. When a value does not fit nothing is written and an earlier file of that
// name is removed, so that the XML form stays in use; when writing fails the earlier file
// stays as it was.
bool WriteCompiledPage(TPDAUIEngineElement& root, const DString& path, DString& error);

// What a skin compile did: the files written and one line per file refused.
struct SkinCompileReport {
  std::vector<std::string> written;
  std::vector<std::string> errors;
};

// Compiles every page file (root element "page") and user-control template (root element
// "usercontrol") of the engine's current skin folder into a ".cpage" beside it, at layout
// scale 1.0 in skin-compiling mode; "Landscape" files are read as in landscape.
SkinCompileReport CompileSkinPages(TPDAUIEngine& engine);
