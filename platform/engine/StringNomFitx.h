// A file name with its path operations. Paths are device paths with backslashes
// ("\Storage Card\Lumtra\skins\x.png"); '/' is read as a separator too. A path is a folder
// part and a name: everything up to the last separator, and what follows it (empty for a
// path that ends with a separator).
#pragma once

#include "base/DString.h"
#include "base/Vector.h"

class TStringNomFitx : public DString {
 public:
  TStringNomFitx() = default;
  TStringNomFitx(const char* path) : DString(path) {}     // NOLINT: a path is a text
  TStringNomFitx(const DString& path) : DString(path) {}  // NOLINT
  TStringNomFitx(const TStringNomFitx& other) = default;
  TStringNomFitx& operator=(const TStringNomFitx& other) = default;
  TStringNomFitx& operator=(const char* path);
  TStringNomFitx& operator=(const DString& path);

  // Folder part without its trailing separator ("" for a bare name or a root-level file).
  DString npath() const;
  // The name with its extension, without its extension, and the extension alone (without
  // the dot; "" when the name has no dot).
  DString nom_fitx_ext() const;
  DString nom_fitx_sinext() const;
  DString extension() const;
  // Whether the extension equals ext, ignoring case; ext may be written "png", ".png" or
  // "*.png".
  bool es_extension(const char* ext) const;
  // A device path ("\..."), a host path ("/...") or a drive path ("C:...").
  bool Path_Absoluto() const;

  // Appends "." and ext (given with or without its dot) when the name has no extension.
  void Anyade_Ext_sinohay(const char* ext);
  // Replaces the name (and extension), keeping the folder.
  void Set_nom_fitx_ext(const char* nameWithExtension);
  // The path becomes folder + "\" + file.
  void Set_Path_y_Fitx(const char* folder, const char* file);
  // The folder part becomes the program's folder, keeping the name.
  void Set_Path_Exe();

  // Moves the folder part: ".." goes up one folder, "." stays, "\..." replaces the folder,
  // any other text goes down into that folder (several levels at once allowed). Without
  // wholeIsFolder the name is kept; with it the whole path is taken as a folder and the
  // result is a folder path without trailing separator. Going up from the top gives an
  // empty folder.
  void cd(const char* folder, bool wholeIsFolder = false);

  // True when this path is the folder (or file) `folder` or lies below it; case and
  // trailing separators do not count.
  bool Es_Archivo_Hijo(const char* folder) const;
  // True when this path lies inside root; `rest` (when given) receives the part below it.
  bool Resta_Path(const char* root, DString* rest = nullptr) const;
  // Whether the whole path names an existing folder; with create, a missing one is made
  // (with its parents) and the answer is whether that worked.
  bool Verifica_Existencia_Carpeta(bool create) const;

  // The documents folder at the start of the path is written as "~" (Reduce) and back
  // (Expande). caseInsensitive compares the folder's name ignoring case; createFolder makes
  // the documents folder when it is missing.
  void ReducePathMyDocs(bool caseInsensitive);
  void ExpandePathMyDocs(bool createFolder);

  // For a storage folder at the top of the device ("\Storage Card", "\SD Card", "\SDMMC",
  // "\FlashDisk", "\ResidentFlash"...): its kind, "SD" or "Flash"; "" for anything else.
  DString Obten_Unidad_Typo() const;
  // The device's drives: "\" and every storage folder at its top, appended to drives.
  // Answers their number.
  static int GetDrives(Vector<DString>& drives);

  // MD5 of the file (bytes from offset, length bytes or to the end for a negative length)
  // in lower-case hex. Action 0 computes it; 1 also writes it to the digest file; 2 checks
  // it against the digest file. The digest file is the file's name with the extension
  // ".md5" (first 32 hex digits of its text count). On failure (unreadable file, missing
  // or different digest) `failMessage` goes to the debug output and the answer is false.
  bool FileMd5(DString& md5, const char* failMessage, int action, int offset, int length) const;

  // Case-insensitive order and equality of whole paths (separators compared as equal).
  bool operator<(const TStringNomFitx& other) const;
  bool operator==(const TStringNomFitx& other) const;
  bool operator!=(const TStringNomFitx& other) const { return !(*this == other); }

  // Process-wide folders. The program's folder defaults to LUMTRA_PROGRAM_FOLDER or
  // "\Storage Card\Lumtra"; the documents folder to "\My Documents". Set_Path_AppData
  // sets the folder where the program keeps its data (the program's folder for null).
  static void SetProgramFolder(const char* folder);
  static DString ProgramFolder();
  static void SetDocumentsFolder(const char* folder);
  static DString DocumentsFolder();
  static void Set_Path_AppData(const char* folder = nullptr);
  static DString Path_AppData();
};
