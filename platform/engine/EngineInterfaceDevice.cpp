// The facade's sound, display, power, language, menu and field calls.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/CommandFile.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/Language.h"
#include "platform/engine/LanguageTable.h"
#include "platform/engine/LibraryIdentity.h"
#include "platform/engine/SoundPlayer.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/Gdi.h"

using engine_test::CallKind;

namespace {

// False when no display exists yet, so a sound asked for before the display is up is refused
// rather than sent to the player.
bool SdlDisplayInUse() {
  platform::Display* display = platform::ExistingDisplay();
  return display != nullptr && std::strcmp(display->Name(), "sdl2") == 0;
}

// The state starts as on, so if the escape call writes nothing back the display counts as on, and
// the callers that wake it leave it alone.
ULONG DisplayPower() {
  VIDEO_POWER_MANAGEMENT power{sizeof(VIDEO_POWER_MANAGEMENT), 1, VideoPowerOn};
  // A null window gives the device context of the whole screen. It has to go back through
  // ReleaseDC with the same null window.
  HDC dc = GetDC(nullptr);
  ExtEscape(dc, GETPOWERMANAGEMENT, 0, nullptr, sizeof(power), reinterpret_cast<LPSTR>(&power));
  ReleaseDC(nullptr, dc);
  return power.PowerState;
}

// Here the structure is the input buffer of the escape, where DisplayPower passes it as the output
// buffer.
void SetDisplayPower(ULONG state) {
  VIDEO_POWER_MANAGEMENT power{sizeof(VIDEO_POWER_MANAGEMENT), 1, state};
  HDC dc = GetDC(nullptr);
  ExtEscape(dc, SETPOWERMANAGEMENT, sizeof(power), reinterpret_cast<LPCSTR>(&power), 0, nullptr);
  ReleaseDC(nullptr, dc);
}

}  // namespace

// Returns true only if the player took the file. A muted engine or a display other than SDL gives
// false, and the call is recorded in either case. Mute is tested first, so a muted engine doesn't
// look for the display.
bool TOrvaneEngineInterface::PlaySoundW(const DString& file, int32_t waveType) {
  bool played = false;
  if (!GetSoundMute() && SdlDisplayInUse())
    played = sound_player::Play(platform::HostPath(std::string(file.c_str())), GetSoundVolume());
  engine_record::Add(CallKind::Sound, "PlaySoundW",
                     engine_record::Quoted(file.c_str()) + " " + std::to_string(waveType), played);
  return played;
}

int32_t TOrvaneEngineInterface::GetSoundVolume() {
  return config.volume;
}

void TOrvaneEngineInterface::SetSoundVolume(int32_t volume) {
  // The stored volume stays within 0 to 100, but the record keeps the number asked for: 150 is
  // stored as 100 and recorded as 150.
  config.volume = std::clamp(volume, 0, 100);
  engine_record::Add(CallKind::Call, "SetSoundVolume", std::to_string(volume), true);
}

bool TOrvaneEngineInterface::GetSoundMute() {
  return config.soundMuted;
}

void TOrvaneEngineInterface::SetSoundMute(bool mute) {
  config.soundMuted = mute;
  // Muting also cuts off what is playing now. Unmuting doesn't restart it; it only lets later
  // PlaySoundW calls through.
  if (mute) sound_player::Stop();
  engine_record::Add(CallKind::Call, "SetSoundMute", mute ? "1" : "0", true);
}

int32_t TOrvaneEngineInterface::GetBrightness() {
  return config.brightness;
}

void TOrvaneEngineInterface::SetBrightness(int32_t level) {
  // Kept within 0 to 100 like the volume. The level is only stored in the configuration here; this
  // call sends nothing to the display.
  config.brightness = std::clamp(level, 0, 100);
  engine_record::Add(CallKind::Call, "SetBrightness", std::to_string(level), true);
}

bool TOrvaneEngineInterface::WakeUpClick() {
  // Any state other than on counts as off, so a display in standby or suspend is woken too. The
  // result tells the caller whether this click did the waking.
  bool wasOff = DisplayPower() != VideoPowerOn;
  if (wasOff) SetDisplayPower(VideoPowerOn);
  engine_record::Add(CallKind::Call, "WakeUpClick", "", wasOff);
  return wasOff;
}

void TOrvaneEngineInterface::SetVideoPower(bool on, bool flag) {
  SetDisplayPower(on ? VideoPowerOn : VideoPowerOff);
  engine_record::Add(CallKind::Call, "SetVideoPower", std::string(on ? "1" : "0") + (flag ? " 1" : " 0"),
                     true);
}

bool TOrvaneEngineInterface::SetVideoPowerOnIfOff() {
  bool wasOff = DisplayPower() != VideoPowerOn;
  if (wasOff) SetDisplayPower(VideoPowerOn);
  engine_record::Add(CallKind::Call, "SetVideoPowerOnIfOff", "", wasOff);
  return wasOff;
}

void TOrvaneEngineInterface::Sustituye_Id_Idioma(DString& text) {
  TLanguageTexts::Current().Substitute(text);
}

DString TOrvaneEngineInterface::Get_Idioma_GPS(int32_t n) {
  return TLanguageTexts::Current().Entry(TLanguageTexts::kGps, n);
}

DString TOrvaneEngineInterface::Get_Idioma_Movingmap(int32_t n) {
  return TLanguageTexts::Current().Entry(TLanguageTexts::kMovingmap, n);
}

DString TOrvaneEngineInterface::Get_Idioma_Menu(int32_t n) {
  return TLanguageTexts::Current().Entry(TLanguageTexts::kMenu, n);
}

int32_t TOrvaneEngineInterface::GetIdioma_IsRightToLeft() {
  return TLanguageTexts::Current().RightToLeft() ? 1 : 0;
}

