// The engine's settings, one object per setting, owned by the configuration (see
// Configuracion.h, which holds the table of every setting). A setting is loaded from the
// configuration's stored texts on first use (ReadVal2 while `loaded` is clear; reading the
// value loads it too) and written through its assignment, which marks the configuration
// modified; Flush writes the whole configuration out.
//
// The routing variants hold one value per routing mode (0 to 3), read for the mode in
// force or for a given one; the routing mode itself (TintConfigRtngMode) is held per
// routing profile, so choosing a profile chooses its mode.
#pragma once

#include <cstdint>
#include <string>

#include "base/DString.h"

class TConfiguracion;

class TvarConfig {
 public:
  TvarConfig(TConfiguracion* owner, const char* name);
  virtual ~TvarConfig();
  TvarConfig(const TvarConfig&) = delete;
  TvarConfig& operator=(const TvarConfig&) = delete;

  const char* Name() const { return name_; }
  // Loads the value from the stored text, or the default when there is none or it cannot
  // be read. True when a stored value was taken.
  bool ReadVal2();
  // Back to the default value (loaded, the configuration marked modified).
  void Reset();

  // The text form of the settings file: one text per slot, slot 0 for plain settings.
  virtual int Slots() const { return 1; }
  virtual std::string SlotText(int slot) const = 0;
  // False (value unchanged) for a text that is no valid value.
  virtual bool ParseSlot(int slot, const std::string& text) = 0;

  bool loaded = false;

 protected:
  virtual void SetDefault() = 0;
  // Loads on first use; const readers call it.
  void EnsureLoaded() const;
  void MarkModified();
  // The routing profile and routing mode in force, as slots (0 for a setting without a
  // configuration or a value out of range).
  int CurrentRoutingProfile() const;
  int CurrentRoutingMode() const;

 private:
  TConfiguracion* owner_;
  const char* name_;
};

class TboolConfig : public TvarConfig {
 public:
  TboolConfig(TConfiguracion* owner, const char* name, bool defaultValue);
  bool GetValor() const;
  operator bool() const { return GetValor(); }  // NOLINT: a setting reads as its value
  TboolConfig& operator=(bool value);
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override { value_ = default_; }

 private:
  bool default_;
  mutable bool value_;
};

class TintConfig : public TvarConfig {
 public:
  TintConfig(TConfiguracion* owner, const char* name, int32_t defaultValue);
  int32_t GetValor() const;
  operator int32_t() const { return GetValor(); }  // NOLINT
  TintConfig& operator=(int32_t value);
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override { value_ = default_; }

 private:
  int32_t default_;
  mutable int32_t value_;
};

class TfloatConfig : public TvarConfig {
 public:
  TfloatConfig(TConfiguracion* owner, const char* name, float defaultValue);
  float GetValor() const;
  operator float() const { return GetValor(); }  // NOLINT
  TfloatConfig& operator=(float value);
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override { value_ = default_; }

 private:
  float default_;
  mutable float value_;
};

class TstringConfig : public TvarConfig {
 public:
  TstringConfig(TConfiguracion* owner, const char* name, const char* defaultValue);
  const DString& GetValor() const;
  TstringConfig& operator=(const char* value);
  TstringConfig& operator=(const DString& value);
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override { value_ = default_.c_str(); }

 private:
  std::string default_;
  mutable DString value_;
};

// The number of routing modes (and of routing profiles) the routing variants hold.
constexpr int kRoutingSlots = 4;

class TintConfigRtng : public TvarConfig {
 public:
  TintConfigRtng(TConfiguracion* owner, const char* name, const int32_t (&defaults)[kRoutingSlots]);
  // For the routing mode in force, or for the given mode (an unknown mode reads mode 0).
  int32_t GetValor() const;
  int32_t GetValor(int mode) const;
  void SetValor(int mode, int32_t value);
  TintConfigRtng& operator=(int32_t value);  // the mode in force
  int Slots() const override { return kRoutingSlots; }
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override;

 private:
  int32_t defaults_[kRoutingSlots];
  mutable int32_t values_[kRoutingSlots];
};

// The routing mode, one per routing profile: GetValor reads the profile in force.
class TintConfigRtngMode : public TvarConfig {
 public:
  TintConfigRtngMode(TConfiguracion* owner, const char* name, const int32_t (&defaults)[kRoutingSlots]);
  int32_t GetValor() const;
  int32_t GetValor(int profile) const;
  void SetValor(int profile, int32_t value);
  TintConfigRtngMode& operator=(int32_t value);  // the profile in force
  int Slots() const override { return kRoutingSlots; }
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override;

 private:
  int32_t defaults_[kRoutingSlots];
  mutable int32_t values_[kRoutingSlots];
};

class TstringConfigRtng : public TvarConfig {
 public:
  TstringConfigRtng(TConfiguracion* owner, const char* name, const char* const (&defaults)[kRoutingSlots]);
  // The text of the given routing mode into `text`.
  void GetValor(DString& text, int mode) const;
  // The text of the routing mode in force.
  DString GetValor() const;
  void SetValor(int mode, const char* text);
  TstringConfigRtng& operator=(const char* text);  // the mode in force
  int Slots() const override { return kRoutingSlots; }
  std::string SlotText(int slot) const override;
  bool ParseSlot(int slot, const std::string& text) override;

 protected:
  void SetDefault() override;

 private:
  std::string defaults_[kRoutingSlots];
  mutable std::string values_[kRoutingSlots];
};
