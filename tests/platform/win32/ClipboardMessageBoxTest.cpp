/*
 * Exercises the clipboard, local memory blocks and message boxes on a headless display, so no
 * window or user is needed. Clipboard text goes in as a LocalAlloc block and is read back as UTF-8
 * whichever format was asked for, which lets one expected string serve both formats. Message boxes
 * take their answers from a queue or from their default button, and are then checked through a log
 * and an observer. The fixtures set up and reset the display around each test, because that state
 * is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/win32/Utf.h"

namespace {

// SetClipboardData accepts only blocks from LocalAlloc and takes them over on success, so callers
// do not free the result. The size must include the terminator when one is wanted.
HANDLE Block(const void* bytes, size_t size) {
  HLOCAL block = LocalAlloc(LMEM_FIXED, size);
  std::memcpy(block, bytes, size);
  return block;
}

// The clipboard must be open. Anything but CF_TEXT is read as UTF-16, so pass no other formats
// than the two text ones.
std::string ReadText(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (!data) return "<none>";
  if (format == CF_TEXT) return static_cast<const char*>(data);
  return platform::ToUtf8(static_cast<const char16_t*>(data));
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::UseHeadlessDisplay(); }
  void TearDown() override { platform::ResetDisplay(); }
};

TEST_F(ClipboardTest, TextRoundTripsInBothFormatsAndEachIsMadeFromTheOther) {
  // The literal is split because e is a hex digit and would otherwise be read as part of the
  // escape \x9f.
  const std::string utf8 =
      "Stra\xc3\x9f"
      "e \xe2\x82\xac";
  const std::u16string utf16 = u"Stra\u00dfe \u20ac";
  struct Case {
    UINT setAs;
  } cases[] = {{CF_TEXT}, {CF_UNICODETEXT}};
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // The size is in bytes and includes the terminator: 11 + 1 = 12 for UTF-8, and (8 + 1) * 2 =
    // 18 for UTF-16.
    HANDLE block = c.setAs == CF_TEXT ? Block(utf8.c_str(), utf8.size() + 1)
                                      : Block(utf16.c_str(), (utf16.size() + 1) * sizeof(char16_t));
    EXPECT_EQ(SetClipboardData(c.setAs, block), block);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(ReadText(CF_TEXT), utf8) << c.setAs;
    EXPECT_EQ(ReadText(CF_UNICODETEXT), utf8) << c.setAs;
    CloseClipboard();
  }
  // New text replaces what was made from the old one.
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("old", 4));
  // Reading the other format here makes the converted text exist before the next set, so a stale
  // copy would show up as "old" below.
  EXPECT_EQ(ReadText(CF_UNICODETEXT), "old");
  SetClipboardData(CF_TEXT, Block("new", 4));
  EXPECT_EQ(ReadText(CF_UNICODETEXT), "new");
  EmptyClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardTest, ClosedOrBusyClipboardAndForeignHandlesAreRefused) {
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Starts as TRUE so that only a refusal from the other thread can make the check pass. This
  // thread holds the clipboard meanwhile.
  BOOL otherThreadOpened = TRUE;
  std::thread([&] { otherThreadOpened = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(otherThreadOpened);
  // An array on the stack never came from LocalAlloc, so it is refused as a handle.
  char notABlock[8] = "x";
  EXPECT_EQ(SetClipboardData(CF_TEXT, notABlock), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Text without its terminator is read no further than its block.
  SetClipboardData(CF_TEXT, Block("abc", 3));
  EXPECT_EQ(ReadText(CF_UNICODETEXT), "abc");
  EmptyClipboard();
  CloseClipboard();
}

TEST(LocalMemory, BlocksAreTrackedSoThatBadFreesFail) {
  HLOCAL block = LocalAlloc(LPTR, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LocalSize(block), 16u);
  // LPTR asks for zeroed memory; the last of the 16 bytes is checked.
  EXPECT_EQ(static_cast<char*>(block)[15], 0);
  EXPECT_EQ(LocalLock(block), block);
  // LocalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(LocalFree(block), nullptr);
  EXPECT_EQ(LocalFree(block), block);  // freed already
  EXPECT_EQ(LocalSize(block), 0u);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseHeadlessDisplay();
    platform::ResetMessageBoxes();
  }
  void TearDown() override {
    platform::ResetMessageBoxes();
    platform::ResetDisplay();
  }
};

TEST_F(MessageBoxTest, AnswersComeFromTheQueueThenFromTheDefaultButton) {
  platform::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Save?", u"Lumtra", MB_YESNO), IDNO);
  // MB_OKCANCEL has only two buttons, so a default of the third falls back to the first, IDOK.
  struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK | MB_ICONHAND, IDOK},      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", c.type), c.answer) << c.type;
  auto log = platform::MessageBoxLog();
  // One queued answer plus the six cases; log[1] is therefore the first case.
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[0].text, u"Save?");
  EXPECT_EQ(log[0].caption, u"Lumtra");
  EXPECT_EQ(log[0].answer, IDNO);
  EXPECT_EQ(log[1].type, static_cast<UINT>(MB_OK | MB_ICONHAND));
}

// The observer hears of every box and whether nobody but the default button answered it,
// which a run without a window prints for its user.
TEST_F(MessageBoxTest, TheObserverHearsWhichBoxesAnsweredThemselves) {
  // The observer lambda captures nothing, so it needs a static list. Clearing it matters when the
  // test runs repeatedly in one process.
  static std::vector<std::pair<std::u16string, bool>> heard;
  heard.clear();
  platform::SetMessageBoxObserver([](const platform::MessageBoxRecord& box, bool byItself) {
    heard.push_back({box.text, byItself});
  });
  platform::QueueMessageBoxAnswer(IDNO);
  MessageBoxW(nullptr, u"queued", u"c", MB_YESNO);
  MessageBoxW(nullptr, u"alone", u"c", MB_YESNO);
  // Removed before the third box, which must not be heard: two entries remain.
  platform::SetMessageBoxObserver(nullptr);
  MessageBoxW(nullptr, u"unheard", u"c", MB_OK);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::make_pair(std::u16string(u"queued"), false));
  EXPECT_EQ(heard[1], std::make_pair(std::u16string(u"alone"), true));
}

}  // namespace
