// A part of the world read when first asked for, not with the rest: the reading runs once,
// under a lock, on the thread that asks first.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace world {

template <class T>
class ReadWhenAsked {
 public:
  T& Get() {
    std::lock_guard<std::mutex> hold(lock_);
    if (read_) {
      std::function<void(T&)> read = std::move(read_);
      read_ = nullptr;
      read(value_);
    }
    return value_;
  }
  // What fills the value on first use; without one the value is as it is.
  void Set(std::function<void(T&)> read) {
    std::lock_guard<std::mutex> hold(lock_);
    read_ = std::move(read);
  }

 private:
  std::mutex lock_;
  std::function<void(T&)> read_;
  T value_;
};

}  // namespace world
