// Failures that escape handlers: the failure display, the modal box and the
// start-up failures of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "backend/Accessibility.h"
#include "base/Exceptions.h"
#include "os/ProgramFile.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/TestForm.h"

using backend::HeadlessBackend;
using backend::Key;
using testing_support::OpenFailureBox;
using testing_support::TTestForm;
using testing_support::WindowOf;

namespace {

constexpr int kButtonX = 140, kButtonY = 115;  // the test form's button on the screen
constexpr int kImageX = 150, kImageY = 70;     // a point of its picture, (50, 20) on the picture

class FailureBox : public testing::Test {
 protected:
  void SetUp() override {
    TTestForm::ResetHandlers();
    app = std::make_unique<TApplication>(backend, "CLOCK", resources);
    app->CreateForm(form);
  }
  void TearDown() override {
    app.reset();
    TTestForm::ResetHandlers();
  }
  void Click(int x, int y) {
    script.Then([=](HeadlessBackend& b) {
      b.Press(x, y);
      b.Release(x, y);
    });
  }
  int OpenBoxes() const {
    int open = 0;
    for (backend::WindowId id : backend.Windows()) {
      const auto* window = backend.Window(id);
      if (window->request.kind == backend::WindowKind::Dialog && window->mapped) ++open;
    }
    return open;
  }

  HeadlessBackend backend;
  testing_support::Script script{backend};
  ui::ResourceTable resources = testing_support::TestFormResources();
  std::unique_ptr<TApplication> app;
  TTestForm* form = nullptr;
};

TEST_F(FailureBox, ShowsTheMessageUnderTheTitleAndTheProgramGoesOnAfterOk) {
  TTestForm::onClick = [] { throw Exception("Out of memory"); };
  Click(kButtonX, kButtonY);
  script.Then([&](HeadlessBackend& b) {
    TMessageBox* box = OpenFailureBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Lines(), std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(WindowOf(b, *box).request.title, "Clock");
    EXPECT_TRUE(box->OkButton().Focused());
    EXPECT_FALSE(form->Handle().Enabled());
    b.Tap(Key::Return);
  });
  script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(OpenBoxes(), 0);
    EXPECT_TRUE(form->Handle().Enabled());
    EXPECT_EQ(b.ActiveWindow(), form->Handle().BackendId());
    EXPECT_TRUE(form->Button1->Focused());
    app->Terminate();
  });
  app->Run();
  EXPECT_FALSE(script.SessionEnded());
}

TEST_F(FailureBox, AScreenReaderHearsADialogWithTheMessageAndOkFocused) {
  TTestForm::onClick = [] { throw Exception("Out of memory"); };
  script.Then([](HeadlessBackend& b) { b.RecordAccessibleChanges(); });
  Click(kButtonX, kButtonY);
  script.Then([&](HeadlessBackend& b) {
    TMessageBox* box = OpenFailureBox();
    ASSERT_NE(box, nullptr);
    const backend::WindowId window = box->Handle().BackendId();
    backend::AccessibleNode dialog, message, ok;
    ASSERT_TRUE(b.Accessible()->Describe(window, backend::kWindowNode, dialog));
    EXPECT_EQ(dialog.role, backend::AccessibleRole::Dialog);
    EXPECT_EQ(dialog.name, "Clock");
    EXPECT_TRUE(dialog.states & backend::kAccessibleActive);
    ASSERT_EQ(dialog.children.size(), 2u);
    ASSERT_TRUE(b.Accessible()->Describe(window, dialog.children[0], message));
    EXPECT_EQ(message.role, backend::AccessibleRole::Label);
    EXPECT_EQ(message.text, "Out of memory.");
    ASSERT_TRUE(b.Accessible()->Describe(window, dialog.children[1], ok));
    EXPECT_EQ(ok.name, "OK");
    EXPECT_TRUE(ok.states & backend::kAccessibleFocused);
    const auto heard = b.TakeAccessibleChanges();
    using Notice = HeadlessBackend::AccessibleNotice;
    EXPECT_TRUE(
        std::ranges::count(heard, Notice{window, backend::kWindowNode, backend::AccessibleChange::Active}));
    EXPECT_TRUE(
        std::ranges::count(heard, Notice{window, dialog.children[1], backend::AccessibleChange::Focus}));
    b.Tap(Key::Return);
  });
  script.Then([&](HeadlessBackend&) { app->Terminate(); });
  app->Run();
}

