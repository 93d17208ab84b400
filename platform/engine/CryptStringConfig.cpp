/*
 * Keeps a secret text in two forms that must agree: the plain text for callers and the sealed text
 * for the settings file. Assignment goes from plain to sealed through Seal, and ParseSlot goes the
 * other way through Open; SlotText hands out the sealed form only. Both directions take the key
 * from the key file for each call and wipe their copy after use. Only sealing may create a key;
 * opening works with one that exists or fails.
 */
#include "platform/engine/CryptStringConfig.h"

#include <sodium.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/WholeFile.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace {

// The card goes from hand to hand with the settings file on it: the key stays behind.
constexpr const char kKeyFile[] = "\\Windows\\Lumtra\\credentials.key";
constexpr const char kCardKeyFile[] = "\\Storage Card\\Lumtra\\credentials.key";
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

// The static runs sodium_init once, at first use. It returns 0 the first time and 1 when the
// library was already initialised, so only a negative result is a failure.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The key as a key file holds it; false when missing or of the wrong size.
bool ReadKeyFile(const char* deviceFile, unsigned char (&key)[crypto_secretbox_KEYBYTES]) {
  std::string bytes;
  bool tooLarge;
  bool ok = whole_file::Read(platform::HostPath(std::string(deviceFile)), bytes, sizeof key, tooLarge) &&
            bytes.size() == sizeof key;
  // The caller's key is written only when the file held exactly the key's length; on failure it
  // keeps what it had.
  if (ok) std::copy(bytes.begin(), bytes.end(), key);
  // The file's bytes are wiped whether or not they made a usable key.
  sodium_memzero(&bytes[0], bytes.size());
  return ok;
}

bool WriteKey(const unsigned char (&key)[crypto_secretbox_KEYBYTES]) {
  std::string bytes(reinterpret_cast<const char*>(key), sizeof key);
  const std::string file = platform::HostPath(std::string(kKeyFile));
  std::error_code ec;
  // An error here is not looked at: without the folder the write below fails, and that result is
  // returned.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  bool written = platform::WriteFilePrivateWhole(file, bytes);
  sodium_memzero(&bytes[0], bytes.size());
  return written;
}

// A key an earlier version left on the card moves inside, and the card's copy goes.
bool MoveCardKeyInside(unsigned char (&key)[crypto_secretbox_KEYBYTES]) {
  if (!ReadKeyFile(kCardKeyFile, key)) return false;
  if (!WriteKey(key)) return true;  // still usable; moved at the next try
  // The card's copy goes only after the inside copy is written, so a failed write never leaves the
  // device without a key.
  std::error_code ec;
  std::filesystem::remove(platform::HostPath(std::string(kCardKeyFile)), ec);
  return true;
}

// The inside key wins; the card is looked at only when there is none of the right size inside.
bool ReadKey(unsigned char (&key)[crypto_secretbox_KEYBYTES]) {
  return ReadKeyFile(kKeyFile, key) || MoveCardKeyInside(key);
}

// A new key counts only once it is written: a text sealed under a key that was not stored could
// never be opened again. A key file of the wrong size counts as missing and is replaced.
bool ReadOrMakeKey(unsigned char (&key)[crypto_secretbox_KEYBYTES]) {
  if (ReadKey(key)) return true;
  randombytes_buf(key, sizeof key);
  return WriteKey(key);
}

}  // namespace

TCryptStringConfig::TCryptStringConfig(TConfiguracion* owner, const char* name) : TvarConfig(owner, name) {}

TCryptStringConfig::~TCryptStringConfig() {
  Wipe();
}

void TCryptStringConfig::Wipe() const {
  // The characters are overwritten before the assignment, which alone need not clear the old
  // memory.
  if (plain_.Length() > 0) sodium_memzero(&plain_[0], static_cast<size_t>(plain_.Length()));
  plain_ = "";
}

const char* TCryptStringConfig::KeyFile() {
  return kKeyFile;
}

const char* TCryptStringConfig::CardKeyFile() {
  return kCardKeyFile;
}

// ParseSlot sets lost_ when it reads the stored text, so the value has to be loaded before the
// flag means anything.
bool TCryptStringConfig::Lost() const {
  EnsureLoaded();
  return lost_;
}

