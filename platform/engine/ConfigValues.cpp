/*
 * Gives settings of several value types one life cycle: built with the default, loaded from the
 * owner's stored texts at the first read, then kept in memory. Assignment changes the value in
 * memory and marks the owner modified; the text form is made when SlotText is asked for. The base
 * class runs the loading and calls the derived SetDefault and ParseSlot. Routing variants hold
 * four values and pick one by the owner's current mode or profile, which are settings themselves.
 */
#include "platform/engine/ConfigValues.h"

#include "platform/engine/Configuracion.h"
#include "platform/engine/SettingsText.h"

namespace {

// Keeps array access in bounds: 4 or -1 becomes slot 0, so an unknown mode also writes slot 0.
int SlotIndex(int slot) {
  return slot >= 0 && slot < kRoutingSlots ? slot : 0;
}

}  // namespace

TvarConfig::TvarConfig(TConfiguracion* owner, const char* name) : owner_(owner), name_(name) {
  // The derived part is not built yet, so Register may keep the pointer but must not call the
  // setting's virtual methods.
  if (owner_ != nullptr) owner_->Register(this);
}

TvarConfig::~TvarConfig() = default;

// Defaults go in first, so a slot without stored text keeps its default: with valid text for slot
// 2 alone, slots 0, 1 and 3 hold defaults and the result is true. Values enter through ParseSlot
// and not by assignment, so loading does not mark the configuration modified.
bool TvarConfig::ReadVal2() {
  SetDefault();
  loaded = true;
  bool taken = false;
  for (int slot = 0; owner_ != nullptr && slot < Slots(); slot++) {
    const std::string* text = owner_->StoredText(settings_text::Key(name_, slot, Slots()));
    if (text != nullptr && ParseSlot(slot, *text)) taken = true;
  }
  return taken;
}

void TvarConfig::Reset() {
  SetDefault();
  // Without this the next read would load the stored text over the defaults.
  loaded = true;
  MarkModified();
}

void TvarConfig::EnsureLoaded() const {
  // ReadVal2 changes `loaded`, so const is cast away; a setting must not itself be defined const.
  if (!loaded) const_cast<TvarConfig*>(this)->ReadVal2();
}

void TvarConfig::MarkModified() {
  if (owner_ != nullptr) owner_->modified = true;
}

int TvarConfig::CurrentRoutingProfile() const {
  return owner_ != nullptr ? SlotIndex(owner_->CurrentRoutingProfile()) : 0;
}

// The owner answers from its routing mode setting, which first looks up the profile: with profile
// 2 whose mode is 3, a routing setting uses slot 3.
int TvarConfig::CurrentRoutingMode() const {
  return owner_ != nullptr ? SlotIndex(owner_->CurrentRoutingMode()) : 0;
}

TboolConfig::TboolConfig(TConfiguracion* owner, const char* name, bool defaultValue)
    : TvarConfig(owner, name), default_(defaultValue), value_(defaultValue) {}

bool TboolConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}

TboolConfig& TboolConfig::operator=(bool value) {
  value_ = value;
  // The whole value is replaced, so no load is needed first; the flag stops the next read from
  // putting the stored value back.
  loaded = true;
  MarkModified();
  return *this;
}

// Goes through GetValor, so saving a setting that was not read yet writes its stored value and not
// the default.
std::string TboolConfig::SlotText(int) const {
  return GetValor() ? "1" : "0";
}

bool TboolConfig::ParseSlot(int, const std::string& text) {
  return settings_text::ReadBool(text, value_);
}

TintConfig::TintConfig(TConfiguracion* owner, const char* name, int32_t defaultValue)
    : TvarConfig(owner, name), default_(defaultValue), value_(defaultValue) {}

int32_t TintConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}

TintConfig& TintConfig::operator=(int32_t value) {
  value_ = value;
  loaded = true;
  MarkModified();
  return *this;
}

std::string TintConfig::SlotText(int) const {
  return std::to_string(GetValor());
}

bool TintConfig::ParseSlot(int, const std::string& text) {
  return settings_text::ReadInt(text, value_);
}

TfloatConfig::TfloatConfig(TConfiguracion* owner, const char* name, float defaultValue)
    : TvarConfig(owner, name), default_(defaultValue), value_(defaultValue) {}

float TfloatConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}

TfloatConfig& TfloatConfig::operator=(float value) {
  value_ = value;
  loaded = true;
  MarkModified();
  return *this;
}

std::string TfloatConfig::SlotText(int) const {
  return settings_text::WriteFloat(GetValor());
}

bool TfloatConfig::ParseSlot(int, const std::string& text) {
  return settings_text::ReadFloat(text, value_);
}

TstringConfig::TstringConfig(TConfiguracion* owner, const char* name, const char* defaultValue)
    : TvarConfig(owner, name), default_(defaultValue), value_(defaultValue) {}

// The reference is to the live value: a later assignment or reload shows through it, so copy the
// text to keep it.
const DString& TstringConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}

