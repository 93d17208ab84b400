// The library's containers: arrays of pointers to separately allocated elements.
// VectorI is the common base, Vector holds copies it makes itself, VectorP holds the
// pointers it is handed (owning them or not) and VectorPO keeps them in the order its
// Compara gives. Every checked access that fails raises the library error (LibError.h):
//   6 growth needed with grow step 0      (count, growth, capacity, 0)
//   7 index outside the vector            (count, index, capacity, grow step)
//   8 null slot at a valid index          (count, index, capacity, grow step)
//   12/14 copying/pointer insert below the base index, 15 allocation failed
//   (element size, element count, -1, -1), 16 null element given to an insert.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "base/LibError.h"

template <class T>
class VectorI {
 public:
  VectorI(int initialCapacity, int grow, bool owning) : owns(owning), growStep(grow) {
    if (initialCapacity > 0) {
      slots = AllocateSlots(initialCapacity);
      capacity = initialCapacity;
    }
  }
  virtual ~VectorI() {
    if (owns)
      for (int i = 0; i < count; ++i) delete slots[i];
    delete[] slots;
    slots = nullptr;
    count = 0;
  }
  VectorI(const VectorI&) = delete;
  VectorI& operator=(const VectorI&) = delete;

  // Adds n slots at the end (null when new). Past the capacity the array grows to
  // new count + grow step + 2 slots.
  void Crece(int n) {
    int64_t newCount = int64_t(count) + n;
    if (newCount > capacity) {
      if (growStep == 0) Error_Vectores_QZ_x(6, "", count, n, capacity, 0);
      int64_t newCapacity = newCount + growStep + 2;
      T** grown = newCapacity > INT32_MAX ? nullptr : AllocateSlots(int(newCapacity));
      if (!grown) Verifica_Ptr(nullptr, int(sizeof(T*)), int(std::min<int64_t>(newCapacity, INT32_MAX)));
      std::copy(slots, slots + count, grown);
      delete[] slots;
      slots = grown;
      capacity = int(newCapacity);
    }
    count = int(newCount);
  }

  // The element at a caller's index, checked: rangeCode when outside the vector,
  // nullCode when its slot is empty (the font manager reports 9 and 10).
  T* CheckedSlot(int index, int rangeCode = 7, int nullCode = 8) const {
    int at = index - baseIndex;
    if (at < 0 || at >= count) Raise(rangeCode, index);
    if (!slots[at]) Raise(nullCode, index);
    return slots[at];
  }

  // Removes the slot at a caller's index (deleting its element when owning); later
  // slots move down. Other indices do nothing.
  void Elimina(int index) {
    int at = index - baseIndex;
    if (at < 0 || at >= count) return;
    if (owns) delete slots[at];
    std::copy(slots + at + 1, slots + count, slots + at);
    slots[--count] = nullptr;
  }

  // Empties the vector and frees its array. A grow step of 0 or less takes the old
  // capacity, so that the emptied vector can grow again.
  void Vacia(bool deleteElements) {
    for (int i = 0; i < count; ++i) {
      if (deleteElements) delete slots[i];
      slots[i] = nullptr;
    }
    if (growStep <= 0) growStep = capacity;
    delete[] slots;
    slots = nullptr;
    count = 0;
    capacity = 0;
  }

  bool owns;
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t growStep;
  int32_t baseIndex = 0;
  T** slots = nullptr;

 protected:
  [[noreturn]] void Raise(int code, int index) const {
    Error_Vectores_QZ_x(code, "", count, index, capacity, growStep);
  }
  // Grows by one and moves the slots from `at` up one place, leaving `at` empty.
  void OpenSlot(int at) {
    Crece(1);
    std::copy_backward(slots + at, slots + count - 1, slots + count);
    slots[at] = nullptr;
  }

 private:
  static T** AllocateSlots(int n) {
    T** p = new (std::nothrow) T*[size_t(n)]();
    Verifica_Ptr(p, int(sizeof(T*)), n);
    return p;
  }
};

// Owns copies of the elements it is given.
template <class T>
class Vector : public VectorI<T> {
 public:
  Vector(int initialCapacity, int grow) : VectorI<T>(initialCapacity, grow, true) {}

  // Inserts a copy before the caller's index (negative: at the end) and answers its
  // index. An index past the end appends, so nothing is lost.
  virtual int Inserta(const T* element, int index = -1) {
    if (!element) this->Raise(16, index);
    int at = index < 0 ? this->count : index - this->baseIndex;
    if (at < 0) this->Raise(12, index);
    at = std::min<int>(at, this->count);
    std::unique_ptr<T> copy(new (std::nothrow) T(*element));
    Verifica_Ptr(copy.get(), int(sizeof(T)), 1);
    this->OpenSlot(at);
    this->slots[at] = copy.release();
    return at + this->baseIndex;
  }

  T& operator[](int index) { return *this->CheckedSlot(index); }
  const T& operator[](int index) const { return *this->CheckedSlot(index); }
};

// Holds the pointers it is given; deletes them when owning.
template <class T>
class VectorP : public VectorI<T> {
 public:
  VectorP(int initialCapacity, int grow, bool owning) : VectorI<T>(initialCapacity, grow, owning) {}

  // Stores the pointer at the caller's index (negative: at the end) and answers it. An
  // index past the end extends the vector with null slots; a null slot inside it is
  // filled without moving anything; an occupied one moves up with the slots after it.
  int Inserta(T* element, int index = -1) {
    if (!element) this->Raise(16, index);
    int at = index < 0 ? this->count : index - this->baseIndex;
    if (at < 0) this->Raise(14, index);
    if (at >= this->count)
      this->Crece(at - this->count + 1);
    else if (this->slots[at])
      this->OpenSlot(at);
    this->slots[at] = element;
    return at + this->baseIndex;
  }

  T* operator[](int index) const { return this->CheckedSlot(index); }
};

// A pointer vector kept in the order of Compara (negative: a before b).
template <class T>
class VectorPO : public VectorP<T> {
 public:
  VectorPO(int initialCapacity, int grow, bool owning) : VectorP<T>(initialCapacity, grow, owning) {}

  virtual int Compara(const T* a, const T* b) const = 0;

  // Inserts after every element that does not sort after it, and answers its index.
  int InsertaOrdenado(T* element) {
    int at = 0;
    while (at < this->count && (!this->slots[at] || Compara(this->slots[at], element) <= 0)) ++at;
    return this->Inserta(element, at == this->count ? -1 : at + this->baseIndex);
  }

  // Sorts the whole vector again; null slots go last.
  void Ordena() {
    std::sort(this->slots, this->slots + this->count, [this](const T* a, const T* b) {
      if (!a || !b) return a && !b;
      return Compara(a, b) < 0;
    });
  }
};
