#include "platform/engine/ConfigValues.h"

#include "platform/engine/Configuracion.h"

TvarConfig::TvarConfig(TConfiguracion* owner, const char* name) : owner_(owner), name_(name) {
  if (owner_ != nullptr) owner_->Register(this);
}
TvarConfig::~TvarConfig() = default;
bool TvarConfig::ReadVal2() {
  SetDefault();
  loaded = true;
  return false;
}
void TvarConfig::Reset() {
  SetDefault();
  loaded = true;
}
void TvarConfig::EnsureLoaded() const {
  if (!loaded) const_cast<TvarConfig*>(this)->ReadVal2();
}
void TvarConfig::MarkModified() {}

TboolConfig::TboolConfig(TConfiguracion* owner, const char* name, bool value)
    : TvarConfig(owner, name), default_(value), value_(value) {}
bool TboolConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}
TboolConfig& TboolConfig::operator=(bool value) {
  value_ = value;
  loaded = true;
  return *this;
}
std::string TboolConfig::SlotText(int) const {
  return value_ ? "1" : "0";
}
bool TboolConfig::ParseSlot(int, const std::string&) {
  return false;
}

TintConfig::TintConfig(TConfiguracion* owner, const char* name, int32_t value)
    : TvarConfig(owner, name), default_(value), value_(value) {}
int32_t TintConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}
TintConfig& TintConfig::operator=(int32_t value) {
  value_ = value;
  loaded = true;
  return *this;
}
std::string TintConfig::SlotText(int) const {
  return std::to_string(value_);
}
bool TintConfig::ParseSlot(int, const std::string&) {
  return false;
}

TfloatConfig::TfloatConfig(TConfiguracion* owner, const char* name, float value)
    : TvarConfig(owner, name), default_(value), value_(value) {}
float TfloatConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}
TfloatConfig& TfloatConfig::operator=(float value) {
  value_ = value;
  loaded = true;
  return *this;
}
std::string TfloatConfig::SlotText(int) const {
  return std::to_string(value_);
}
bool TfloatConfig::ParseSlot(int, const std::string&) {
  return false;
}

TstringConfig::TstringConfig(TConfiguracion* owner, const char* name, const char* value)
    : TvarConfig(owner, name), default_(value), value_(value) {}
const DString& TstringConfig::GetValor() const {
  EnsureLoaded();
  return value_;
}
TstringConfig& TstringConfig::operator=(const char* value) {
  value_ = value;
  loaded = true;
  return *this;
}
TstringConfig& TstringConfig::operator=(const DString& value) {
  return *this = value.c_str();
}
std::string TstringConfig::SlotText(int) const {
  return value_.c_str();
}
bool TstringConfig::ParseSlot(int, const std::string&) {
  return false;
}

TintConfigRtng::TintConfigRtng(TConfiguracion* owner, const char* name,
                               const int32_t (&defaults)[kRoutingSlots])
    : TvarConfig(owner, name) {
  for (int i = 0; i < kRoutingSlots; i++) defaults_[i] = values_[i] = defaults[i];
}
int32_t TintConfigRtng::GetValor() const {
  return GetValor(0);
}
int32_t TintConfigRtng::GetValor(int mode) const {
  EnsureLoaded();
  return values_[mode >= 0 && mode < kRoutingSlots ? mode : 0];
}
void TintConfigRtng::SetValor(int, int32_t) {}
TintConfigRtng& TintConfigRtng::operator=(int32_t) {
  return *this;
}
std::string TintConfigRtng::SlotText(int slot) const {
  return std::to_string(values_[slot]);
}
bool TintConfigRtng::ParseSlot(int, const std::string&) {
  return false;
}
void TintConfigRtng::SetDefault() {
  for (int i = 0; i < kRoutingSlots; i++) values_[i] = defaults_[i];
}

TintConfigRtngMode::TintConfigRtngMode(TConfiguracion* owner, const char* name,
                                       const int32_t (&defaults)[kRoutingSlots])
    : TvarConfig(owner, name) {
  for (int i = 0; i < kRoutingSlots; i++) defaults_[i] = values_[i] = defaults[i];
}
int32_t TintConfigRtngMode::GetValor() const {
  return GetValor(0);
}
int32_t TintConfigRtngMode::GetValor(int profile) const {
  EnsureLoaded();
  return values_[profile >= 0 && profile < kRoutingSlots ? profile : 0];
}
void TintConfigRtngMode::SetValor(int, int32_t) {}
TintConfigRtngMode& TintConfigRtngMode::operator=(int32_t) {
  return *this;
}
std::string TintConfigRtngMode::SlotText(int slot) const {
  return std::to_string(values_[slot]);
}
bool TintConfigRtngMode::ParseSlot(int, const std::string&) {
  return false;
}
void TintConfigRtngMode::SetDefault() {
  for (int i = 0; i < kRoutingSlots; i++) values_[i] = defaults_[i];
}

TstringConfigRtng::TstringConfigRtng(TConfiguracion* owner, const char* name,
                                     const char* const (&defaults)[kRoutingSlots])
    : TvarConfig(owner, name) {
  for (int i = 0; i < kRoutingSlots; i++) defaults_[i] = values_[i] = defaults[i];
}
void TstringConfigRtng::GetValor(DString& text, int mode) const {
  EnsureLoaded();
  text = values_[mode >= 0 && mode < kRoutingSlots ? mode : 0].c_str();
}
DString TstringConfigRtng::GetValor() const {
  DString text;
  GetValor(text, 0);
  return text;
}
void TstringConfigRtng::SetValor(int, const char*) {}
TstringConfigRtng& TstringConfigRtng::operator=(const char*) {
  return *this;
}
std::string TstringConfigRtng::SlotText(int slot) const {
  return values_[slot];
}
bool TstringConfigRtng::ParseSlot(int, const std::string&) {
  return false;
}
void TstringConfigRtng::SetDefault() {
  for (int i = 0; i < kRoutingSlots; i++) values_[i] = defaults_[i];
}

DString& DString::operator=(const TstringConfig& setting) {
  return *this = setting.GetValor();
}
