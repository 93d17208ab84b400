// The event and command record: defaults, constructor forms, copies and native messages.
#include <gtest/gtest.h>

#include <cstdint>

#include "uiengine/Command.h"

namespace {

// Makes a sender out of a bare number. Such a pointer may only be compared and must not be
// followed, since no element lies behind it.
TPDAUIEngineElement* FakeElement(uintptr_t value) {
  return reinterpret_cast<TPDAUIEngineElement*>(value);
}

}  // namespace

// A record that nothing has touched already reads as handled, so a false in that field must have
// been set on purpose, as CopiesAreIndependent does.
TEST(Command, FreshRecordCountsAsHandled) {
  TPDAUIEngineCommand command;
  EXPECT_EQ(command.sender, nullptr);
  EXPECT_STREQ(command.name.c_str(), "");
  EXPECT_EQ(command.x, 0);
  EXPECT_EQ(command.y, 0);
  EXPECT_EQ(command.data, 0);
  EXPECT_EQ(command.result, 0);
  EXPECT_TRUE(command.handled);
  EXPECT_EQ(command.elapsedMs, 0);
}

TEST(Command, ConstructorsTakeXBeforeYAndStoreYFirst) {
  TPDAUIEngineCommand tap(FakeElement(0x10), "onTap", 13, 24);
  EXPECT_EQ(tap.sender, FakeElement(0x10));
  EXPECT_STREQ(tap.name.c_str(), "onTap");
  EXPECT_EQ(tap.x, 13);
  EXPECT_EQ(tap.y, 24);
  EXPECT_EQ(tap.data, 0);
  EXPECT_TRUE(tap.handled);
  // y is the first field after the name.
  EXPECT_LT(reinterpret_cast<const char*>(&tap.y), reinterpret_cast<const char*>(&tap.x));

  // The form without numbers leaves both coordinates at 0.
  TPDAUIEngineCommand load(nullptr, DString("load"));
  EXPECT_STREQ(load.name.c_str(), "load");
  EXPECT_EQ(load.x, 0);
}

TEST(Command, DataHoldsAWholePointer) {
  // Checked while compiling: a narrower field would cut a 64-bit address, and the cast back to a
  // pointer would give another one.
  static_assert(sizeof(TPDAUIEngineCommand::data) == sizeof(void*), "data must hold a pointer");
  int item = 0;
  // The single intptr_t argument goes to data, not to x, which is why both coordinates are
  // expected to stay 0.
  TPDAUIEngineCommand chosen(nullptr, "menuItemChosen", reinterpret_cast<intptr_t>(&item));
  EXPECT_EQ(reinterpret_cast<int*>(chosen.data), &item);
  EXPECT_EQ(chosen.x, 0);
  EXPECT_EQ(chosen.y, 0);
}

TEST(Command, CopiesAreIndependent) {
  TPDAUIEngineCommand first(nullptr, "ok", 1, 2);
  first.result = 7;
  first.handled = false;
  first.elapsedMs = 650;
  // The copy constructor is tried here and assignment further down. In both, changing the name of
  // the copy must not reach the first record, while the plain fields carry their values over.
  TPDAUIEngineCommand copy(first);
  copy.name = "cancel";
  EXPECT_STREQ(first.name.c_str(), "ok");
  EXPECT_EQ(copy.result, 7);
  EXPECT_FALSE(copy.handled);
  EXPECT_EQ(copy.elapsedMs, 650);
  TPDAUIEngineCommand assigned;
  assigned = first;
  assigned.name = "other";
  EXPECT_STREQ(first.name.c_str(), "ok");
  EXPECT_EQ(assigned.x, 1);
  EXPECT_EQ(assigned.y, 2);
}

// Values wider than 32 bits show the cut: y keeps only 0x12345678 of the first parameter, and x
// takes the low half 0x87654321, which is negative as an int32_t. The upper 0x7F00 survives only
// in nativeWParam and nativeLParam, so a pointer sent in a message has to be read from those.
TEST(Command, NativeMessagesPutTheFirstParameterInYAndKeepBothWhole) {
  WPARAM wParam = static_cast<WPARAM>(0x00007F0012345678ull);
  LPARAM lParam = static_cast<LPARAM>(0x00007F0087654321ll);
  TPDAUIEngineCommand command =
      TPDAUIEngineCommand::FromNativeMessage(nullptr, "WM_ORVANE_API", wParam, lParam);
  EXPECT_STREQ(command.name.c_str(), "WM_ORVANE_API");
  EXPECT_EQ(command.y, 0x12345678);
  EXPECT_EQ(command.x, static_cast<int32_t>(0x87654321u));
  EXPECT_EQ(command.nativeWParam, wParam);
  EXPECT_EQ(command.nativeLParam, lParam);
  EXPECT_TRUE(command.handled);
}