TstringConfig& TstringConfig::operator=(const char* value) {
  DString copy(value);  // value may be this setting's own text
  value_ = copy;
  loaded = true;
  MarkModified();
  return *this;
}

TstringConfig& TstringConfig::operator=(const DString& value) {
  return *this = value.c_str();
}

std::string TstringConfig::SlotText(int) const {
  return GetValor().c_str();
}

bool TstringConfig::ParseSlot(int, const std::string& text) {
  value_ = text.c_str();
  return true;
}

TintConfigRtng::TintConfigRtng(TConfiguracion* owner, const char* name,
                               const int32_t (&defaults)[kRoutingSlots])
    : TvarConfig(owner, name) {
  for (int i = 0; i < kRoutingSlots; i++) defaults_[i] = values_[i] = defaults[i];
}

int32_t TintConfigRtng::GetValor() const {
  return GetValor(CurrentRoutingMode());
}

int32_t TintConfigRtng::GetValor(int mode) const {
  EnsureLoaded();
  return values_[SlotIndex(mode)];
}

void TintConfigRtng::SetValor(int mode, int32_t value) {
  // Loading must come before the write, or the first read afterwards would load all four slots
  // over the new value.
  EnsureLoaded();
  values_[SlotIndex(mode)] = value;
  MarkModified();
}

TintConfigRtng& TintConfigRtng::operator=(int32_t value) {
  SetValor(CurrentRoutingMode(), value);
  return *this;
}

std::string TintConfigRtng::SlotText(int slot) const {
  return std::to_string(GetValor(slot));
}

bool TintConfigRtng::ParseSlot(int slot, const std::string& text) {
  return settings_text::ReadInt(text, values_[SlotIndex(slot)]);
}

void TintConfigRtng::SetDefault() {
  for (int i = 0; i < kRoutingSlots; i++) values_[i] = defaults_[i];
}

TintConfigRtngMode::TintConfigRtngMode(TConfiguracion* owner, const char* name,
                                       const int32_t (&defaults)[kRoutingSlots])
    : TvarConfig(owner, name) {
  for (int i = 0; i < kRoutingSlots; i++) defaults_[i] = values_[i] = defaults[i];
}

// Picks by profile; asking for the current routing mode here would lead back to this method
// without end.
int32_t TintConfigRtngMode::GetValor() const {
  return GetValor(CurrentRoutingProfile());
}

int32_t TintConfigRtngMode::GetValor(int profile) const {
  EnsureLoaded();
  return values_[SlotIndex(profile)];
}

void TintConfigRtngMode::SetValor(int profile, int32_t value) {
  EnsureLoaded();
  values_[SlotIndex(profile)] = value;
  MarkModified();
}

TintConfigRtngMode& TintConfigRtngMode::operator=(int32_t value) {
  SetValor(CurrentRoutingProfile(), value);
  return *this;
}

std::string TintConfigRtngMode::SlotText(int slot) const {
  return std::to_string(GetValor(slot));
}

bool TintConfigRtngMode::ParseSlot(int slot, const std::string& text) {
  return settings_text::ReadInt(text, values_[SlotIndex(slot)]);
}

void TintConfigRtngMode::SetDefault() {
  for (int i = 0; i < kRoutingSlots; i++) values_[i] = defaults_[i];
}

TstringConfigRtng::TstringConfigRtng(TConfiguracion* owner, const char* name,
                                     const char* const (&defaults)[kRoutingSlots])
    : TvarConfig(owner, name) {
  // No default may be null, since std::string cannot be assigned from a null pointer.
  for (int i = 0; i < kRoutingSlots; i++) defaults_[i] = values_[i] = defaults[i];
}

void TstringConfigRtng::GetValor(DString& text, int mode) const {
  EnsureLoaded();
  text = values_[SlotIndex(mode)].c_str();
}

DString TstringConfigRtng::GetValor() const {
  DString text;
  GetValor(text, CurrentRoutingMode());
  return text;
}

void TstringConfigRtng::SetValor(int mode, const char* text) {
  EnsureLoaded();
  values_[SlotIndex(mode)] = text != nullptr ? text : "";
  MarkModified();
}

TstringConfigRtng& TstringConfigRtng::operator=(const char* text) {
  SetValor(CurrentRoutingMode(), text);
  return *this;
}

std::string TstringConfigRtng::SlotText(int slot) const {
  EnsureLoaded();
  return values_[SlotIndex(slot)];
}

bool TstringConfigRtng::ParseSlot(int slot, const std::string& text) {
  values_[SlotIndex(slot)] = text;
  return true;
}

void TstringConfigRtng::SetDefault() {
  for (int i = 0; i < kRoutingSlots; i++) values_[i] = defaults_[i];
}

// Reads through GetValor, so copying from a setting not used yet loads it first.
DString& DString::operator=(const TstringConfig& setting) {
  return *this = setting.GetValor();
}
