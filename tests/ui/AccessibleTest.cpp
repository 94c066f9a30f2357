// What assistive technologies learn of the clock on the headless backend,
// asked as a backend's bridge asks: the window's tree, names, states and
// screen extents from the live controls, the changes they hear of, and an
// assistive technology's action and focus request taken like input.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "tests/support/HeadlessRun.h"
#include "tests/support/VirtualWallClock.h"

using backend::AccessibleChange;
using backend::AccessibleNode;
using backend::AccessibleRole;
using backend::HeadlessBackend;
using testing_support::HeadlessRun;

namespace {

constexpr unsigned kShownAndEnabled =
    backend::kAccessibleShowing | backend::kAccessibleVisible | backend::kAccessibleEnabled;

backend::WindowId ClockWindow() { return Form1->Handle().BackendId(); }

AccessibleNode Describe(HeadlessBackend& b, backend::AccessibleId id) {
  AccessibleNode node;
  EXPECT_NE(b.Accessible(), nullptr);
  EXPECT_TRUE(b.Accessible()->Describe(ClockWindow(), id, node)) << "node " << id;
  return node;
}

// The window's children: the time label, then Close.
std::pair<backend::AccessibleId, backend::AccessibleId> LabelAndButton(HeadlessBackend& b) {
  const AccessibleNode frame = Describe(b, backend::kWindowNode);
  EXPECT_EQ(frame.children.size(), 2u);
  if (frame.children.size() != 2) return {};
  return {frame.children[0], frame.children[1]};
}

void Ask(HeadlessBackend& b, backend::Event::Type type, backend::AccessibleId node) {
  b.Send({.type = type, .window = ClockWindow(), .node = node});
}

void ActivateAnotherWindow(HeadlessBackend& b) {
  const backend::WindowId other = b.CreateWindow({.bounds = {600, 500, 50, 50}, .title = "other"});
  b.Show(other, backend::ShowState::Normal);
}

bool Heard(const std::vector<HeadlessBackend::AccessibleNotice>& notices, backend::AccessibleId node,
           AccessibleChange change) {
  return std::ranges::count(notices, HeadlessBackend::AccessibleNotice{ClockWindow(), node, change}) > 0;
}

// Runs the steps and lets the clock go on a while: it must not end by itself.
void RunExpectingTheClockToStay(HeadlessRun& run) {
  run.script.WaitFor(std::chrono::milliseconds(1500));
  run.script.EndSessionAfter(std::chrono::milliseconds(500));
  run.Run();
  EXPECT_FALSE(run.EndedByItself());
}

TEST(Accessible, TheClockIsAFrameWithTheTimeAsALabelAndCloseAsAFocusedPushButton) {
  HeadlessRun run;
  run.script.WaitFor(std::chrono::milliseconds(1500));  // the time replaces the stored "Time"
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(b.Accessible()->ApplicationName(), "Clock");  // the title, from CLOCK.EXE
    const AccessibleNode frame = Describe(b, backend::kWindowNode);
    EXPECT_EQ(frame.role, AccessibleRole::Frame);
    EXPECT_EQ(frame.name, "Clock");  // as the window is named
    EXPECT_EQ(frame.states, kShownAndEnabled | backend::kAccessibleActive);
    EXPECT_EQ(frame.extents.x, 204);
    EXPECT_EQ(frame.extents.y, 204);
    EXPECT_EQ(frame.extents.width, 225);
    EXPECT_EQ(frame.extents.height, 232);
    EXPECT_TRUE(frame.actions.empty());
    EXPECT_FALSE(frame.hasText);

    const auto [labelId, buttonId] = LabelAndButton(b);
    const AccessibleNode label = Describe(b, labelId);
    EXPECT_EQ(label.role, AccessibleRole::Label);
    EXPECT_TRUE(std::regex_match(label.name, std::regex(R"(\d{1,2}:\d{2}:\d{2}( .+)?)"))) << label.name;
    EXPECT_TRUE(label.hasText);
    EXPECT_EQ(label.text, label.name);
    EXPECT_EQ(label.states, kShownAndEnabled);
    EXPECT_EQ(label.parent, backend::kWindowNode);
    EXPECT_EQ(label.extents.x, 204 + Form1->Label1->Left());
    EXPECT_EQ(label.extents.y, 204 + Form1->Label1->Top());
    EXPECT_TRUE(label.actions.empty());
    EXPECT_TRUE(label.children.empty());

    const AccessibleNode button = Describe(b, buttonId);
    EXPECT_EQ(button.role, AccessibleRole::PushButton);
    EXPECT_EQ(button.name, "Close");
    EXPECT_EQ(button.keyBinding, "");
    EXPECT_EQ(button.states, kShownAndEnabled | backend::kAccessibleFocusable | backend::kAccessibleFocused);
    EXPECT_EQ(button.parent, backend::kWindowNode);
    EXPECT_EQ(button.extents.x, 204 + Form1->Button1->Left());
    EXPECT_EQ(button.extents.y, 204 + Form1->Button1->Top());
    EXPECT_EQ(button.extents.width, Form1->Button1->Width());
    EXPECT_EQ(button.extents.height, Form1->Button1->Height());
    EXPECT_EQ(button.actions, std::vector{backend::AccessibleAction::Press});
    EXPECT_FALSE(button.hasText);
    EXPECT_TRUE(backend::CanAct(button));

    // The picture is not a node, and a number never given names nothing.
    AccessibleNode none;
    EXPECT_FALSE(b.Accessible()->Describe(ClockWindow(), buttonId + 100, none));
    EXPECT_FALSE(b.Accessible()->Describe(ClockWindow() + 100, backend::kWindowNode, none));
  });
  run.Run();
}

