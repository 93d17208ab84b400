/*
 * Carries out three viewer commands that need an answer from the program. Rename registers a
 * request with a handler, then calls the text callback, and the handler changes the element once
 * the answer comes. Upload only asks for the login, passing along the number of the command that
 * brings the reply. Answer is that command: it takes password and file from the text, checks them
 * against the account file, copies the file and reports the outcome.
 * RegisterTextEntryViewerCommands must run before the commands can be found.
 */
#include "platform/engine/TextEntryCommands.h"

#include <sodium.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/WholeFile.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace online_service {
namespace {

// The static is built on first use, and the returned reference lets SetAccountFileForTesting write
// the same string that AccountFile reads.
std::string& AccountFileOverride() {
  static std::string path;
  return path;
}

std::string AccountFile() {
  if (!AccountFileOverride().empty()) return AccountFileOverride();
  return engine_folders::InstalledDataFile(kAccountFileName).c_str();
}

}  // namespace

bool ParseAccount(const std::string& text, Account& account) {
  // Reset first, so nothing of an earlier account survives a failed parse.
  account = Account();
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind from position 0 tests the start of the line only. The rest is kept as written, spaces
    // included; a repeated key replaces the earlier value and other lines are ignored.
    if (line.rfind("login=", 0) == 0) account.login = line.substr(6);
    if (line.rfind("hash=", 0) == 0) account.hash = line.substr(5);
  }
  return !account.login.empty() && !account.hash.empty();
}

// The costs a hash names, read before verifying it: a damaged file could otherwise ask for
// gigabytes of memory.
bool AffordableCost(const std::string& hash) {
  // Reads the decimal number after key: -1 when the key is missing, 0 when no digit follows.
  // Stopping once v reaches 2^40 keeps a long row of digits from overflowing.
  auto value = [&](const char* key) -> long long {
    size_t at = hash.find(key);
    if (at == std::string::npos) return -1;
    at += std::strlen(key);
    long long v = 0;
    for (; at < hash.size() && hash[at] >= '0' && hash[at] <= '9' && v < (1LL << 40); at++)
      v = v * 10 + (hash[at] - '0');
    return v;
  };
  // For a hash with "$m=65536,t=2" this gives 65536 KiB and 2 passes, which is accepted;
  // "$m=1048576" asks for 1 GiB and is refused, the limit being 262144 KiB.
  const long long memoryKiB = value("$m="), passes = value(",t=");
  return memoryKiB >= 0 && memoryKiB <= 256 * 1024 && passes >= 0 && passes <= 16;
}

bool Matches(const Account& account, const std::string& login, const std::string& password) {
  // sodium_init gives 1 when the library is already set up, so only a negative value is a failure.
  // The login is compared exactly, before the costly hash is worked out.
  if (sodium_init() < 0 || account.login.empty() || login != account.login) return false;
  if (!AffordableCost(account.hash)) return false;
  // The hash must end inside its buffer for libsodium to read it.
  std::string hash = account.hash;
  // A hash that fills the buffer would leave no room for its terminator; shorter ones are padded
  // with zeros to the full size.
  if (hash.size() >= crypto_pwhash_STRBYTES) return false;
  hash.resize(crypto_pwhash_STRBYTES, '\0');
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void SetAccountFileForTesting(const std::string& hostPath) {
  AccountFileOverride() = hostPath;
}

}  // namespace online_service

