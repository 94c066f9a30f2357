// The timer component on the headless backend's virtual time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "base/Exceptions.h"
#include "tests/support/Script.h"
#include "tests/support/TestForm.h"
#include "ui/Application.h"

using backend::HeadlessBackend;
using testing_support::TTestForm;
using namespace std::chrono_literals;

namespace {

class Timer : public testing::Test {
 protected:
  void SetUp() override {
    TTestForm::ResetHandlers();
    app = std::make_unique<TApplication>(backend, "/usr/bin/clock", resources);
    start = backend.Now();
  }
  void TearDown() override {
    app.reset();
    TTestForm::ResetHandlers();
  }
  // Milliseconds since the test began, at each tick.
  void RecordTicks() {
    TTestForm::onTimer = [this] {
      ticks.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(backend.Now() - start).count());
    };
  }

  HeadlessBackend backend;
  testing_support::Script script{backend};
  ui::ResourceTable resources = testing_support::TestFormResources();
  std::unique_ptr<TApplication> app;
  TTestForm* form = nullptr;
  backend::TimePoint start;
  std::vector<std::int64_t> ticks;
};

TEST_F(Timer, TicksOnAFixedScheduleFromItsStart) {
  RecordTicks();
  app->CreateForm(form);
  script.EndSessionAfter(3500ms);
  app->Run();
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000}));
}

TEST_F(Timer, ABusyLoopGetsOneTickAfterwardsNotABurst) {
  RecordTicks();
  app->CreateForm(form);
  script.Then([](HeadlessBackend& b) { b.Advance(4500ms); });  // the program was busy
  script.EndSessionAfter(1600ms);
  app->Run();
  // The missed periods are dropped; the schedule itself goes on.
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{4500, 5000, 6000}));
}

TEST_F(Timer, InputThatCameDuringABusyTickGoesBeforeTheNextTick) {
  std::vector<std::string> order;
  TTestForm::onTimer = [&] {
    order.push_back("tick");
    if (order.size() == 1) {
      backend.Press(110, 60);  // on the picture, while the handler is still busy
      backend.Advance(1500ms);
    }
  };
  TTestForm::onMouse = [&](const std::string& event, int, int) { order.push_back(event); };
  app->CreateForm(form);
  script.EndSessionAfter(2000ms);
  app->Run();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], "tick");
  EXPECT_EQ(order[1], "down");
  EXPECT_EQ(order[2], "tick");
}

TEST_F(Timer, ChangingEnabledOrIntervalOrHandlerStartsAFreshPeriod) {
  RecordTicks();
  app->CreateForm(form);
  script.Then([&](HeadlessBackend& b) {
    b.Advance(700ms);
    form->Timer1->SetInterval(1000);  // the same value: nothing changes
    form->Timer1->SetInterval(500);
  });
  script.WaitFor(std::chrono::milliseconds(500));  // the tick at 1200
  script.Then([&](HeadlessBackend& b) {
    b.Advance(300ms);
    form->Timer1->SetEnabled(false);
    form->Timer1->SetEnabled(true);
  });
  script.WaitFor(std::chrono::milliseconds(500));  // the tick at 2000
  script.Then([&](HeadlessBackend& b) {
    b.Advance(100ms);
    // Another handler, which records the ticks as well.
    form->Timer1->SetOnTimer([this](TObject* sender) { form->Timer1Timer(sender); });
  });
  script.EndSessionAfter(1200ms);
  app->Run();
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1200, 2000, 2600, 3100}));
}

TEST_F(Timer, NoTimerToBeHadFailsTheFormsCreation) {
  app->System().TimerTable().SetLimit(0);
  try {
    app->CreateForm(form);
    FAIL() << "the form was created";
  } catch (const EOutOfResources& failure) {
    EXPECT_STREQ(failure.what(), "Not enough timers available");
  }
  EXPECT_EQ(form, nullptr);
}

TEST_F(Timer, AFailingTickIsReportedAndTheTimerGoesOn) {
  int calls = 0;
  TTestForm::onTimer = [&] {
    if (++calls == 1) throw EAbort("silent");  // reported, though not shown
  };
  app->CreateForm(form);
  script.EndSessionAfter(2500ms);
  app->Run();
  EXPECT_EQ(calls, 2);
}

TEST_F(Timer, DestroyingTheTimerStopsIt) {
  RecordTicks();
  app->CreateForm(form);
  script.Then([&](HeadlessBackend&) { delete form->Timer1; });
  script.EndSessionAfter(3000ms);
  app->Run();
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
