/*
 * Runs the update as a chain of steps; a failed step logs its error and ends the run. The search
 * sets `imagePath_`, the conversion turns that into `binPath_`, the open `image_` and
 * `imageSize_`, and that size then bounds the blank check, the erase, the programming and the CRC.
 * ProgramFlash builds a CRC from the bytes it reads while writing them, and Run compares it with
 * the one the chip computes over the same range. Only a match leads to CleanUp, which ends the
 * session, closes the image and the GPS driver and deletes the converted file.
 */
#include "devicelibs/PR47UpdateAPI/FirmwareUpdate.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf.h"

namespace pr47 {

namespace {

constexpr size_t kFolderBufferBytes = 520;

// The flash disk's folder; empty (the root) when the key is missing.
std::u16string ReadFirmwareFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\FlashDisk2", 0, 0, &key) !=
      ERROR_SUCCESS)
    return std::u16string();
  WCHAR buffer[kFolderBufferBytes / sizeof(WCHAR)] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegQueryValueExW(key, u"Folder", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
      ERROR_SUCCESS)
    size = 0;
  RegCloseKey(key);
  // The value need not carry its terminator.
  std::u16string folder(buffer, std::min<size_t>(size / sizeof(WCHAR), std::size(buffer)));
  return folder.substr(0, folder.find(u'\0'));
}

std::string Utf8(const std::u16string& text) {
  return platform::ToUtf8(text);
}

bool SetUpdateState(HANDLE gps, BYTE state) {
  DWORD returned = 0;
  return DeviceIoControl(gps, kGpsUpdateStateRequest, nullptr, 0, &state, 1, &returned, nullptr);
}

}  // namespace

double FirmwareUpdate::Now() const {
  return GetTickCount() / 1000.0;
}

int FirmwareUpdate::Run() {
  if (!FindImageAndCreateLog()) return End(Ending::kFirmware);
  if (!EnterUpdateState() || !PrepareImage()) return End(Ending::kPowerOff);

  Sleep(1000);
  // Timing starts after the one-second pause, so the reported total leaves out the image search,
  // the conversion and the wait.
  const double t0 = Now();
  log_.Line("-- Reading Version from COM..\r\n");
  if (session_.StartSession(ChoosePort(), kWorkingBaud) != kSessionOk) {
    log_.Line("X StartSession Error!\r\n");
    return End(Ending::kPowerOff);
  }
  log_.Line("4.Read Version from COM: OK\r\n");
  ChipMessages& chip = session_.Messages();
  FlashDescription flash;
  if (chip.OpenFlash(0, 0, &flash) != 0) {
    log_.Line("X SiRFflash Open Error!\r\n");
    return End(Ending::kPowerOff);
  }
  const int blank = chip.CheckBlank(0, imageSize_);
  // 0 lets the erase be skipped; 12 is the one other result accepted, and it leads to the erase.
  if (blank != 0 && blank != 12) {
    log_.Line("X Flash CheckBlank Error!\r\n");
    return End(Ending::kPowerOff);
  }

  const double t1 = Now();
  log_.Line("-- Erasing flash...\r\n");
  if (blank == 12 && !EraseFlash(flash.flashSize)) return End(Ending::kPowerOff);

  const double t2 = Now();
  uint16_t crc = 0xFFFF;
  if (!ProgramFlash(&crc)) return End(Ending::kPowerOff);

  const double t3 = Now();
  uint16_t chipCrc = 0;
  // Start value and range must equal those of ProgramFlash for the two sums to be comparable:
  // 0xFFFF, over `imageSize_` bytes from 0.
  if (chip.ComputeFlashCrc(0, imageSize_, 0xFFFF, &chipCrc) != 0) {
    log_.Line("X CRC Error!\r\n");
    return End(Ending::kPowerOff);
  }
  if (chipCrc != crc) {
    log_.Line("X CRC comparison failed\r\n");
    return End(Ending::kPowerOff);
  }
  log_.Line("7.CRC comparison passed: OK\r\n");

  const double t4 = Now();
  log_.Line("Success! Total time: %5.1fs (pre-erase %.1fs, erase %.1fs, program %.1fs, crc %.1fs)\r\n",
            t4 - t0, t1 - t0, t2 - t1, t3 - t2, t4 - t3);
  CleanUp();
  log_.Line("Success! please cut down the power and restart the device\r\n");
  log_.Debug("Close log file.\r\n");
  log_.Close();
  return 1;
}