TEST_F(FailureBox, SpaceAndEscapeDismissItToo) {
  for (Key key : {Key::Space, Key::Escape}) {
    TTestForm::onClick = [] { throw Exception("x"); };
    Click(kButtonX, kButtonY);
    script.Then([&, key](HeadlessBackend& b) {
      EXPECT_EQ(OpenBoxes(), 1);
      b.Tap(key);
    });
    script.Then([&](HeadlessBackend&) { EXPECT_EQ(OpenBoxes(), 0); });
  }
  script.Then([&](HeadlessBackend&) { app->Terminate(); });
  app->Run();
}

TEST_F(FailureBox, IsModalWhileTimerTicksGoOn) {
  int clicks = 0, ticks = 0;
  TTestForm::onClick = [&] {
    ++clicks;
    throw Exception("failed");
  };
  TTestForm::onTimer = [&] { ++ticks; };
  Click(kButtonX, kButtonY);
  int ticksAtBox = 0;
  script.Then([&](HeadlessBackend&) { ticksAtBox = ticks; });
  Click(kButtonX, kButtonY);  // the clock's own button takes no input now
  script.WaitFor(std::chrono::seconds(3));
  script.Then([&](HeadlessBackend&) {
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(OpenBoxes(), 1);
    EXPECT_GE(ticks, ticksAtBox + 2);
    app->Terminate();
  });
  app->Run();
}

TEST_F(FailureBox, AFurtherFailureOpensAFurtherBoxOverTheFirst) {
  TTestForm::onTimer = [] { throw Exception("tick failed"); };
  script.WaitFor(std::chrono::seconds(2));  // two ticks go by
  script.Then([&](HeadlessBackend& b) {
    EXPECT_GE(OpenBoxes(), 2);
    TMessageBox* top = OpenFailureBox();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(b.ActiveWindow(), top->Handle().BackendId());
    app->Terminate();
  });
  app->Run();
}

TEST_F(FailureBox, AnAbortIsSilent) {
  int clicks = 0;
  TTestForm::onClick = [&] {
    ++clicks;
    throw EAbort("quiet");
  };
  Click(kButtonX, kButtonY);
  script.Then([&](HeadlessBackend&) { EXPECT_EQ(OpenBoxes(), 0); });
  Click(kButtonX, kButtonY);
  script.Then([&](HeadlessBackend&) {
    EXPECT_EQ(clicks, 2);
    app->Terminate();
  });
  app->Run();
}

TEST_F(FailureBox, AFailureOfAnotherKindShowsAnApplicationError) {
  TTestForm::onClick = [] { throw std::runtime_error("%s%n"); };
  Click(kButtonX, kButtonY);
  script.Then([&](HeadlessBackend& b) {
    TMessageBox* box = OpenFailureBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowOf(b, *box).request.title, "Application Error");
    ASSERT_FALSE(box->Lines().empty());
    const std::string module(os::ProgramFileName(os::ProgramFilePath()));
    EXPECT_EQ(box->Lines()[0].rfind("Exception std::runtime_error in module " + module + " at ", 0), 0u)
        << box->Lines()[0];
    app->Terminate();
  });
  app->Run();
}

TEST_F(FailureBox, TheMouseCaptureEndsBeforeTheBoxIsShown) {
  std::vector<std::string> events;
  TTestForm::onMouse = [&](const std::string& event, int x, int y) {
    events.push_back(event + " " + std::to_string(x) + "," + std::to_string(y) + (OpenBoxes() ? " box" : ""));
    if (event == "move") throw Exception("drag failed");
  };
  script.Then([](HeadlessBackend& b) {
    b.Press(kImageX, kImageY);
    b.MoveTo(kImageX + 10, kImageY + 5, backend::kLeftButton);
  });
  script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(events, (std::vector<std::string>{"down 50,20", "move 60,25", "up -1,-1"}));
    EXPECT_EQ(OpenBoxes(), 1);
    EXPECT_EQ(b.Grab(), 0u);
    app->Terminate();
  });
  app->Run();
}

TEST(FailureBoxAtStartUp, AMissingDescriptionShowsOneBoxAndExitsWithZero) {
  testing_support::HeadlessRun run;
  int boxes = 0;
  run.script.Then([&](HeadlessBackend& b) {
    for (backend::WindowId id : b.Windows()) {
      const auto* window = b.Window(id);
      EXPECT_EQ(window->request.kind, backend::WindowKind::Dialog);  // no clock window at all
      ++boxes;
    }
    TMessageBox* box = OpenFailureBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Lines(), std::vector<std::string>{"Resource TForm1 not found."});
    EXPECT_EQ(WindowOf(b, *box).request.title, "Clock");
    b.Tap(Key::Return);
  });
  run.Run({});
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
