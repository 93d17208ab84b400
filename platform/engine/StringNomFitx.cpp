/*
 * Edits device paths as plain text and, in a few methods, works on the files behind them. The
 * editing methods copy the text into a std::string, cut it at the last separator or into
 * components, and assign the rebuilt text back through DString. Containment tests compare copies
 * with unified separators, while the ordering operators fold case and separators but leave
 * trailing ones alone. The program, documents and data folders are process-wide strings behind one
 * mutex, and their getters hand out copies.
 */
#include "platform/engine/StringNomFitx.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/Md5.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"

namespace {

// Guards the three folder strings below. It is not recursive, so a function holding it must not
// call another one that takes it.
std::mutex g_foldersLock;
std::string g_programFolder;
std::string g_documentsFolder = "\\My Documents";
std::string g_appDataFolder;

inline bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

size_t LastSeparator(const std::string& s) {
  return s.find_last_of("\\/");
}

std::string Lower(std::string s) {
  // The cast matters for bytes above 127, because std::tolower is undefined for negative values
  // other than EOF. The length stays the same, so offsets measured on the lowered copy also fit
  // the original text.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Lower case, '/' as '\', no trailing separators (the root stays "\").
std::string Normalised(const std::string& path) {
  std::string s = Lower(path);
  std::replace(s.begin(), s.end(), '/', '\\');
  while (s.size() > 1 && s.back() == '\\') s.pop_back();
  return s;
}

// Empty parts are dropped, so leading, doubled and trailing separators vanish: "\a\\b\" gives "a"
// and "b". A caller that cares about the leading separator must look at it itself.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// True when path is inside (or is) folder; `rest` gets what follows it.
bool InsideFolder(const std::string& path, const std::string& folder, std::string* rest,
                  bool ignoreCase = true) {
  std::string p = Normalised(path), f = Normalised(folder);
  if (!ignoreCase) {
    // Same separators and trailing form, original case.
    p = path;
    f = folder;
    std::replace(p.begin(), p.end(), '/', '\\');
    std::replace(f.begin(), f.end(), '/', '\\');
    while (f.size() > 1 && f.back() == '\\') f.pop_back();
  }
  // A root or empty folder holds whatever starts with a separator. The general test below would
  // fail for it: with f = "\", the character after the prefix in "\a" is "a", not a separator.
  if (f.empty() || f == "\\") {
    bool absolute = !p.empty() && p[0] == '\\';
    if (rest && absolute) *rest = path.substr(std::min<size_t>(1, path.size()));
    return absolute;
  }
  // A matching prefix is not enough: "\maps2\a" starts with "\maps", but the next character is
  // "2", so it lies outside. Equal lengths mean the path is the folder itself.
  if (p.compare(0, f.size(), f) != 0 || (p.size() > f.size() && p[f.size()] != '\\')) return false;
  if (rest) {
    // Cut from the original path, so the rest keeps its case. With the 13 characters of "\My
    // Documents", "\My Documents\a.txt" is cut at 14 and gives "a.txt"; the min covers the folder
    // itself, whose rest is empty.
    size_t from = std::min(path.size(), f.size() + 1);
    *rest = path.substr(from);
  }
  return true;
}

std::string NameOf(const std::string& s) {
  size_t sep = LastSeparator(s);
  return sep == std::string::npos ? s : s.substr(sep + 1);
}

std::string Prefix(const std::string& s) {
  size_t sep = LastSeparator(s);
  return sep == std::string::npos ? std::string() : s.substr(0, sep + 1);
}

std::string StorageKind(const std::string& name) {
  // Compares only the start of the name, so "Storage Card2" still counts as "SD". The empty answer
  // is what callers read as not being a storage folder.
  std::string n = Lower(name);
  const char* sd[] = {"storage card", "sd card", "sdmmc", "sdcard", "mmc"};
  for (const char* prefix : sd)
    if (n.compare(0, std::strlen(prefix), prefix) == 0) return "SD";
  const char* flash[] = {"flashdisk", "flash disk", "residentflash", "nand flash"};
  for (const char* prefix : flash)
    if (n.compare(0, std::strlen(prefix), prefix) == 0) return "Flash";
  return std::string();
}

void DebugOutput(const char* text) {
  if (text && *text) OutputDebugStringW(platform::ToUtf16(std::string(text)).c_str());
}

}  // namespace

TStringNomFitx& TStringNomFitx::operator=(const char* path) {
  DString::operator=(path);
  return *this;
}

TStringNomFitx& TStringNomFitx::operator=(const DString& path) {
  DString::operator=(path);
  return *this;
}

DString TStringNomFitx::npath() const {
  std::string s = c_str();
  size_t sep = LastSeparator(s);
  return sep == std::string::npos ? DString() : DString(s.substr(0, sep).c_str());
}

DString TStringNomFitx::nom_fitx_ext() const {
  return DString(NameOf(c_str()).c_str());
}

DString TStringNomFitx::nom_fitx_sinext() const {
  std::string name = NameOf(c_str());
  // The last dot counts, so "a.tar.gz" gives "a.tar". Searching the name alone keeps a dot in a
  // folder's name from being taken for an extension.
  size_t dot = name.find_last_of('.');
  return DString((dot == std::string::npos ? name : name.substr(0, dot)).c_str());
}

DString TStringNomFitx::extension() const {
  std::string name = NameOf(c_str());
  size_t dot = name.find_last_of('.');
  return DString(dot == std::string::npos ? "" : name.substr(dot + 1).c_str());
}

bool TStringNomFitx::es_extension(const char* ext) const {
  // A null ext counts as empty and matches a name whose extension is empty. "*.png" loses two
  // characters and ".png" one, so both are compared as "png".
  std::string wanted = ext ? ext : "";
  if (wanted.compare(0, 2, "*.") == 0) wanted.erase(0, 2);
  if (!wanted.empty() && wanted[0] == '.') wanted.erase(0, 1);
  return Lower(extension().c_str()) == Lower(wanted);
}

bool TStringNomFitx::Path_Absoluto() const {
  const char* s = c_str();
  if (IsSeparator(s[0])) return true;
  return std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

void TStringNomFitx::Anyade_Ext_sinohay(const char* ext) {
  if (!ext || !*ext || extension().Length() > 0) return;
  if (ext[0] != '.') *this << ".";
  *this << ext;
}

void TStringNomFitx::Set_nom_fitx_ext(const char* nameWithExtension) {
  std::string path = Prefix(c_str()) + (nameWithExtension ? nameWithExtension : "");
  DString::operator=(path.c_str());
}

// The text is complete before it is assigned, so folder and file may point into this path's own
// text. Null counts as empty, and an empty folder adds no separator.
void TStringNomFitx::Set_Path_y_Fitx(const char* folder, const char* file) {
  std::string path = folder ? folder : "";
  if (!path.empty() && !IsSeparator(path.back())) path += '\\';
  path += file ? file : "";
  DString::operator=(path.c_str());
}

void TStringNomFitx::Set_Path_Exe() {
  Set_Path_y_Fitx(ProgramFolder().c_str(), NameOf(c_str()).c_str());
}

void TStringNomFitx::cd(const char* folder, bool wholeIsFolder) {
  // Example: "\a\b\x.png" with "..\c" splits into the parts a, b and the name x.png; ".." drops b,
  // c is added, and the result is "\a\c\x.png".
  std::string s = c_str();
  std::string name = wholeIsFolder ? std::string() : NameOf(s);
  std::string folderText = wholeIsFolder ? s : Prefix(s);
  bool absolute = !folderText.empty() && IsSeparator(folderText[0]);
  // A host path ("/...") stays one: its leading separator is kept as written.
  char root = absolute ? folderText[0] : '\\';
  std::vector<std::string> parts = Components(folderText);
  std::string move = folder ? folder : "";
  if (!move.empty() && IsSeparator(move[0])) {
    absolute = true;
    root = move[0];
    parts.clear();
  }
  for (const std::string& part : Components(move)) {
    if (part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
    } else if (!parts.empty()) {
      parts.pop_back();
    } else {
      absolute = false;  // above the top: no folder at all
    }
  }
  std::string result = absolute ? std::string(1, root) : "";
  for (size_t i = 0; i < parts.size(); ++i) result += (i ? "\\" : "") + parts[i];
  if (!wholeIsFolder && !name.empty()) {
    if (!result.empty() && result.back() != '\\') result += '\\';
    result += name;
  } else if (!wholeIsFolder && !result.empty() && result.back() != '\\') {
    // Without the trailing separator the last folder would be read as a name by the next call.
    result += '\\';
  }
  DString::operator=(result.c_str());
}

bool TStringNomFitx::Es_Archivo_Hijo(const char* folder) const {
  return folder && InsideFolder(c_str(), folder, nullptr);
}

bool TStringNomFitx::Resta_Path(const char* root, DString* rest) const {
  std::string below;
  if (!root || !InsideFolder(c_str(), root, &below)) return false;
  if (rest) *rest = below.c_str();
  return true;
}

bool TStringNomFitx::Verifica_Existencia_Carpeta(bool create) const {
  if (Length() == 0) return false;
  std::string host;
  struct stat info;
  // Whatever exists is judged by its type, so a plain file of that name gives false even with
  // create. The host path is needed after a failed lookup too, to make the folder.
  if (platform::StatHostPath(std::string(c_str()), host, info)) return S_ISDIR(info.st_mode);
  if (!create) return false;
  std::error_code ec;
  std::filesystem::create_directories(host, ec);
  return !ec && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void TStringNomFitx::ReducePathMyDocs(bool caseInsensitive) {
  std::string s = c_str();
  std::string docs = DocumentsFolder().c_str();
  std::string rest;
  if (!InsideFolder(s, docs, &rest, caseInsensitive)) return;
  // "\My Documents\maps\a.txt" becomes "~\maps\a.txt", and the documents folder itself becomes
  // "~".
  DString::operator=((rest.empty() ? std::string("~") : "~\\" + rest).c_str());
}

void TStringNomFitx::ExpandePathMyDocs(bool createFolder) {
  std::string s = c_str();
  std::string docs = DocumentsFolder().c_str();
  // Comes before the test for "~", so the folder is made even when the path is left unchanged.
  if (createFolder) TStringNomFitx(docs.c_str()).Verifica_Existencia_Carpeta(true);
  // "~" stands for the documents folder only when alone or before a separator; a name such as
  // "~tmp.txt" stays as it is.
  if (s.empty() || s[0] != '~' || (s.size() > 1 && !IsSeparator(s[1]))) return;
  DString::operator=((docs + s.substr(1)).c_str());
}

DString TStringNomFitx::Obten_Unidad_Typo() const {
  std::string s = c_str();
  if (s.empty() || !IsSeparator(s[0])) return DString();
  std::vector<std::string> parts = Components(s);
  return parts.size() == 1 ? DString(StorageKind(parts[0]).c_str()) : DString();
}

int TStringNomFitx::GetDrives(Vector<DString>& drives) {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a device root that cannot be opened gives an empty range instead of an exception, and
  // the answer is then "\" alone.
  for (const auto& entry : std::filesystem::directory_iterator(platform::DeviceRoot(), ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory(ec) && !StorageKind(name).empty()) names.push_back(name);
  }
  // Directory iteration has no defined order, so sorting keeps the list stable between calls.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  DString root("\\");
  drives.Inserta(&root);
  for (const std::string& name : names) {
    DString drive(("\\" + name).c_str());
    drives.Inserta(&drive);
  }
  // Counts what this call added, with one for the root, not what drives held before.
  return static_cast<int>(names.size()) + 1;
}

bool TStringNomFitx::FileMd5(DString& md5, const char* failMessage, int action, int offset,
                             int length) const {
  // Cleared first, so a file that cannot be opened leaves no older digest behind. When only the
  // digest file fails, md5 still holds the computed value.
  md5 = "";
  TFicheroKDX file;
  DString error;
  if (offset < 0 || !file.Abre(c_str(), KDX_BINARY_READ, error) || !file.Seek(offset)) {
    DebugOutput(failMessage);
    return false;
  }
  engine_md5::Md5 digest;
  std::vector<uint8_t> chunk(64 * 1024);
  // A file of 150000 bytes read from offset 0 goes through the loop in pieces of up to 65536,
  // 65536 and 18928 bytes.
  int remaining = length < 0 ? file.FileSize() - offset : length;
  while (remaining > 0) {
    int got = file.Lee(chunk.data(), std::min<int>(remaining, static_cast<int>(chunk.size())));
    if (got <= 0) break;
    digest.Update(chunk.data(), static_cast<size_t>(got));
    remaining -= got;
  }
  md5 = digest.HexDigest().c_str();
  if (action != 1 && action != 2) return true;
  TStringNomFitx digestFile(*this);
  digestFile.Set_nom_fitx_ext((std::string(nom_fitx_sinext().c_str()) + ".md5").c_str());
  if (action == 1) {
    // Written whole: a digest cut short would fail every later check of a sound file.
    TFicheroKDXMemoryWriter text(KDX_TEXT_WRITE);
    text << md5;
    const std::vector<uint8_t>& bytes = text.Bytes();
    bool written = platform::WriteFileWhole(platform::HostPath(std::string(digestFile.c_str())), bytes.data(),
                                            bytes.size());
    if (!written) DebugOutput(failMessage);
    return written;
  }
  TFicheroKDX companion;
  DString stored;
  bool read = companion.Abre(digestFile.c_str(), KDX_TEXT_READ, error) && companion.Lee_Todo_Str(stored);
  std::string expected = Lower(stored.c_str());
  // Leading white space is skipped; in a text of nothing else the search gives npos and erase
  // empties it. Comparing just 32 characters lets other text, such as a file name, follow the
  // digest.
  expected.erase(0, expected.find_first_not_of(" \t\r\n"));
  bool same = read && expected.size() >= 32 && expected.compare(0, 32, md5.c_str()) == 0;
  if (!same) DebugOutput(failMessage);
  return same;
}

bool TStringNomFitx::operator<(const TStringNomFitx& other) const {
  std::string a = Lower(c_str()), b = Lower(other.c_str());
  std::replace(a.begin(), a.end(), '/', '\\');
  std::replace(b.begin(), b.end(), '/', '\\');
  return a < b;
}

bool TStringNomFitx::operator==(const TStringNomFitx& other) const {
  // Built on operator<, so equality always agrees with the order used for sorting.
  return !(*this < other) && !(other < *this);
}

void TStringNomFitx::SetProgramFolder(const char* folder) {
  std::lock_guard<std::mutex> lock(g_foldersLock);
  g_programFolder = folder ? folder : "";
}

DString TStringNomFitx::ProgramFolder() {
  std::lock_guard<std::mutex> lock(g_foldersLock);
  // A folder that was set wins over the environment variable, which wins over the fixed default.
  // Setting null or "" therefore brings the default back.
  if (!g_programFolder.empty()) return DString(g_programFolder.c_str());
  const char* env = std::getenv("LUMTRA_PROGRAM_FOLDER");
  return DString(env && *env ? env : "\\Storage Card\\Lumtra");
}

void TStringNomFitx::SetDocumentsFolder(const char* folder) {
  std::lock_guard<std::mutex> lock(g_foldersLock);
  // Null leaves the folder empty; unlike the program's folder, it does not fall back to a default.
  g_documentsFolder = folder ? folder : "";
}

DString TStringNomFitx::DocumentsFolder() {
  std::lock_guard<std::mutex> lock(g_foldersLock);
  return DString(g_documentsFolder.c_str());
}

void TStringNomFitx::Set_Path_AppData(const char* folder) {
  std::string value = folder ? folder : "";
  std::lock_guard<std::mutex> lock(g_foldersLock);
  g_appDataFolder = value;
}

DString TStringNomFitx::Path_AppData() {
  {
    // The inner block ends the lock before ProgramFolder takes the same mutex; holding it there
    // would block the thread on itself.
    std::lock_guard<std::mutex> lock(g_foldersLock);
    if (!g_appDataFolder.empty()) return DString(g_appDataFolder.c_str());
  }
  return ProgramFolder();
}
