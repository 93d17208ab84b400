// A text setting kept only sealed: every write seals the plain text with a fresh random
// nonce (XSalsa20-Poly1305) under a 32-byte key held in a key file of its own beside the
// settings file, and the settings file holds only base64 of nonce and ciphertext. The
// plain text lives in memory only. A missing key file, a key of another device or a
// sealed text that does not open reads as empty.
#pragma once

#include <string>

#include "base/DString.h"
#include "platform/engine/ConfigValues.h"

class TCryptStringConfig : public TvarConfig {
 public:
  TCryptStringConfig(TConfiguracion* owner, const char* name);
  ~TCryptStringConfig() override;

  // The plain text; DString's assignment from the setting reads it too.
  const DString& GetValor() const;
  TCryptStringConfig& operator=(const char* value);
  TCryptStringConfig& operator=(const DString& value);

  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

  // The key file, a device path (tests and the secrets check read it).
  static const char* KeyFile();
  // The sealed form of a text under the key file's key, made when missing; "" for an
  // empty text or when no key can be made.
  static std::string Seal(const std::string& plain);
  // The plain text of a sealed form; false when it does not open.
  static bool Open(const std::string& sealed, std::string& plain);

 protected:
  void SetDefault() override;

 private:
  void Wipe() const;

  mutable DString plain_;
  mutable std::string sealed_;
};
