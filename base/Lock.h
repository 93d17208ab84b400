// The library's lock and its scoped form. The lock is recursive, as a Windows critical
// section is: a nested modal loop on the same thread re-enters it while draining a queue.
#pragma once

#include <mutex>

class TCriticalSectionKDX {
 public:
  TCriticalSectionKDX() = default;
  ~TCriticalSectionKDX() = default;
  TCriticalSectionKDX(const TCriticalSectionKDX&) = delete;
  TCriticalSectionKDX& operator=(const TCriticalSectionKDX&) = delete;

 private:
  // Entered and left only through the scoped lock.
  friend class TCriticalSectionKDXEntra;
  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }

  std::recursive_mutex mutex_;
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
