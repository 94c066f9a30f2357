// A window's state with the window manager, step by step: what each request
// of the program and each report of the server asks the backend to do.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend/x11/WindowManagerState.h"

namespace {

using backend::WindowManagerState;
using backend::WmRequest;
using backend::WmRequests;
using Phase = WindowManagerState::Phase;
using R = WmRequest;

constexpr bool kManaged = true;
constexpr bool kUnmanaged = false;
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

struct Step {
  std::string what;
  std::function<WmRequests(WindowManagerState&)> step;
  std::vector<WmRequest> requests;
};

Step Show(bool managed, std::vector<WmRequest> requests) {
  return {"show", [=](WindowManagerState& s) { return s.Show(managed, false); }, std::move(requests)};
}
Step Maximize(bool managed, std::vector<WmRequest> requests) {
  return {"maximise", [=](WindowManagerState& s) { return s.Show(managed, true); }, std::move(requests)};
}
Step Minimize(bool managed, std::vector<WmRequest> requests) {
  return {"minimise", [=](WindowManagerState& s) { return s.Minimize(managed); }, std::move(requests)};
}
Step Hide() {
  return {"hide", [](WindowManagerState& s) { return s.Hide(); }, {R::Withdraw}};
}
Step Focus(std::vector<WmRequest> requests) {
  return {"focus", [](WindowManagerState& s) { return s.Focus(); }, std::move(requests)};
}
Step Mapped(std::vector<WmRequest> requests) {
  return {"MapNotify", [](WindowManagerState& s) { return s.Mapped(); }, std::move(requests)};
}
Step Unmapped() {
  return {"UnmapNotify", [](WindowManagerState& s) { return s.Unmapped(); }, {}};
}
Step WmState(std::optional<long> state, std::vector<WmRequest> requests) {
  return {"WM_STATE " + (state ? std::to_string(*state) : std::string("gone")),
          [=](WindowManagerState& s) { return s.WmStateChanged(state); }, std::move(requests)};
}

struct Case {
  std::string name;
  std::vector<Step> steps;
  Phase end;
  bool maximized = false;
};

// A case is listed, and named in a failure, by its name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const std::vector<WmRequest> kFirstShow = {R::HintNormal, R::StateNotMaximized, R::AllowedActions, R::Map,
                                           R::Activate};

// Shown from withdrawn and on the screen.
std::vector<Step> Shown(bool managed) { return {Show(managed, kFirstShow), Mapped({R::ReportExposed})}; }

std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

class WindowManagerStateTest : public testing::TestWithParam<Case> {};

TEST_P(WindowManagerStateTest, MakesTheRequestsOfEachStep) {
  WindowManagerState state;
  EXPECT_EQ(state.Current(), Phase::Withdrawn);
  for (const Step& step : GetParam().steps) {
    const WmRequests made = step.step(state);
    EXPECT_EQ(std::vector<WmRequest>(made.begin(), made.end()), step.requests) << step.what;
  }
  EXPECT_EQ(state.Current(), GetParam().end);
  EXPECT_EQ(state.Viewable(), GetParam().end == Phase::Normal);
  EXPECT_EQ(state.Maximized(), GetParam().maximized);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, WindowManagerStateTest,
    testing::Values(
        Case{"ShownItWaitsForItsMap", {Show(kManaged, kFirstShow)}, Phase::Mapping},
        Case{"ShownAndMapped", Shown(kManaged), Phase::Normal},
        // A manager reads the state only when the window leaves withdrawn.
        Case{"ShownMaximisedWithoutAManagerItTakesTheScreen",
             {Maximize(kUnmanaged, {R::KeepNormalBounds, R::TakeScreen, R::HintNormal, R::StateMaximized,
                                    R::AllowedActions, R::Map, R::Activate})},
             Phase::Mapping,
             true},
        Case{"MaximisedAndBackByTheManager",
             Then(Shown(kManaged),
                  {Maximize(kManaged, {R::KeepNormalBounds, R::AllowedActions, R::AskMaximized, R::Activate}),
                   Show(kManaged, {R::AskNotMaximized, R::AllowedActions, R::Activate})}),
             Phase::Normal},
        Case{"MaximisedAndBackWithoutAManager",
             Then(Shown(kUnmanaged),
                  {Maximize(kUnmanaged, {R::KeepNormalBounds, R::TakeScreen, R::AllowedActions, R::Activate}),
                   Show(kUnmanaged, {R::GiveBackBounds, R::AllowedActions, R::Activate})}),
             Phase::Normal},
        Case{"MinimisedByTheManagerAndRestored",
             Then(Shown(kManaged),
                  {Minimize(kManaged, {R::Iconify}), WmState(kIconicState, {R::ReportMinimized}), Unmapped(),
                   Show(kManaged, {R::Map, R::Activate}), Mapped({R::ReportExposed, R::ReportRestored}),
                   WmState(kNormalState, {})}),
             Phase::Normal},
        // The manager may say the window is back before the server maps it.
        Case{"RestoredFirstByWmState",
             Then(Shown(kManaged),
                  {Minimize(kManaged, {R::Iconify}), WmState(kIconicState, {R::ReportMinimized}), Unmapped(),
                   WmState(kNormalState, {R::ReportRestored}), Mapped({R::ReportExposed})}),
             Phase::Normal},
        Case{"StartedMinimisedUnderAManager",
             {Minimize(kManaged, {R::HintIconic, R::StateNotMaximized, R::AllowedActions, R::Map}),
              WmState(kIconicState, {R::ReportMinimized})},
             Phase::Iconic},
        // Showing again before the manager iconified it asks it back.
        Case{"ShownWhileTheMinimiseIsOnItsWay",
             Then(Shown(kManaged), {Minimize(kManaged, {R::Iconify}), Show(kManaged, {R::Map, R::Activate})}),
             Phase::Normal},
        // Nobody keeps an icon: the window leaves the screen, and the focus
        // asked for waits until it is back.
        Case{"MinimisedWithoutAManager",
             Then(Shown(kUnmanaged), {Minimize(kUnmanaged, {R::Unmap, R::ReportMinimized}), Unmapped(),
                                      Show(kUnmanaged, {R::Map, R::Activate}), Focus({}),
                                      Mapped({R::ReportExposed, R::Focus, R::ReportRestored})}),
             Phase::Normal},
        Case{"StartedMinimisedWithoutAManager",
             {Minimize(kUnmanaged, {R::Unmap, R::ReportMinimized})},
             Phase::Iconic},
        Case{"FocusedOnceViewable", Then(Shown(kUnmanaged), {Focus({R::Focus})}), Phase::Normal},
        // Taken off the screen by someone else: showing maps it again.
        Case{"UnmappedWithoutBeingMinimised",
             Then(Shown(kManaged), {Unmapped(), Show(kManaged, {R::Map, R::Activate})}), Phase::Mapping},
        Case{"ManagerWithdrewTheIconicWindow",
             Then(Shown(kManaged), {Minimize(kManaged, {R::Iconify}),
                                    WmState(kIconicState, {R::ReportMinimized}), WmState(std::nullopt, {})}),
             Phase::Mapping},
        // Reports that were on their way when the window was hidden change nothing.
        Case{"HiddenItIgnoresLateReports",
             Then(Shown(kManaged), {Hide(), Mapped({}), WmState(kIconicState, {}), Unmapped()}),
             Phase::Withdrawn},
        Case{"HiddenAndShownAgainItLeavesWithdrawnOnceMore",
             Then(Shown(kManaged), {Focus({R::Focus}), Hide(), Show(kManaged, kFirstShow)}), Phase::Mapping}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
