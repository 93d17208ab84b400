// Serial ports ("COM2:", "COM5:"...) over host terminals. A port name is bound to a host
// device path at run time, by SetSerialPortPath or by the environment variable
// LUMTRA_SERIAL_<NAME> (LUMTRA_SERIAL_COM5=/dev/ttyUSB0), read when the library loads.
// CreateFileW on a bound name opens the terminal raw; the comm calls below set it up
// through termios and ReadFile waits under the port's COMMTIMEOUTS with poll().
// A port is held by one handle at a time, as on the device.
#pragma once

#include <string>

#include "platform/win32/Files.h"
#include "platform/win32/Win32Types.h"

#define CBR_9600 9600
#define CBR_19200 19200
#define CBR_38400 38400
#define CBR_57600 57600
#define CBR_115200 115200

#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

#define DTR_CONTROL_DISABLE 0
#define DTR_CONTROL_ENABLE 1
#define DTR_CONTROL_HANDSHAKE 2
#define RTS_CONTROL_DISABLE 0
#define RTS_CONTROL_ENABLE 1
#define RTS_CONTROL_HANDSHAKE 2
#define RTS_CONTROL_TOGGLE 3

#define PURGE_TXABORT 0x0001u
#define PURGE_RXABORT 0x0002u
#define PURGE_TXCLEAR 0x0004u
#define PURGE_RXCLEAR 0x0008u

#define MAXDWORD 0xFFFFFFFFu

struct DCB {
  DWORD DCBlength;
  DWORD BaudRate;
  DWORD fBinary : 1;
  DWORD fParity : 1;
  DWORD fOutxCtsFlow : 1;
  DWORD fOutxDsrFlow : 1;
  DWORD fDtrControl : 2;
  DWORD fDsrSensitivity : 1;
  DWORD fTXContinueOnXoff : 1;
  DWORD fOutX : 1;
  DWORD fInX : 1;
  DWORD fErrorChar : 1;
  DWORD fNull : 1;
  DWORD fRtsControl : 2;
  DWORD fAbortOnError : 1;
  DWORD fDummy2 : 17;
  WORD wReserved;
  WORD XonLim;
  WORD XoffLim;
  BYTE ByteSize;
  BYTE Parity;
  BYTE StopBits;
  char XonChar;
  char XoffChar;
  char ErrorChar;
  char EofChar;
  char EvtChar;
  WORD wReserved1;
};
using LPDCB = DCB*;

// Read: a read ends when the count is reached, when no byte follows the last one within
// the interval (after the first byte), or when the total (multiplier × count + constant)
// has passed; zero disables a limit. Interval MAXDWORD with both totals zero answers at
// once with what has arrived. Write: the total limit bounds a write in the same way.
struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
};
using LPCOMMTIMEOUTS = COMMTIMEOUTS*;

namespace platform {

// Binds a port name ("COM6:") to a host terminal path; an empty path unbinds it.
void SetSerialPortPath(const std::u16string& portName, const std::string& hostPath);

}  // namespace platform

BOOL GetCommState(HANDLE port, LPDCB dcb);
BOOL SetCommState(HANDLE port, LPDCB dcb);
BOOL GetCommTimeouts(HANDLE port, LPCOMMTIMEOUTS timeouts);
BOOL SetCommTimeouts(HANDLE port, LPCOMMTIMEOUTS timeouts);
BOOL PurgeComm(HANDLE port, DWORD flags);
// The host terminal keeps its own queues; the sizes are accepted and ignored.
BOOL SetupComm(HANDLE port, DWORD inQueue, DWORD outQueue);
