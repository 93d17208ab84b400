// The screen factory and the screens' common base: screens made by class name with their
// arguments, the arguments' kinds, recognising a screen on the page stack, and the skin
// page a screen class loads.
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "app/AppFixture.h"

namespace app_test {
namespace {

// Registers fake screen classes in the application's registry, makes screens from them by class
// name and checks what the new screen carries. The argument list is also tried alone, with no
// application, because its kinds and comparisons need none. The remaining cases take the fixture's
// root page, whose class is TPageMain, to check recognition by class and events left unhandled.
class ScreenFactory : public AppTest {};

TEST_F(ScreenFactory, MakesARegisteredClassWithTheApplicationAndTheArguments) {
  fakes.Register(app->screens, "TPageMenu");
  TLumtraScreen* screen = app->CreateScreen("TPageMenu", {-1, DString("Main"), true});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->application, app.get());
  EXPECT_EQ(screen->engine, &ui());
  EXPECT_STREQ(screen->ClassName().c_str(), "TPageMenu");
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{-1, DString("Main"), true}));
  // The caller owns what CreateScreen returns; this screen is never shown, so it is deleted here.
  delete screen;
  EXPECT_EQ(app->CreateScreen("TPageNobodyMade", {}), nullptr);
  EXPECT_FALSE(app->screens.IsRegistered("TPageNobodyMade"));
}

TEST_F(ScreenFactory, ALaterRegistrationReplacesTheEarlierOne) {
  fakes.Register(app->screens, "TPageMenu", 1);
  // The two registrations differ only in the last argument, 1 and then 0, and the modal result has
  // to follow the second.
  fakes.Register(app->screens, "TPageMenu", 0);
  std::unique_ptr<TLumtraScreen> screen(app->CreateScreen("TPageMenu", {}));
  ui().ShowModal(screen.get());
  EXPECT_EQ(screen->result, 0);
}

TEST(ScreenArguments, KeepTheirKindsAndObjectTypes) {
  int number = 3;
  const int& constant = number;
  // The cast gives the null pointer an object type, so that argument 4 can still be asked for as a
  // TLumtraScreen.
  TScreenArguments arguments{7, true, DString("text"), &number, static_cast<TLumtraScreen*>(nullptr)};
  EXPECT_EQ(arguments.Count(), 5);
  EXPECT_EQ(arguments.Int(0), 7);
  EXPECT_TRUE(arguments.Bool(1));
  EXPECT_STREQ(arguments.Text(2).c_str(), "text");
  EXPECT_EQ(arguments.Object<int>(3), &number);
  EXPECT_EQ(arguments.Object<const int>(3), &number) << "const or not, the same object";
  EXPECT_EQ(arguments.Object<TLumtraScreen>(4), nullptr);
  EXPECT_THROW(arguments.Object<long>(3), std::bad_cast);
  // Argument 1 holds true, and a bool is not converted to a number on reading.
  EXPECT_THROW(arguments.Int(1), std::bad_variant_access);
  EXPECT_THROW(arguments.Text(9), std::out_of_range);
  EXPECT_EQ((TScreenArguments{&constant}), (TScreenArguments{&number}));
  // In plain C++ 1 == true holds; here the kinds are compared as well.
  EXPECT_NE((TScreenArguments{1}), (TScreenArguments{true}));
  EXPECT_NE((TScreenArguments{DString("a")}), (TScreenArguments{DString("b")}));
  EXPECT_NE((TScreenArguments{1}), (TScreenArguments{1, 2}));
  // A text literal is a text, never an object.
  TScreenArguments literal{DString("x")};
  EXPECT_STREQ(literal.Text(0).c_str(), "x");
}

TEST_F(ScreenFactory, RecognisesScreensByClassOnTheStack) {
  EXPECT_TRUE(IsScreen(root, "TPageMain"));
  EXPECT_FALSE(IsScreen(root, "TPageMap"));
  EXPECT_EQ(AsScreen(root, "TPageMain"), root);
  // A page on the same engine that is not one of the application's screens, so it has no screen
  // class to match.
  TPDAUIEngineElementPage plain(&ui());
  EXPECT_FALSE(IsScreen(&plain, "TPageMain"));
  EXPECT_FALSE(IsScreen(nullptr, "TPageMain"));
}

TEST(ScreenPageNames, DropTheClassPrefix) {
  EXPECT_STREQ(ScreenPageName("TPageMenuAddress").c_str(), "pageMenuAddress");
  EXPECT_STREQ(ScreenPageName("TPageSplash").c_str(), "pageSplash");
  // A name without the TPage prefix is kept whole and still gets "page" in front.
  EXPECT_STREQ(ScreenPageName("Gallery").c_str(), "pageGallery");
}

TEST_F(ScreenFactory, ScreensLeaveEventsTheyDoNotKnowUnhandled) {
  TPDAUIEngineCommand command(nullptr, "OrvaEngCommand:901");
  root->OnEvent(command);
  EXPECT_FALSE(command.handled);
}

}  // namespace
}  // namespace app_test