void TCryptStringConfig::SetDefault() {
  Wipe();
  sealed_.clear();
  lost_ = false;
}

const DString& TCryptStringConfig::GetValor() const {
  EnsureLoaded();
  return plain_;
}

TCryptStringConfig& TCryptStringConfig::operator=(const char* value) {
  std::string plain(value != nullptr ? value : "");  // value may be this setting's own text
  Wipe();
  // Seal gives "" both for an empty text and when it fails; in either case no value remains,
  // neither sealed nor plain.
  sealed_ = Seal(plain);
  lost_ = false;
  // A text that cannot be sealed is not kept either, so memory and file agree.
  if (!sealed_.empty()) plain_ = plain.c_str();
  if (!plain.empty()) sodium_memzero(&plain[0], plain.size());
  loaded = true;
  MarkModified();
  return *this;
}

TCryptStringConfig& TCryptStringConfig::operator=(const DString& value) {
  return *this = value.c_str();
}

// There is one value and no routing variants, so the slot is ignored here and in ParseSlot.
std::string TCryptStringConfig::SlotText(int) const {
  EnsureLoaded();
  return sealed_;
}

// A value that does not open is dropped, never kept for a key made later.
bool TCryptStringConfig::ParseSlot(int, const std::string& text) {
  Wipe();
  sealed_.clear();
  lost_ = false;
  // An empty text means that no value is stored, which is not the same as a lost one.
  if (text.empty()) return true;
  std::string plain;
  if (Open(text, plain)) {
    // The text is kept as read, not sealed anew, so loading a good value does not change the
    // settings.
    sealed_ = text;
    plain_ = plain.c_str();
    sodium_memzero(&plain[0], plain.size());
  } else {
    lost_ = true;
    // Marked as modified because sealed_ is now empty and differs from the text that was read. The
    // result is still true: the text was dealt with.
    MarkModified();
  }
  return true;
}

std::string TCryptStringConfig::Seal(const std::string& plain) {
  if (plain.empty() || !SodiumReady()) return std::string();
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!ReadOrMakeKey(key)) return std::string();
  // The box holds nonce (24 bytes), authentication tag (16) and ciphertext, which is as long as
  // the plain text: 8 characters make 48 bytes.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  unsigned char* nonce = box.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key);
  sodium_memzero(key, sizeof key);
  std::string text(sodium_base64_ENCODED_LEN(box.size(), kBase64), '\0');
  sodium_bin2base64(&text[0], text.size(), box.data(), box.size(), kBase64);
  // The encoded length counts a closing zero byte, which must not stay in the string: 48 bytes
  // give a buffer of 65 and a text of 64.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return text;
}

bool TCryptStringConfig::Open(const std::string& sealed, std::string& plain) {
  plain.clear();
  if (sealed.empty() || !SodiumReady()) return false;
  // Base64 decodes to fewer bytes than it has characters, so the sealed length is room enough.
  std::vector<unsigned char> box(sealed.size());
  size_t size = 0;
  if (sodium_base642bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, &size, nullptr,
                        kBase64) != 0)
    return false;
  // Without this check a short text would make the sizes below wrap round, as they are unsigned.
  if (size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
  unsigned char key[crypto_secretbox_KEYBYTES];
  // ReadKey and not ReadOrMakeKey: a fresh key could not open anything sealed before.
  if (!ReadKey(key)) return false;
  const unsigned char* nonce = box.data();
  const size_t cipherSize = size - crypto_secretbox_NONCEBYTES;
  // One spare byte keeps the buffer from being empty when the message is. For a box of 48 bytes,
  // cipherSize is 24 and the buffer 9, of which 8 are text.
  std::vector<unsigned char> message(cipherSize - crypto_secretbox_MACBYTES + 1);
  // The tag is checked first: another key or an altered text makes this fail and yields no text.
  bool opened = crypto_secretbox_open_easy(message.data(), nonce + crypto_secretbox_NONCEBYTES, cipherSize,
                                           nonce, key) == 0;
  sodium_memzero(key, sizeof key);
  if (opened) plain.assign(reinterpret_cast<const char*>(message.data()), message.size() - 1);
  sodium_memzero(message.data(), message.size());
  return opened;
}

DString& DString::operator=(TCryptStringConfig& setting) {
  return *this = setting.GetValor();
}
