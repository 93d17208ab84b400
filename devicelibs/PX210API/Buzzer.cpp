// Buzzer: sounds, message volume and muting.
#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"

using px210::Driver;

int32_t buzzOpenDevice(void) {
  return px210::OpenFamily(Driver::Buzzer);
}

int32_t buzzCloseDevice(void) {
  return px210::CloseFamily(Driver::Buzzer);
}

// The driver's record has the fourth value ahead of the third, so the swap here is needed.
int32_t buzzSound(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth) {
  uint32_t sound[4] = {first, second, fourth, third};
  return px210::Request(Driver::Buzzer, 3, nullptr, 0, sound, sizeof sound);
}

// Maps driver levels 0 to 2 to volume 1, 3 and 4 to volume 2, and higher ones to 3. A request that
// fails without writing also reads as 1.
int32_t buzzGetMessageVolume(void) {
  uint8_t record[2] = {};
  px210::Request(Driver::Buzzer, 1, nullptr, 0, record, sizeof record);
  uint8_t level = record[1];
  if (level <= 2) return 1;
  return level <= 4 ? 2 : 3;
}

// Writes level 1, 3 or 5, which buzzGetMessageVolume maps back to 1, 2 and 3. Volumes out of range
// take the nearest end.
int32_t buzzSetMessageVolume(int32_t volume) {
  uint8_t level = volume < 2 ? 1 : volume == 2 ? 3 : 5;
  uint8_t record[2] = {1, level};
  return px210::Request(Driver::Buzzer, 2, nullptr, 0, record, sizeof record);
}

uint32_t buzzIsMessageMute(void) {
  return px210::ReadWord(Driver::Buzzer, 4);
}

int32_t buzzMessageMute(uint32_t mute) {
  return px210::SendWord(Driver::Buzzer, 5, mute);
}
