/*
 * Builds and owns a UTF-16 buffer filled through the code page list. Every constructor allocates
 * through Allocate, and assignments build a temporary first and swap buffers with it, so the
 * temporary's destructor frees the old one.
 */
#include <algorithm>
#include <cstring>

#include "base/CodePage.h"
#include "base/DString.h"
#include "base/LibError.h"

// Does not free an earlier buffer, so it is meant for a newly constructed object.
void DUString::Allocate(int capacity) {
  capacity_ = std::max(capacity, 1);
  buffer_ = new char16_t[size_t(capacity_)];
  buffer_[0] = 0;
}

DUString::DUString(const char* s, int n, int codePage) {
  if (!s) s = "";
  if (n < 0) n = int(std::strlen(s));
  // Decoding yields at most one unit per byte, so this also leaves room for the terminator.
  Allocate(n + 20);
  if (codePage == 0) codePage = gDefaultCodePage;
  if (CodePageList().MultiByteToWide(codePage, s, n, buffer_, capacity_) == 0) buffer_[0] = 0;
}

DUString::DUString(int capacity) {
  Allocate(capacity);
}

DUString::DUString(const DUString& other) {
  Allocate(other.capacity_);
  std::copy(other.buffer_, other.buffer_ + other.capacity_, buffer_);
}

DUString& DUString::operator=(const DUString& other) {
  if (this != &other) {
    DUString copy(other);
    std::swap(buffer_, copy.buffer_);
    std::swap(capacity_, copy.capacity_);
  }
  return *this;
}

DUString::~DUString() {
  delete[] buffer_;
}

DUString& DUString::operator=(const char* s) {
  DUString converted(s, -1, 0);
  std::swap(buffer_, converted.buffer_);
  std::swap(capacity_, converted.capacity_);
  return *this;
}

int DUString::strlen() const {
  return Dwcslen(buffer_);
}

int DUString::IndexOf(char16_t c, int start) const {
  // The loop stops at the terminator before comparing, so searching for 0 gives -1.
  for (int i = std::max(start, 0); i < capacity_ && buffer_[i]; ++i)
    if (buffer_[i] == c) return i;
  return -1;
}

void DUString::ReverseFrase() {
  ReverseFrase(0, strlen() - 1);
}

void DUString::ReverseFrase(int from, int to) {
  from = std::max(from, 0);
  // Reversing 1 to 2 in "abcd" gives "acbd"; an empty text makes this -1 and nothing moves.
  to = std::min(to, strlen() - 1);
  if (from < to) std::reverse(buffer_ + from, buffer_ + to + 1);
}
