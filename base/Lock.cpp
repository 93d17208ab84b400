#include "base/Lock.h"

TCriticalSectionKDXEntra::TCriticalSectionKDXEntra(TCriticalSectionKDX* lock, bool enter) {
  if (lock && enter) {
    lock->Enter();
    lock_ = lock;
  }
}

TCriticalSectionKDXEntra::~TCriticalSectionKDXEntra() {
  if (lock_) lock_->Leave();
  lock_ = nullptr;
}