DString TOrvaneEngineInterface::NomCurtIdioma2() {
  return DString(TLanguageTexts::Current().Code().c_str());
}

// Counts the whole table, including languages that aren't installed. A caller that lists languages
// has to skip the indexes for which GetIdioma_Name returns an empty name.
int32_t TOrvaneEngineInterface::GetIdioma_Count() {
  return static_cast<int32_t>(language_table::Entries().size());
}

// An empty name stands for both an index outside the table and a language that isn't installed.
// CambiaIdioma relies on this to refuse either one.
DString TOrvaneEngineInterface::GetIdioma_Name(int32_t index) {
  std::vector<TLanguageEntry> table = language_table::Entries();
  if (index < 0 || index >= static_cast<int32_t>(table.size())) return DString();
  const TLanguageEntry& entry = table[static_cast<size_t>(index)];
  return language_table::Installed(entry) ? DString(entry.name.c_str()) : DString();
}

bool TOrvaneEngineInterface::CambiaIdioma(int32_t index) {
  DString error;
  // The name is checked first, so the texts aren't read for an index that can't be chosen.
  bool changed = GetIdioma_Name(index).Length() > 0 && ReadLanguageTexts(index, error);
  engine_record::Add(CallKind::Call, "CambiaIdioma", std::to_string(index), changed);
  if (!changed) return false;
  // The index is stored only once the texts are in force, so a failed change keeps the old
  // language. The command lists are read next, and the callback comes last, when it can already
  // see the new texts and lists.
  config.language = index;
  ReadCommandLists();
  if (callbacks.languageChanged.function != nullptr)
    callbacks.languageChanged.function(callbacks.languageChanged.user);
  return true;
}

// Puts the texts of a language in force, or returns true at once if the same index was read
// before, its files are unchanged and its texts are still the current ones.
bool TOrvaneEngineInterface::ReadLanguageTexts(int32_t index, DString& error) {
  std::vector<TLanguageEntry> table = language_table::Entries();
  if (table.empty()) {
    error = "The engine has no languages";
    return false;
  }
  // The first language in the table is the base, and the chosen one is laid over it. With five
  // languages, index 3 reads files 0 and 3, while index 0, or one out of range such as 9, reads
  // file 0 alone.
  std::vector<std::string> files{language_table::TextFile(table[0])};
  if (index > 0 && index < static_cast<int32_t>(table.size()))
    files.push_back(language_table::TextFile(table[static_cast<size_t>(index)]));
  // Stamped before reading: a file that changes while read is read again next time.
  LanguageTextsRead read;
  read.index = index;
  bool stamped = file_stamp::Take(files, read.files);
  // The serial ties the remembered read to the texts now in force. Zero means there is no read
  // that can be reused.
  bool inForce = languageRead_.serial != 0 && languageRead_.serial == TLanguageTexts::Current().Serial();
  if (stamped && inForce && languageRead_.index == index && languageRead_.files == read.files) return true;
  // Loading goes into a local object, so an error in either file leaves the current texts
  // untouched.
  TLanguageTexts texts;
  if (!texts.Load(files[0].c_str(), error)) return false;
  if (files.size() > 1 && !texts.LoadOver(files[1].c_str(), error)) return false;
  TLanguageTexts::Current() = std::move(texts);
  // Taken after the move, as it must be the serial of the texts now in force. Without stamps it is
  // zero, which forces a full read next time.
  read.serial = stamped ? TLanguageTexts::Current().Serial() : 0;
  languageRead_ = std::move(read);
  return true;
}

void TOrvaneEngineInterface::GetExtraVersionInfo(DString& text) {
  text = library_identity::Get().extraVersion.c_str();
}

const char16_t* TOrvaneEngineInterface::GetCountryKeyboard() {
  return TLanguageTexts::Current().Keyboard();
}

void TOrvaneEngineInterface::ResetMenus() {
  // The lists the user stored go too, so that the next start reads the installed ones.
  std::error_code ec;
  // The error code form doesn't throw, so a user who has no stored copy can still reset the menus.
  std::filesystem::remove(platform::HostPath(TCommandFile::UserCopyPath()), ec);
  DString error;
  bool read = TCommandFile::Current().Load(engine_folders::InstalledDataFile("commands.txt").c_str(), error);
  engine_record::Add(CallKind::Call, "ResetMenus", read ? "" : error.c_str(), read);
  // Runs even if the installed file couldn't be loaded; the failure shows only in the record.
  ReadCommandLists();
}

void TOrvaneEngineInterface::ReloadMenus() {
  engine_record::Add(CallKind::Call, "ReloadMenus", "", true);
  ReadCommandLists();
}

// Shared last step of a language change, a menu reset and a menu reload. A list that fails doesn't
// stop the others, and the viewer is marked before the data callback runs, so the callback finds
// the mark already set.
void TOrvaneEngineInterface::ReadCommandLists() {
  DString error;
  for (TVectorComandas& list : commandLists) list.Lee(error);
  if (viewer != nullptr) viewer->menusNeedReload = 1;
  NotifyDataModified();
}

bool TOrvaneEngineInterface::Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText,
                                                      bool withUnit) {
  // Cleared before the source is asked, so with no source set the caller gets an empty value and
  // not what it held before.
  value.Clear();
  if (fieldSource_ == nullptr || !fieldSource_->Retorna_Val_Campo_Global(field, value, formatText, withUnit))
    return false;
  // Applied only after the source has answered, with the same two flags the source was given.
  value.ApplyFlags(formatText, withUnit);
  return true;
}

void TOrvaneEngineInterface::SetFieldSource(TFieldSource* source) {
  // Only the pointer is kept, so the source must stay alive while it is set. Null makes every
  // global field lookup return false.
  fieldSource_ = source;
}