bool FirmwareUpdate::FindImageAndCreateLog() {
  folder_ = ReadFirmwareFolder();
  enum class Search { kFound, kNone, kMany } search = Search::kNone;
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((folder_ + u"\\01028-*.s").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    imagePath_ = folder_ + u"\\" + found.cFileName;
    WIN32_FIND_DATAW second{};
    // A search that breaks off for another reason than running out of files is treated like a
    // second match, since a single image is then not proven.
    const bool another = FindNextFileW(find, &second) || GetLastError() != ERROR_NO_MORE_FILES;
    search = another ? Search::kMany : Search::kFound;
    FindClose(find);
  }

  const std::u16string logPath = folder_ + u"\\SirfFlashUpdateLog.txt";
  if (!log_.Create(logPath)) {
    // Saved at once, before the text conversion and logging below can change it.
    const DWORD error = GetLastError();
    log_.Debug("Create log file: %s failed,err = %d \r\n", Utf8(logPath).c_str(), static_cast<int>(error));
    log_.Debug("X Create Logfile failed!\r\n");
    return false;
  }
  log_.Debug("Create log file: %s\r\n", Utf8(logPath).c_str());
  if (search == Search::kNone) {
    log_.Line("X Can't found GPS FW File.\nplease copy into \"%s\"\r\n", Utf8(folder_).c_str());
    return false;
  }
  if (search == Search::kMany) {
    log_.Line("X Multi files been found,\nplease delete the spare files.\r\n");
    return false;
  }
  log_.Line("1.Found GPS FW: %s\r\n", Utf8(found.cFileName).c_str());
  return true;
}

bool FirmwareUpdate::EnterUpdateState() {
  log_.Line("-- Opening GPS device..\r\n");
  // A handle left from a run that ended in the power-off ending is replaced.
  if (gps_ != INVALID_HANDLE_VALUE) CloseHandle(gps_);
  // Share mode 0 asks for exclusive use, so an older handle has to be closed first. A failed open
  // shows up in the request below.
  gps_ = CreateFileW(u"GPS1:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (!SetUpdateState(gps_, 1)) {
    log_.Line("X Failed to open GPS device.\r\n");
    return false;
  }
  log_.Line("2.Open GPS device: OK\r\n");
  return true;
}

bool FirmwareUpdate::PrepareImage() {
  log_.Line("-- Waitting for parse file.\r\n");
  char path[kImagePathSize] = {};
  const std::string imagePath = Utf8(imagePath_);
  // Stands when the path with its terminator would not fit, as the conversion is then skipped.
  int result = kConvertBadPath;
  SRecordFault fault;
  if (imagePath.size() < kImagePathSize) {
    std::memcpy(path, imagePath.c_str(), imagePath.size() + 1);
    result = ConvertSRecordImage(path, &fault);
  }
  if (result == kConvertFileError || result == kConvertBadPath) {
    log_.Line("X Can't find bin File!\r\n");
    return false;
  }
  if (result != kConvertOk) {
    log_.Line("X Parse .S File error!\r\n");
    log_.Line("X Line %d: %s\r\n", fault.line, fault.reason);
    return false;
  }
  log_.Line("3 Parse .S File : OK!\r\n");
  // On success the conversion has rewritten `path` in place, so a name ending in ".s" now ends in
  // ".bin". CleanUp needs it to delete the file.
  binPath_ = platform::ToUtf16(path);
  if (image_.Open(path, &imageSize_) != 0) {
    log_.Line("X Failed to open image source\r\n");
    return false;
  }
  log_.Line("4 Open image bin files\r\n");
  return true;
}