TEST(Accessible, NamesResolveTheMnemonicAndGiveItsWholeCharacterAsTheKey) {
  struct Case {
    const char* caption;
    const char* name;
    const char* key;
  };
  const std::vector<Case> cases{
      {"&Close", "Close", "C"},         {"Cl&ose", "Close", "o"}, {"&&Close", "&Close", ""},
      {"Sch&ließen", "Schließen", "l"}, {"&Ölen", "Ölen", "Ö"},   {"Tür &ü", "Tür ü", "ü"},
  };
  HeadlessRun run;
  run.script.Then([&](HeadlessBackend& b) {
    const backend::AccessibleId buttonId = LabelAndButton(b).second;
    for (const Case& c : cases) {
      Form1->Button1->SetCaption(c.caption);
      const AccessibleNode button = Describe(b, buttonId);
      EXPECT_EQ(button.name, c.name) << c.caption;
      EXPECT_EQ(button.keyBinding, c.key) << c.caption;
    }
  });
  run.Run();
}

TEST(Accessible, TheLabelsNameChangesAreHeardOnlyWhenTheTimeChanges) {
  HeadlessRun run;
  testing_support::VirtualWallClock clock(run.backend, testing_support::TimeOfDay(9, 41, 10, 500));
  UseTimeSource useClock(clock);
  backend::AccessibleId labelId = 0;
  std::string before;
  run.script.Then([&](HeadlessBackend& b) {
    labelId = LabelAndButton(b).first;
    before = Describe(b, labelId).name;
    b.RecordAccessibleChanges();
  });
  run.script.WaitFor(std::chrono::milliseconds(3000));
  run.script.Then([&](HeadlessBackend& b) {
    const auto notices = b.TakeAccessibleChanges();
    // One a second: the ticks that changed nothing, several a second, said nothing.
    EXPECT_EQ(std::ranges::count(
                  notices, HeadlessBackend::AccessibleNotice{ClockWindow(), labelId, AccessibleChange::Name}),
              3);
    EXPECT_NE(Describe(b, labelId).name, before);
  });
  run.Run();
}

TEST(Accessible, ExtentsFollowTheWindowWhenItIsDragged) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.RecordAccessibleChanges();
    b.Press(204 + 112, 204 + 200);
  });
  run.script.Then([](HeadlessBackend& b) { b.MoveTo(400 + 112, 300 + 200, backend::kLeftButton); });
  run.script.Then([](HeadlessBackend& b) { b.Release(400 + 112, 300 + 200); });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_TRUE(Heard(b.TakeAccessibleChanges(), backend::kWindowNode, AccessibleChange::Bounds));
    const AccessibleNode frame = Describe(b, backend::kWindowNode);
    EXPECT_EQ(frame.extents.x, 400);
    EXPECT_EQ(frame.extents.y, 300);
    const AccessibleNode button = Describe(b, LabelAndButton(b).second);
    EXPECT_EQ(button.extents.x, 400 + Form1->Button1->Left());
    EXPECT_EQ(button.extents.y, 300 + Form1->Button1->Top());
    // The window manager moves it too.
    b.SetBounds(ClockWindow(), {20, 30, 225, 232});
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_TRUE(Heard(b.TakeAccessibleChanges(), backend::kWindowNode, AccessibleChange::Bounds));
    EXPECT_EQ(Describe(b, LabelAndButton(b).second).extents.x, 20 + Form1->Button1->Left());
    EXPECT_EQ(Describe(b, LabelAndButton(b).second).extents.y, 30 + Form1->Button1->Top());
  });
  run.Run();
}

