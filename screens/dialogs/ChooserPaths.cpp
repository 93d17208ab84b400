/*
 * Resolves typed paths by splitting them into parts and rebuilding them below a fixed top, either
 * the device root or the program's host folder. Since ".." only removes parts from the list, it
 * cannot climb past that top. BelowProgramFolder decides which top applies, and the membership
 * tests rest on it too.
 */
#include "screens/dialogs/ChooserPaths.h"

#include <string>
#include <vector>

namespace chooser_paths {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Repeated, leading and trailing separators give no empty parts: "\a//b/" yields a and b.
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (!IsSeparator(c)) {
      part += c;
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The part of path below the program's host folder, or false.
bool BelowProgramFolder(const std::string& path, std::string& rest) {
  std::string folder = HostProgramFolder().c_str();
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
  // The match must end at a separator: with the folder /opt/app, the path /opt/apple is not below
  // it.
  if (path.size() > folder.size() && !IsSeparator(path[folder.size()]) && !IsSeparator(folder.back()))
    return false;
  rest = path.substr(folder.size());
  return true;
}

// Walks the parts of text from those of base; ".." never climbs above the top.
void Walk(std::vector<std::string>& parts, const std::string& text) {
  for (const std::string& part : Parts(text)) {
    if (part == ".") continue;
    if (part != "..")
      parts.push_back(part);
    else if (!parts.empty())
      parts.pop_back();
  }
}

}  // namespace

DString HostProgramFolder() {
  DString folder = TStringNomFitx::ProgramFolder();
  if (folder.Length() == 0 || folder.c_str()[0] == '\\') return DString();
  std::string s = folder.c_str();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return DString(s.c_str());
}

bool InProgramFolder(const DString& path) {
  std::string rest;
  return BelowProgramFolder(path.c_str(), rest);
}

TStringNomFitx Resolve(const DString& base, const DString& text) {
  std::string top = "\\";
  std::vector<std::string> parts;
  std::string typed = text.c_str();
  std::string rest;
  if (BelowProgramFolder(typed, rest)) {
    top = HostProgramFolder().c_str();
    typed = rest;
  } else if (typed.empty() || !IsSeparator(typed[0])) {
    std::string from = base.c_str();
    if (BelowProgramFolder(from, rest)) {
      top = HostProgramFolder().c_str();
      from = rest;
    }
    Walk(parts, from);
  }
  Walk(parts, typed);
  std::string result = top;
  for (const std::string& part : parts) {
    // The root "\" already ends in a separator, so none is added before its first part. The top's
    // first character decides which kind joins the rest.
    if (!IsSeparator(result.back())) result += top[0] == '/' ? '/' : '\\';
    result += part;
  }
  return TStringNomFitx(result.c_str());
}

TStringNomFitx AsFolder(const DString& path) {
  std::string s = path.c_str();
  // An empty path becomes "\", the device root.
  if (s.empty() || !IsSeparator(s.back())) s += (!s.empty() && s[0] == '/') ? '/' : '\\';
  return TStringNomFitx(s.c_str());
}

bool Listable(const DString& path) {
  return (path.Length() > 0 && path.c_str()[0] == '\\') || InProgramFolder(path);
}

}  // namespace chooser_paths
