// Critical sections: recursive for their holder, exclusive between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/win32/CriticalSection.h"

namespace {

TEST(CriticalSectionTest, HolderEntersAgainAndOthersWait) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        EnterCriticalSection(&section);
        EnterCriticalSection(&section);
        ++counter;
        LeaveCriticalSection(&section);
        ++counter;
        LeaveCriticalSection(&section);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
  DeleteCriticalSection(&section);
}

// Entered twice and left once, the section is still held: another thread gets in only
// after the second leave, and so sees what was written before it.
TEST(CriticalSectionTest, HeldUntilLeftAsOftenAsEntered) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  std::atomic<int> written{0};
  int seen = -1;
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);
  std::thread other([&] {
    EnterCriticalSection(&section);
    seen = written.load();
    LeaveCriticalSection(&section);
  });
  LeaveCriticalSection(&section);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // room for a wrongly freed section to be taken
  written = 1;
  LeaveCriticalSection(&section);
  other.join();
  EXPECT_EQ(seen, 1);
  DeleteCriticalSection(&section);
}

}  // namespace
