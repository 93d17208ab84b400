// The library's lock and its scoped form, over one critical section of the system. The
// lock is recursive, as a critical section is: a nested modal loop on the same thread
// re-enters it while draining a queue.
#pragma once

#include "platform/win32/CriticalSection.h"

class TCriticalSectionKDX {
 public:
  TCriticalSectionKDX();
  ~TCriticalSectionKDX();
  TCriticalSectionKDX(const TCriticalSectionKDX&) = delete;
  TCriticalSectionKDX& operator=(const TCriticalSectionKDX&) = delete;

 private:
  // Entered and left only through the scoped lock.
  friend class TCriticalSectionKDXEntra;

  CRITICAL_SECTION section_;
};

class TCriticalSectionKDXEntra {
 public:
  // Enters the lock when it is given and enter is set; the destructor leaves it.
  TCriticalSectionKDXEntra(TCriticalSectionKDX* lock, bool enter);
  ~TCriticalSectionKDXEntra();
  TCriticalSectionKDXEntra(const TCriticalSectionKDXEntra&) = delete;
  TCriticalSectionKDXEntra& operator=(const TCriticalSectionKDXEntra&) = delete;

 private:
  TCriticalSectionKDX* lock_ = nullptr;
};