TEST(Accessible, LosingActivationClearsActiveAndFocusedAndIsHeard) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.RecordAccessibleChanges();
    ActivateAnotherWindow(b);
  });
  run.script.Then([](HeadlessBackend& b) {
    const auto buttonId = LabelAndButton(b).second;
    const auto notices = b.TakeAccessibleChanges();
    EXPECT_TRUE(Heard(notices, backend::kWindowNode, AccessibleChange::Active));
    EXPECT_TRUE(Heard(notices, buttonId, AccessibleChange::Focus));
    EXPECT_EQ(Describe(b, backend::kWindowNode).states, kShownAndEnabled);
    EXPECT_EQ(Describe(b, buttonId).states, kShownAndEnabled | backend::kAccessibleFocusable);
    // An assistive technology moves the focus back: the clock is active again, Close focused.
    Ask(b, backend::Event::Type::AccessibleFocus, buttonId);
  });
  run.script.Then([](HeadlessBackend& b) {
    const auto buttonId = LabelAndButton(b).second;
    const auto notices = b.TakeAccessibleChanges();
    EXPECT_TRUE(Heard(notices, backend::kWindowNode, AccessibleChange::Active));
    EXPECT_TRUE(Heard(notices, buttonId, AccessibleChange::Focus));
    EXPECT_EQ(b.ActiveWindow(), ClockWindow());
    EXPECT_TRUE(Describe(b, buttonId).states & backend::kAccessibleFocused);
  });
  run.Run();
}

TEST(Accessible, DisablingCloseIsHeardAndItsActionThenDoesNothing) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.RecordAccessibleChanges();
    Form1->Button1->SetEnabled(false);
    const auto buttonId = LabelAndButton(b).second;
    EXPECT_TRUE(Heard(b.TakeAccessibleChanges(), buttonId, AccessibleChange::Enabled));
    EXPECT_EQ(Describe(b, buttonId).states & backend::kAccessibleEnabled, 0u);
    EXPECT_FALSE(backend::CanAct(Describe(b, buttonId)));  // so the bridges refuse it
    Ask(b, backend::Event::Type::AccessibleAction, buttonId);
  });
  RunExpectingTheClockToStay(run);
}

TEST(Accessible, AHiddenCloseRefusesItsAction) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    Form1->Button1->SetVisible(false);
    const auto buttonId = LabelAndButton(b).second;
    EXPECT_EQ(Describe(b, buttonId).states & backend::kAccessibleShowing, 0u);
    EXPECT_FALSE(backend::CanAct(Describe(b, buttonId)));
    Ask(b, backend::Event::Type::AccessibleAction, buttonId);
  });
  RunExpectingTheClockToStay(run);
}

TEST(Accessible, TheTimesCharactersLieSideBySideAcrossTheLabel) {
  HeadlessRun run;
  run.script.WaitFor(std::chrono::milliseconds(1500));
  run.script.Then([](HeadlessBackend& b) {
    const auto [labelId, buttonId] = LabelAndButton(b);
    const AccessibleNode label = Describe(b, labelId);
    std::vector<backend::Rect> boxes{{1, 2, 3, 4}};  // refilled, not added to
    ASSERT_TRUE(b.Accessible()->CharacterBoxes(ClockWindow(), labelId, boxes));
    ASSERT_EQ(boxes.size(), label.text.size());  // the time is ASCII
    int x = label.extents.x;
    for (const backend::Rect& box : boxes) {
      EXPECT_EQ(box.x, x);
      EXPECT_GT(box.width, 0);
      EXPECT_EQ(box.y, label.extents.y);
      EXPECT_EQ(box.height, label.extents.height);  // one line, the label's size
      x += box.width;
    }
    EXPECT_EQ(x, label.extents.x + label.extents.width);
    EXPECT_FALSE(b.Accessible()->CharacterBoxes(ClockWindow(), buttonId, boxes));
    EXPECT_FALSE(b.Accessible()->CharacterBoxes(ClockWindow(), 9999, boxes));
  });
  run.Run();
}

TEST(Accessible, TheButtonsActionClosesTheClockLikeAClick) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    Ask(b, backend::Event::Type::AccessibleAction, LabelAndButton(b).second);
    // Nothing happens inside the request: the click waits for the loop.
    EXPECT_TRUE(Form1->Visible());
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

TEST(Accessible, TheLabelHasNoActionAndAStrangeNodeIsIgnored) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    Ask(b, backend::Event::Type::AccessibleAction, LabelAndButton(b).first);
    Ask(b, backend::Event::Type::AccessibleAction, 9999);
    Ask(b, backend::Event::Type::AccessibleFocus, LabelAndButton(b).first);
  });
  RunExpectingTheClockToStay(run);
}

}  // namespace
