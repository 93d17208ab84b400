/*
 * Checks the growing arrays, their error texts and the scoped lock. Vector keeps copies of what it
 * is given, VectorP keeps the pointers and deletes them when its last constructor argument is
 * true, and VectorPO adds an order taken from Compara. Failed checks raise a text of the form
 * VQZerr:code-name-a,b,c,d, which ErrorOf returns; from a vector the four numbers are count, the
 * index or amount asked for, capacity and grow step. Items add to a counter when they are
 * destroyed, which makes ownership visible. Two of the lock tests run under a time limit, so that
 * a deadlock becomes a failed check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ErrorOf.h"
#include "base/DString.h"
#include "base/LibError.h"
#include "base/Lock.h"
#include "base/Vector.h"

using base_test::ErrorOf;

namespace {

struct Item {
  // The counter belongs to the test and must outlive the item and its copies, since the default
  // copy takes the pointer along.
  explicit Item(int v, int* deaths = nullptr) : value(v), deaths(deaths) {}
  Item(const Item&) = default;
  virtual ~Item() {
    if (deaths) ++*deaths;
  }
  int value;
  int* deaths;
};

// A null slot comes out as -1, so padding can be compared together with the values.
std::vector<int> Values(const VectorI<Item>& v) {
  std::vector<int> out;
  for (int i = 0; i < v.count; ++i) out.push_back(v.slots[i] ? v.slots[i]->value : -1);
  return out;
}

TEST(VectorTest, GrowthGivesNewCountPlusStepPlusTwo) {
  VectorP<Item> v(2, 2, true);
  // The third element no longer fits in 2 slots and gives 3 + 2 + 2 = 7; the eighth outgrows 7 and
  // gives 8 + 2 + 2 = 12.
  int expected[] = {2, 2, 7, 7, 7, 7, 7, 12};
  for (int i = 0; i < 8; ++i) {
    v.Inserta(new Item(i));
    EXPECT_EQ(v.count, i + 1);
    EXPECT_EQ(v.capacity, expected[i]) << "after element " << i + 1;
  }
  EXPECT_EQ(Values(v), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Both inserts fit the first capacity of 2. Asking for one more slot with a step of 0 then raises
// the error, and the count stays as it was.
TEST(VectorTest, GrowthWithStepZeroRaisesCode6) {
  VectorP<Item> v(2, 0, true);
  v.Inserta(new Item(1));
  v.Inserta(new Item(2));
  EXPECT_EQ(ErrorOf([&] { v.Crece(1); }), "VQZerr:6--2,1,2,0");
  EXPECT_EQ(v.count, 2);
}

TEST(VectorTest, AccessOutsideOrOnANullSlotRaises) {
  VectorP<Item> v(2, 2, true);
  v.Inserta(new Item(10));
  v.Inserta(new Item(11));
  EXPECT_EQ(v[1]->value, 11);
  // Index 3 lies outside a count of 2. The next check shows that the first index past the end, 2,
  // is refused as well.
  EXPECT_EQ(ErrorOf([&] { v[3]; }), "VQZerr:7--2,3,2,2");
  EXPECT_EQ(ErrorOf([&] { v[2]; }), "VQZerr:7--2,2,2,2");
  EXPECT_EQ(ErrorOf([&] { v[-1]; }), "VQZerr:7--2,-1,2,2");
  // Inserting at 5 leaves null slots at 2, 3 and 4, so the count becomes 6 and the capacity 6 + 2
  // + 2 = 10. Index 3 is now inside the count but empty, hence code 8 instead of 7.
  v.Inserta(new Item(12), 5);
  EXPECT_EQ(ErrorOf([&] { v[3]; }), "VQZerr:8--6,3,10,2");
  // The caller picks the codes: the second argument is raised for an index outside the count, the
  // third for a null slot.
  EXPECT_EQ(ErrorOf([&] { v.CheckedSlot(9, 9, 10); }), "VQZerr:9--6,9,10,2");
  EXPECT_EQ(ErrorOf([&] { v.CheckedSlot(4, 9, 10); }), "VQZerr:10--6,4,10,2");

  Vector<DString> words(2, 2);
  // Two slots are allocated but none is in use: the bound is the count, not the capacity.
  EXPECT_EQ(ErrorOf([&] { words[0]; }), "VQZerr:7--0,0,2,2");
}

TEST(VectorTest, IndicesCountFromTheBaseIndex) {
  VectorP<Item> v(4, 4, true);
  v.baseIndex = 1;
  EXPECT_EQ(v.Inserta(new Item(1)), 1);
  EXPECT_EQ(v.Inserta(new Item(2)), 2);
  EXPECT_EQ(v[1]->value, 1);
  EXPECT_EQ(ErrorOf([&] { v[0]; }), "VQZerr:7--2,0,4,4");
  // The item lives on the stack while the vector owns its elements, so the refusal has to come
  // before the pointer is stored; otherwise the vector would delete it.
  Item low(0);
  EXPECT_EQ(ErrorOf([&] { v.Inserta(&low, 0); }), "VQZerr:14--2,0,4,4");

  Vector<Item> copies(4, 4);
  copies.baseIndex = 1;
  EXPECT_EQ(ErrorOf([&] { copies.Inserta(&low, 0); }), "VQZerr:12--0,0,4,4");
  EXPECT_EQ(copies.count, 0);
}

TEST(VectorTest, NullElementRaisesCode16) {
  VectorP<Item> pointers(2, 2, true);
  Vector<Item> copies(2, 2);
  // The index is reported just as it was passed, even where it lies outside the vector.
  EXPECT_EQ(ErrorOf([&] { pointers.Inserta(nullptr, -1); }), "VQZerr:16--0,-1,2,2");
  EXPECT_EQ(ErrorOf([&] { copies.Inserta(nullptr, 3); }), "VQZerr:16--0,3,2,2");
}

TEST(VectorTest, PointerInsertPadsWithNullsAndFillsNullSlotsInPlace) {
  VectorP<Item> v(0, 10, true);
  EXPECT_EQ(v.Inserta(new Item(5), 5), 5);
  EXPECT_EQ(v.count, 6);
  EXPECT_EQ(Values(v), (std::vector<int>{-1, -1, -1, -1, -1, 5}));
  // Slot 2 is still null, so it is filled where it is and the count stays 6.
  EXPECT_EQ(v.Inserta(new Item(2), 2), 2);
  EXPECT_EQ(Values(v), (std::vector<int>{-1, -1, 2, -1, -1, 5}));
  // An occupied slot moves up with the slots after it.
  EXPECT_EQ(v.Inserta(new Item(7), 2), 2);
  EXPECT_EQ(Values(v), (std::vector<int>{-1, -1, 7, 2, -1, -1, 5}));
  // Without an index the element goes to the end; the shift above raised the count to 7, so that
  // is its index.
  EXPECT_EQ(v.Inserta(new Item(9)), 7);
}

TEST(VectorTest, CopyingInsertCopiesShiftsAndAppendsPastTheEnd) {
  Vector<Item> v(2, 2);
  Item a(1), b(2), c(3), d(4);
  // An index of -1 appends; index 0 on the next line pushes the first copy up.
  EXPECT_EQ(v.Inserta(&a, -1), 0);
  EXPECT_EQ(v.Inserta(&b, 0), 0);
  a.value = 100;  // the vector holds its own copy
  EXPECT_EQ(Values(v), (std::vector<int>{2, 1}));
  // Past the end: appended, nothing written beyond the array.
  EXPECT_EQ(v.Inserta(&c, 40), 2);
  EXPECT_EQ(v.Inserta(&d, 1), 1);
  EXPECT_EQ(Values(v), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(v.count, 4);
  EXPECT_EQ(v[3].value, 3);
}

TEST(VectorTest, RemoveDeletesWhenOwningAndMovesLaterSlotsDown) {
  int deaths = 0;
  VectorP<Item> owning(4, 4, true);
  Item kept(9, &deaths);
  VectorP<Item> borrowing(4, 4, false);
  for (int i = 0; i < 3; ++i) owning.Inserta(new Item(i, &deaths));
  borrowing.Inserta(&kept);

  owning.Elimina(0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Values(owning), (std::vector<int>{1, 2}));
  // After the move down, the slot that became free at the old end is set to null.
  EXPECT_EQ(owning.slots[2], nullptr);
  // With two elements left, 2 and -1 are both outside; they are ignored without an error, unlike
  // in operator[].
  owning.Elimina(2);
  owning.Elimina(-1);
  EXPECT_EQ(owning.count, 2);

  borrowing.Elimina(0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(borrowing.count, 0);
}

TEST(VectorTest, ClearFreesTheArrayAndAStepOfZeroTakesTheOldCapacity) {
  int deaths = 0;
  VectorP<Item> v(4, 0, true);
  v.Inserta(new Item(1, &deaths));
  v.Inserta(new Item(2, &deaths));
  v.Vacia(true);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(v.count, 0);
  EXPECT_EQ(v.capacity, 0);
  EXPECT_EQ(v.slots, nullptr);
  // The step was 0, so the old capacity of 4 is taken over. Without it the vector could not grow
  // again from its capacity of 0.
  EXPECT_EQ(v.growStep, 4);
  v.Inserta(new Item(3, &deaths));
  EXPECT_EQ(v.capacity, 1 + 4 + 2);

  Item borrowed(5, &deaths);
  VectorP<Item> keep(2, 2, false);
  keep.Inserta(&borrowed);
  keep.Vacia(false);
  EXPECT_EQ(deaths, 2);
}

TEST(VectorTest, DestructionDeletesOnlyOwnedElements) {
  int deaths = 0;
  // Declared outside the inner block, so it is still alive when the deaths are counted and does
  // not add to them.
  Item borrowed(0, &deaths);
  {
    VectorP<Item> owning(2, 2, true);
    VectorP<Item> borrowing(2, 2, false);
    owning.Inserta(new Item(1, &deaths), 3);  // null slots before it
    borrowing.Inserta(&borrowed);
  }
  EXPECT_EQ(deaths, 1);
}

struct ByValue : VectorPO<Item> {
  ByValue() : VectorPO<Item>(4, 4, true) {}
  // Negative puts a first: for 1 and 5 the result is -4, which gives ascending order.
  int Compara(const Item* a, const Item* b) const override { return a->value - b->value; }
};

TEST(VectorTest, OrderedVectorInsertsAfterEqualsAndSorts) {
  ByValue v;
  for (int x : {5, 1, 5, 3}) v.InsertaOrdenado(new Item(x));
  EXPECT_EQ(Values(v), (std::vector<int>{1, 3, 5, 5}));
  // Changing a value in place does not move its slot: the order is now 9, 3, 5, 5 until Ordena
  // runs.
  v.slots[0]->value = 9;
  v.Ordena();
  EXPECT_EQ(Values(v), (std::vector<int>{3, 5, 5, 9}));
}

TEST(LibErrorTest, TextsAndAllocationCheck) {
  EXPECT_EQ(ErrorOf([] { Error_Vectores_QZ_x(7, "", 2, 3, 2, 2); }), "VQZerr:7--2,3,2,2");
  // The name stands between two dashes, so a first number of -1 shows as a double dash.
  EXPECT_EQ(ErrorOf([] { Error_Vectores_QZ_x(1, "Font", -1, 0, 0, 0); }), "VQZerr:1-Font--1,0,0,0");
  EXPECT_EQ(ErrorOf([] { Verifica_Ptr(nullptr, 8, 3); }), "VQZerr:15--8,3,-1,-1");
  int x;
  EXPECT_EQ(ErrorOf([&] { Verifica_Ptr(&x, 8, 3); }), "");
  // The text is cut to the 256-byte buffer.
  std::string longText(400, 'x');
  // 255 characters and the terminator fill the 256 bytes.
  EXPECT_EQ(ErrorOf([&] { Error_Vectores_QZ_x(1, longText.c_str(), 0, 0, 0, 0); }).size(), 255u);
}

TEST(LibErrorTest, GlobalsAtStartUp) {
  EXPECT_EQ(gDefaultCodePage, 65001);
  EXPECT_NE(gMainThreadId, 0u);
}

// Runs the locking on a thread of its own and waits for it a while: a lock that is not
// recursive, or not released, deadlocks that thread and fails the test instead of hanging
// it. The lock is shared with the thread, which may outlive the test when it deadlocks.
bool FinishesInTime(std::function<void(TCriticalSectionKDX&)> locking) {
  auto lock = std::make_shared<TCriticalSectionKDX>();
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  // The work is copied into the thread, because this function may return on a timeout while the
  // thread still uses it.
  std::thread([lock, done, locking] {
    locking(*lock);
    done->set_value();
  }).detach();
  return finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// Another thread takes the lock and lets it go.
void TakeOnAnotherThread(TCriticalSectionKDX& lock) {
  // It has to be a different thread, as a recursive lock would let its holder in again. The join
  // blocks for as long as the lock is held, which the caller's time limit turns into a failure.
  std::thread([&] { TCriticalSectionKDXEntra other(&lock, true); }).join();
}

TEST(LockTest, ScopedLockIsRecursiveAndReleasesOnExit) {
  EXPECT_TRUE(FinishesInTime([](TCriticalSectionKDX& lock) {
    {
      TCriticalSectionKDXEntra outer(&lock, true);
      TCriticalSectionKDXEntra inner(&lock, true);  // a nested loop on the same thread
    }
    TakeOnAnotherThread(lock);  // released: another thread can take it
  }));
}

TEST(LockTest, NoLockOrNoEnterHoldsNothing) {
  EXPECT_TRUE(FinishesInTime([](TCriticalSectionKDX& lock) {
    TCriticalSectionKDXEntra none(nullptr, true);
    TCriticalSectionKDXEntra notEntered(&lock, false);
    TakeOnAnotherThread(lock);
  }));
}

TEST(LockTest, ExcludesOtherThreads) {
  TCriticalSectionKDX lock;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        TCriticalSectionKDXEntra hold(&lock, true);
        // The increment is a plain read and write, so overlapping threads would lose counts and
        // the total would fall short of 4 x 10000.
        ++counter;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