namespace {

using online_service::kServiceFolder;

TMundoDemo& MundoOf(TVisor_OrvanePocket& viewer) {
  return viewer.engine->Mundo();
}

DString Translated(TOrvaneEngineInterface& engine, const char* key) {
  DString text(key);
  engine.Sustituye_Id_Idioma(text);
  return text;
}

// Compares pointers only: the element may have been deleted while the page was open.
bool InTree(const TElementoGPS* node, const TElementoGPS* element) {
  if (node == nullptr) return false;
  if (node == element) return true;
  for (int i = 0; i < node->NumChildren(); i++)
    if (InTree(node->Child(i), element)) return true;
  return false;
}

// The text request's answer renames the element asked about; a cancelled answer, or one
// for a request of somebody else, changes nothing.
bool Rename(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  // An element named by the call goes before the selected one.
  TElementoGPS* element = call.element != nullptr ? call.element : viewer.datos.selectedElement;
  TOrvaneEngineInterface& engine = *viewer.engine;
  auto& callback = engine.callbacks.inputText;
  if (element == nullptr || callback.function == nullptr) return false;
  // The handler runs after this function may have returned, so it keeps pointers. The viewer must
  // still exist then; the element is checked through InTree before it is touched.
  TVisor_OrvanePocket* owner = &viewer;
  // Registered before the callback is called, so that an answer given during that call finds its
  // request.
  engine.OpenRequests().Add("InputText", [owner, element](const TEngineEndAnswer& answer) {
    if (!answer.ok || answer.text.Length() == 0 || !InTree(owner->datos.raiz, element)) return;
    element->name = answer.text;
    TDatos_Orvane::MarcaModificado(element);
    MundoOf(*owner).AvisaDatosModificados();
    MundoOf(*owner).AvisaRepintado(false);
  });
  engine_record::Add(engine_test::CallKind::Callback, "InputText",
                     std::string("rename ") + element->name.c_str());
  callback.function(callback.user, Translated(engine, "{K4309}"), DString(), element->name, 0, false);
  return true;
}

// A device path, "\My Documents\TrackLog.gpx" with the default documents folder.
std::string TrackFile() {
  TStringNomFitx path(TStringNomFitx::DocumentsFolder());
  path << "\\TrackLog.gpx";
  return path.c_str();
}

// Asks the program for the credentials; the login page answers with command 4303.
bool Upload(TVisor_OrvanePocket& viewer, const TViewerCommandCall&) {
  TOrvaneEngineInterface& engine = *viewer.engine;
  auto& callback = engine.callbacks.ejecutaComanda;
  if (callback.function == nullptr) return false;
  viewer.datos.Guarda_Elementos_autoguardar();
  // "!@" closes the values that may hold spaces, as the track's path does; Answer looks for the
  // same mark after "/fitx=".
  std::string parameters = std::string("/service=") + online_service::kServiceName +
                           " /command=" + std::to_string(cmdServiceAnswer) + " /fitx=" + TrackFile() +
                           "!@ /msg={K4306}!@";
  callback.function(callback.user, cmdLoginPassword, parameters.c_str());
  return true;
}

// Without a message callback no request is added, since nobody would answer it.
void Tell(TOrvaneEngineInterface& engine, const char* key) {
  auto& callback = engine.callbacks.messageBox;
  if (callback.function == nullptr) return;
  // Information that does not wait: the command returns while the box shows.
  engine.OpenRequests().Add("MessageBox");
  callback.function(callback.user, Translated(engine, key), DString(), MessageBoxDoNotWait, 0, nullptr);
}

// The file's name comes with the command's text: only a file of the device goes to the
// service, not one of the host, nor a folder (whose reading throws).
bool CopyToService(const std::string& devicePath) {
  if (!platform::IsDevicePath(devicePath)) return false;
  const std::string source = platform::HostPath(devicePath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) return false;
  std::string bytes;
  if (!whole_file::Read(source, bytes)) return false;
  std::string folder = platform::HostPath(std::string(kServiceFolder));
  // An error here is not looked at; the answer rests on the write below.
  std::filesystem::create_directories(folder, ec);
  // Only the last component is used, so the copy lands directly in the service's folder, and files
  // of the same name share one target.
  std::string name = std::filesystem::path(source).filename().string();
  return platform::WriteFileWhole((std::filesystem::path(folder) / name).string(), bytes);
}

// "/pwd=" + password + " /fitx=" + file + "!@", checked against the stored login.
bool Answer(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  TOrvaneEngineInterface& engine = *viewer.engine;
  DString text(call.text != nullptr ? call.text : "");
  // "/pwd=abc /fitx=\My Documents\TrackLog.gpx!@" gives the password "abc" and the path up to the
  // mark.
  DString password = text.GetParam("/pwd=", " /fitx=");
  DString file = text.GetParam("/fitx=", "!@");
  std::string accountText;
  whole_file::Read(online_service::AccountFile(), accountText);  // none: no login matches
  online_service::Account account;
  // The login comes from the engine's configuration, not from the command's text. An account that
  // does not parse ends the check before any hashing.
  bool match =
      online_service::ParseAccount(accountText, account) &&
      online_service::Matches(account, engine.config.serviceLogin.GetValor().c_str(), password.c_str());
  // Comes after Matches, the last use of password. The length test keeps &password[0] away from an
  // empty text.
  if (password.Length() > 0) sodium_memzero(&password[0], static_cast<size_t>(password.Length()));
  bool copied = match && file.Length() > 0 && CopyToService(file.c_str());
  // A wrong login, a missing file name and a failed copy all show the same message.
  Tell(engine, copied ? "{K4307}" : "{K4308}");
  return copied;
}

TViewerCommandEntry Entry(TViewerCommandEntry::Action action) {
  TViewerCommandEntry entry;
  entry.action = std::move(action);
  entry.closesMenu = true;
  return entry;
}

}  // namespace

void RegisterTextEntryViewerCommands() {
  TViewerCommandEntry rename = Entry(Rename);
  // The state callback is given no call, so it can go by the selection alone.
  rename.state = [](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
    state.enabled = viewer.datos.selectedElement != nullptr;
  };
  RegisterViewerCommand(cmdRename, std::move(rename));
  RegisterViewerCommand(cmdUploadTrack, Entry(Upload));
  RegisterViewerCommand(cmdServiceAnswer, Entry(Answer));
}
