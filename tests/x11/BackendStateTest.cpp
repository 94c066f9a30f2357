// Minimising, restoring, maximising and hiding, with the window manager's
// view of the window checked from outside.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using backend::Event;
using backend::ShowState;

class X11StateTest : public X11BackendTest {};
// Requests that only a window manager can carry out.
class X11ManagedStateTest : public X11BackendTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11StateTest, testing::Bool(), WindowManagerName);
INSTANTIATE_TEST_SUITE_P(X11, X11ManagedStateTest, testing::Values(true), WindowManagerName);

TEST_P(X11StateTest, MinimiseAndShowAgain) {
  const auto window = OpenWindow("Iconic", {10, 10, 60, 60});
  const auto client = inspector_->FindClient("Iconic");
  backend_->Show(window, ShowState::Minimized);
  ASSERT_TRUE(WaitFor(Event::Type::Minimized, window));
  EXPECT_TRUE(PumpUntil([&] { return !inspector_->Viewable(client); }));
  backend_->Show(window, ShowState::Normal);
  ASSERT_TRUE(WaitFor(Event::Type::Restored, window));
  EXPECT_TRUE(PumpUntil([&] { return inspector_->Viewable(client); }));
}

TEST_P(X11StateTest, StartsMinimised) {
  backend::WindowRequest request;
  request.bounds = {10, 10, 60, 60};
  request.title = "Starts iconic";
  const auto window = backend_->CreateWindow(request);
  backend_->Show(window, ShowState::Minimized);
  ASSERT_TRUE(WaitFor(Event::Type::Minimized, window));
  EXPECT_FALSE(inspector_->Viewable(inspector_->FindClient("Starts iconic")));
  backend_->Show(window, ShowState::Normal);
  EXPECT_TRUE(WaitFor(Event::Type::Restored, window));
}

TEST_P(X11StateTest, HideWithdrawsWithoutMinimising) {
  const auto window = OpenWindow("Hidden", {10, 10, 60, 60});
  const auto client = inspector_->FindClient("Hidden");
  backend_->Hide(window);
  EXPECT_TRUE(PumpUntil([&] { return !inspector_->Viewable(client); }));
  backend_->Show(window, ShowState::Normal);
  EXPECT_TRUE(PumpUntil([&] { return inspector_->Viewable(client); }));
  backend_->Pump(backend_->Now() + 100ms);
  for (const auto& event : recorder_.events) {
    EXPECT_NE(event.type, Event::Type::Minimized);
    EXPECT_NE(event.type, Event::Type::Restored);
  }
}

TEST_P(X11ManagedStateTest, IconifiedByTheUserAndMappedAgain) {
  const auto window = OpenWindow("Taskbar", {10, 10, 60, 60});
  const auto client = inspector_->FindClient("Taskbar");
  inspector_->RequestIconify(client);
  ASSERT_TRUE(WaitFor(Event::Type::Minimized, window));
  EXPECT_EQ(inspector_->Longs(client, "WM_STATE").at(0), 3) << "IconicState";
  backend_->Show(window, ShowState::Normal);
  ASSERT_TRUE(WaitFor(Event::Type::Restored, window));
  EXPECT_TRUE(PumpUntil([&] { return inspector_->Viewable(client); }));
}

// The library sizes its windows itself: a manager offers to resize or
// maximise a window only while the program has it maximised.
TEST_P(X11ManagedStateTest, ActionsOfferedForEachKindAndState) {
  const auto window = OpenWindow("Main", {10, 10, 60, 60});
  OpenDialog(window, "Dialog", {0, 0, 80, 40});
  struct Case {
    const char* title;
    ShowState state;
    std::vector<const char*> offered, withheld;
  };
  const std::vector<const char*> sizing = {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"};
  const Case cases[] = {
      {"Main", ShowState::Normal, {"MOVE", "MINIMIZE", "CLOSE"}, sizing},
      {"Dialog", ShowState::Normal, {"MOVE", "CLOSE"}, sizing},
      {"Main", ShowState::Maximized, {"MAXIMIZE_HORZ", "MAXIMIZE_VERT"}, {}},
      {"Main", ShowState::Normal, {"MOVE", "MINIMIZE", "CLOSE"}, sizing},
  };
  for (const Case& item : cases) {
    const auto client = inspector_->FindClient(item.title);
    if (std::string(item.title) == "Main") backend_->Show(window, item.state);
    const auto offers = [&](const char* action) { return inspector_->Offers(client, action); };
    EXPECT_TRUE(PumpUntil([&] {
      return std::all_of(item.offered.begin(), item.offered.end(), offers) &&
             std::none_of(item.withheld.begin(), item.withheld.end(), offers);
    })) << item.title
        << (item.state == ShowState::Maximized ? " maximised" : "");
  }
}

TEST_P(X11StateTest, MaximisedFillsTheScreenAndNormalGoesBack) {
  const auto window = OpenWindow("Maximised", {10, 10, 60, 60});
  const auto client = inspector_->FindClient("Maximised");
  backend_->Show(window, ShowState::Maximized);
  EXPECT_TRUE(PumpUntil([&] {
    return inspector_->Size(client) == Point{1024, 768};
  })) << inspector_->Size(client).x
      << "x" << inspector_->Size(client).y;
  std::vector<std::string> states;
  for (const long atom : inspector_->Longs(client, "_NET_WM_STATE"))
    states.push_back(inspector_->AtomName(atom));
  EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MAXIMIZED_VERT"), states.end());
  EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MAXIMIZED_HORZ"), states.end());
  // The library is told the new size, which it did not ask for itself.
  EXPECT_TRUE(PumpUntil([&] {
    return std::any_of(recorder_.events.begin(), recorder_.events.end(), [&](const Event& event) {
      return event.type == Event::Type::Moved && event.window == window && event.rect.width == 1024 &&
             event.rect.height == 768;
    });
  }));
  backend_->Show(window, ShowState::Normal);
  EXPECT_TRUE(PumpUntil([&] { return inspector_->Size(client) == Point{60, 60}; }));
}

TEST_P(X11StateTest, MaximisedBeforeTheFirstMap) {
  backend::WindowRequest request;
  request.bounds = {10, 10, 60, 60};
  request.title = "Starts maximised";
  const auto window = backend_->CreateWindow(request);
  backend_->Show(window, ShowState::Maximized);
  ASSERT_TRUE(WaitFor(Event::Type::Expose, window));
  const auto client = inspector_->FindClient("Starts maximised");
  EXPECT_TRUE(PumpUntil([&] { return inspector_->Size(client) == Point{1024, 768}; }));
}

}  // namespace
}  // namespace x11test
