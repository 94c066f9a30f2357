// The failure box on X11, shown by a small program built from the same
// library as the clock when its button's handler fails: a dialog of its own
// over the program's window, under the application title, that Enter
// dismisses, after which the program goes on.
#include "tests/x11/ProgramFixture.h"

namespace x11test {
namespace {

// The program file is named failing_program, and so is the application.
constexpr const char* kTitle = "failing_program";
// The middle of its button, 60 by 30 at 10,50 in the window at 100,50.
constexpr Point kButton{100 + 10 + 30, 50 + 50 + 15};

class X11ClockFailureBoxTest : public X11ProgramTest {
 protected:
  // Clicks the failing button and waits for the box: the other window
  // under the application title.
  Inspector::Handle OpenBox() {
    Click(kButton.x, kButton.y);
    Inspector::Handle box = 0;
    Eventually([&] {
      for (const auto window : inspector_->ViewableClients(kTitle))
        if (window != main_) box = window;
      return box != 0;
    });
    return box;
  }

  Inspector::Handle main_ = 0;
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockFailureBoxTest, kBareAndOpenbox, DesktopName);

TEST_P(X11ClockFailureBoxTest, ADialogForTheWindowUnderTheTitleThatEnterDismisses) {
  main_ = Launch(FAILING_PROGRAM, kTitle);
  ASSERT_NE(main_, 0u);
  const auto box = OpenBox();
  ASSERT_NE(box, 0u) << "no failure box";
  EXPECT_EQ(inspector_->Longs(box, "WM_TRANSIENT_FOR"), (std::vector<long>{static_cast<long>(main_)}));
  EXPECT_EQ(inspector_->Text(box, "WM_NAME"), kTitle);
  ASSERT_TRUE(Eventually([&] { return inspector_->Focus() == box; })) << "the box has no focus";
  Tap("Return");
  EXPECT_TRUE(Eventually([&] { return inspector_->ViewableClients(kTitle) == std::vector{main_}; }));
  EXPECT_TRUE(StillRunningAfterAWhile());
  inspector_->SendDeleteRequest(main_);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(X11ClockFailureBoxTest, AClickOnTheWindowBeneathOpensNoSecondBox) {
  main_ = Launch(FAILING_PROGRAM, kTitle);
  ASSERT_NE(main_, 0u);
  const auto box = OpenBox();
  ASSERT_NE(box, 0u) << "no failure box";
  Click(kButton.x, kButton.y);
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_EQ(inspector_->ViewableClients(kTitle).size(), 2u);
  ASSERT_TRUE(Eventually([&] { return inspector_->Focus() == box; })) << "the box lost the focus";
  Tap("Return");
  EXPECT_TRUE(Eventually([&] { return inspector_->ViewableClients(kTitle) == std::vector{main_}; }));
}

}  // namespace
}  // namespace x11test
