// The stand-in's commands that ask the program for texts: renaming the selected element
// through the text request, and a simulated online storage service ("Dropbox", no
// network) that asks for its credentials through the login page and, when they match
// its account, copies the recorded track into its folder below the device root.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/ComandasOrvane.h"

class TOrvaneEngineInterface;

// cmdRename renames the selected element; cmdUploadTrack uploads the recorded track to the
// service, whose login page answers with cmdServiceAnswer.

namespace online_service {

constexpr const char kServiceName[] = "Dropbox";
// Where the service keeps what it received, below the device root.
constexpr const char kServiceFolder[] = "\\Storage Card\\Lumtra\\Dropbox";
// The account, a file of the stand-in's data: "login=" and "hash=" lines, the hash in
// libsodium's password-hash string form.
constexpr const char kAccountFileName[] = "serviceAccount.txt";

struct Account {
  std::string login;
  std::string hash;
};
// The account of a file's text; false when either line is missing.
bool ParseAccount(const std::string& text, Account& account);
// Whether the login and password open the account.
bool Matches(const Account& account, const std::string& login, const std::string& password);
// Test seam: the account file's host path instead of the installed one; "" restores it.
void SetAccountFileForTesting(const std::string& hostPath);

}  // namespace online_service

void RegisterTextEntryViewerCommands();
