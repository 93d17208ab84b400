/*
 * Ties the system critical section's life to the lock object; the scoped form records in lock_
 * what it entered, so it leaves only that.
 */
#include "base/Lock.h"

TCriticalSectionKDX::TCriticalSectionKDX() {
  InitializeCriticalSection(&section_);
}

TCriticalSectionKDX::~TCriticalSectionKDX() {
  DeleteCriticalSection(&section_);
}

TCriticalSectionKDXEntra::TCriticalSectionKDXEntra(TCriticalSectionKDX* lock, bool enter) {
  if (lock && enter) {
    EnterCriticalSection(&lock->section_);
    lock_ = lock;
  }
}

TCriticalSectionKDXEntra::~TCriticalSectionKDXEntra() {
  if (lock_) LeaveCriticalSection(&lock_->section_);
  lock_ = nullptr;
}