const char* FirmwareUpdate::ChoosePort() {
  HANDLE com6 = CreateFileW(u"COM6:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (com6 == INVALID_HANDLE_VALUE) {
    log_.Debug("COM6 can't be open, so open COM2 directly.\r\n");
    return "COM2:";
  }
  log_.Debug("Found COM6,call IOControl to close COM5.\r\n");
  DWORD off = 0;
  DWORD returned = 0;
  DeviceIoControl(com6, kReleaseCom5Request, &off, sizeof off, nullptr, 0, &returned, nullptr);
  Sleep(10);
  // "COM6:" stays open: closing it would give "COM5:" back to its driver.
  return "COM5:";
}

bool FirmwareUpdate::EraseFlash(uint32_t flashSize) {
  ChipMessages& chip = session_.Messages();
  for (uint32_t index = 0;; ++index) {
    uint32_t start = 0, size = 0;
    if (chip.GetSectorSetInfo(index, &start, &size) != 0) {
      log_.Line("X GetSectorSetInfo Error!\r\n");
      return false;
    }
    // Sets are erased whole while they start inside the image: with 65536-byte sets, a 100000-byte
    // image takes those at 0 and 65536 and stops at 131072.
    if (start >= imageSize_) break;
    if (chip.EraseSectorSet(start, size) != 0) {
      log_.Line("X EraseSectorSet Error!\r\n");
      return false;
    }
    // Ends at the flash's last set before a further index is asked for; the 64-bit sum cannot wrap
    // at the top of the address space.
    if (uint64_t{start} + size >= flashSize) break;
  }
  log_.Line("5.Erasing done: OK\r\n");
  return true;
}

bool FirmwareUpdate::ProgramFlash(uint16_t* crc) {
  log_.Line("Programming...\r\n");
  uint32_t offset = 0;
  // An empty image skips the loop, which also keeps `imageSize_` from being a zero divisor below.
  // 10000 bytes go as 4096, 4096 and 1808.
  for (uint32_t remaining = imageSize_; remaining > 0;) {
    const uint32_t n = std::min(remaining, kImageChunk);
    if (image_.Read(chunk_.data(), n) != 0) {
      log_.Line("X Error reading image data.\r\n");
      return false;
    }
    *crc = Crc16Modbus(*crc, chunk_.data(), n);
    if (session_.Messages().WriteFlash(offset, chunk_.data(), n) != 0) {
      log_.Line("X Write Error!\r\n");
      return false;
    }
    // Unsigned 32-bit arithmetic, shown as a byte: the device's own progress figure.
    const auto percent = static_cast<uint8_t>(offset * 100u / imageSize_);
    log_.Split(FormatWide("- Programming...%d%%\r\n", percent),
               FormatWide("- Programming...%d%% \r\n", percent));
    // Advanced after the progress line, which thus counts the bytes before this chunk: 0, 40 and
    // 81 percent for 10000 bytes.
    remaining -= n;
    offset += n;
  }
  log_.Line("6.Programming done. OK\r\n");
  return true;
}

// The order matters: the flash is finished while the session still runs, and the image is closed
// before its file is deleted. Results are ignored, so a failure here does not change Run's answer.
void FirmwareUpdate::CleanUp() {
  session_.Messages().FinishFlash();
  session_.EndSession();
  image_.Close();
  SetUpdateState(gps_, 0);
  CloseHandle(gps_);
  // Keeps the next run from closing the handle twice.
  gps_ = INVALID_HANDLE_VALUE;
  HANDLE bin = CreateFileW(binPath_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (bin == INVALID_HANDLE_VALUE) return;
  CloseHandle(bin);
  DeleteFileW(binPath_.c_str());
}

// Answers 0 in both cases, so Run can return it directly, and releases nothing but the log.
int FirmwareUpdate::End(Ending ending) {
  if (ending == Ending::kFirmware) {
    log_.Line("Failure! GPS FW Error\r\n");
  } else {
    log_.Split(u"Failure! Please power off the  device,and try again.\r\n",
               u"Failure! Please power off the device,and try again.\r\n");
  }
  if (log_.IsOpen()) {
    log_.Debug("Close log file.\r\n");
    log_.Close();
  }
  return 0;
}

}  // namespace pr47
