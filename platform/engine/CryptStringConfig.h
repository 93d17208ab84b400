// A text setting kept only sealed: every write seals the plain text with a fresh random
// nonce (XSalsa20-Poly1305) under a 32-byte key held in a key file of its own on the
// device's internal storage, never on the card beside the settings file, which holds only
// base64 of nonce and ciphertext. The plain text lives in memory only. A stored value
// that does not open (its key missing, unreadable or another one) reads as empty, is
// dropped from the settings and counts as lost until a new value is stored.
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

  // True when the stored value could not be opened and was dropped.
  bool Lost() const;

  // The key file, a device path (tests and the secrets check read it).
  static const char* KeyFile();
  // Where earlier versions kept the key, on the card; a key found there moves inside.
  static const char* CardKeyFile();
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
  bool lost_ = false;
};
