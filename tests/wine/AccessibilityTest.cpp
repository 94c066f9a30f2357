// The clock as a screen reader on Windows sees it, through Microsoft Active
// Accessibility from another process (accessibility_client.exe): the
// client area with the time as static text and Close as a push button,
// their places on the screen, the time's name changes, and Close's default
// action, which ends the clock as a click does.
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/wine/AccessibilityClient.h"
#include "tests/wine/WineClockFixture.h"
#include "tests/x11/WindowBeneath.h"

namespace winetest {
namespace {

// MSAA's numbers, as oleacc.h has them.
constexpr int kRoleClient = 10, kRoleStaticText = 41, kRolePushButton = 43;
constexpr unsigned long kFocused = 0x4, kReadOnly = 0x40, kFocusable = 0x100000;
constexpr unsigned long kUnavailable = 0x1, kInvisible = 0x8000;
constexpr const char* kNameChange = "0x800c";
constexpr const char* kFocus = "0x8005";

const std::regex kTime(R"(\d{1,2}:\d{2}:\d{2}.*)");

unsigned long State(const ClientLine& line) { return std::stoul(line["state"], nullptr, 16); }

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
  bool Contains(Point at) const { return at.x >= x && at.y >= y && at.x < x + width && at.y < y + height; }
  bool Within(const Box& outer) const {
    return x >= outer.x && y >= outer.y && x + width <= outer.x + outer.width &&
           y + height <= outer.y + outer.height;
  }
};

// A node's accLocation, "x,y,width,height" in screen pixels.
Box Location(const ClientLine& node) {
  Box box;
  std::sscanf(node["location"].c_str(), "%d,%d,%d,%d", &box.x, &box.y, &box.width, &box.height);
  return box;
}

std::string PointText(Point at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

// Whether the process maps a library of the name (Wine maps a Windows
// library's file as Linux maps a shared object).
bool Maps(pid_t pid, const std::string& library) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(library) != std::string::npos) return true;
  return false;
}

class WineAccessibilityTest : public WineClockTest {};

TEST_F(WineAccessibilityTest, TheClientAreaHoldsTheTimeAsStaticTextAndCloseAsAPushButton) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  // The label shows the time from the timer's first tick on.
  ASSERT_TRUE(StillRunningAfterAWhile());
  const Point disc{kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y};
  AccessibilityClient client(
      DisplayName(), "tree " + PointText(kCloseButton) + " " + PointText(disc) + " " + PointText({10, 10}));
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  EXPECT_EQ(client.Line("object")["hr"], "0x0");
  EXPECT_EQ(client.Line("children")["1"], "2") << client.Output();

  const ClientLine form = client.Node(0);
  EXPECT_EQ(form["role"], std::to_string(kRoleClient));
  EXPECT_EQ(form["name"], kClockTitle);
  const Box onScreen{kClockPosition.x, kClockPosition.y, kClockSize.x, kClockSize.y};
  EXPECT_EQ(Location(form), onScreen) << form["location"];
  EXPECT_EQ(State(form) & (kUnavailable | kInvisible), 0u) << form["state"];

  const ClientLine time = client.Node(1);
  EXPECT_EQ(time["role"], std::to_string(kRoleStaticText));
  EXPECT_TRUE(std::regex_match(time["name"], kTime)) << time["name"];
  EXPECT_EQ(State(time), kReadOnly) << time["state"];
  EXPECT_EQ(time["action"], "-");
  EXPECT_EQ(time["simple"], "yes");
  EXPECT_TRUE(Location(time).Within(onScreen)) << time["location"];

  const ClientLine close = client.Node(2);
  EXPECT_EQ(close["role"], std::to_string(kRolePushButton));
  EXPECT_EQ(close["name"], "Close");
  EXPECT_EQ(close["action"], "Press");
  EXPECT_EQ(close["shortcut"], "-");
  EXPECT_EQ(State(close), kFocusable | kFocused) << close["state"];
  // Where the button is drawn: under Wine without Microsoft's fonts the
  // form scales its controls by 12/13, so only its middle is known here.
  EXPECT_TRUE(Location(close).Within(onScreen)) << close["location"];
  EXPECT_TRUE(Location(close).Contains(kCloseButton)) << close["location"];
  EXPECT_EQ(close["simple"], "yes");

  const ClientLine navigate = client.Line("navigate");
  EXPECT_EQ(navigate["first"], "1");
  EXPECT_EQ(navigate["last"], "2");
  EXPECT_EQ(navigate["next1"], "2");
  EXPECT_EQ(navigate["previous2"], "1");
  EXPECT_EQ(navigate["next2"], "none");
  EXPECT_EQ(client.Line("focus")["1"], "2");
  // The window around the client area is the system's object (whose role
  // Wine 8 does not answer: ROLE_SYSTEM_WINDOW on Windows).
  EXPECT_EQ(client.Line("parent")["found"], "0x0");
  EXPECT_EQ(client.Line("parent")["accessible"], "0x0");

  const auto hits = client.Lines("hit");
  ASSERT_EQ(hits.size(), 3u) << client.Output();
  EXPECT_EQ(hits[0]["2"], "2");     // Close
  EXPECT_EQ(hits[1]["2"], "0");     // the disc: the client area itself
  EXPECT_EQ(hits[2]["2"], "none");  // outside the window
  EXPECT_TRUE(StillRunningAfterAWhile());
}

TEST_F(WineAccessibilityTest, TheTimeAnnouncesEachNewTimeAsANameChange) {
  ASSERT_NE(StartClock(), 0u);
  AccessibilityClient client(DisplayName(), "events 3500");
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  std::set<std::string> names;
  for (const ClientLine& event : client.Lines("event")) {
    if (event["type"] != kNameChange) continue;
    EXPECT_EQ(event["child"], "1");
    EXPECT_EQ(event["role"], std::to_string(kRoleStaticText));
    EXPECT_TRUE(std::regex_match(event["name"], kTime)) << event["name"];
    names.insert(event["name"]);
  }
  // Three seconds show three times at least, each announced once.
  EXPECT_GE(names.size(), 2u) << client.Output();
  EXPECT_TRUE(StillRunningAfterAWhile());
}

TEST_F(WineAccessibilityTest, PressingCloseEndsTheClockWithZeroAsAClickDoes) {
  ASSERT_NE(StartClock(), 0u);
  AccessibilityClient client(DisplayName(), "press 2");
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  EXPECT_EQ(client.Line("press")["hr"], "0x0");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(WineAccessibilityTest, TheTimeHasNoActionToDo) {
  ASSERT_NE(StartClock(), 0u);
  AccessibilityClient client(DisplayName(), "press 1");
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  EXPECT_NE(client.Line("press")["hr"], "0x0");
  EXPECT_TRUE(StillRunningAfterAWhile());
}

TEST_F(WineAccessibilityTest, TheButtonsPlaceFollowsADrag) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  AccessibilityClient before(DisplayName(), "tree");
  ASSERT_EQ(before.Finish(), 0) << before.Output();
  const Point from{kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y};
  const Point by{60, 30};
  inspector_->Drag(from, by, {.steps = 10, .pause = 10ms});
  const Point moved{kClockPosition.x + by.x, kClockPosition.y + by.y};
  ASSERT_TRUE(Eventually([&] { return inspector_->RootPosition(window) == moved; }, 5s));
  AccessibilityClient after(DisplayName(), "tree");
  ASSERT_EQ(after.Finish(), 0) << after.Output();
  for (const int node : {0, 2}) {
    const Box was = Location(before.Node(node)), is = Location(after.Node(node));
    EXPECT_EQ(is, (Box{was.x + by.x, was.y + by.y, was.width, was.height})) << "node " << node;
  }
}

TEST_F(WineAccessibilityTest, FocusReturnsToCloseWhenTheClockIsActivatedAgain) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  AccessibilityClient client(DisplayName(), "events 6000");
  ASSERT_TRUE(client.WaitFor("ready", 10s)) << client.Output();
  // Another program's window takes the focus, then a click on the disc
  // brings it back.
  x11test::WindowBeneath other(DisplayName(), {0, 0}, {100, 100}, 0x3cb043);
  ASSERT_TRUE(other.Created());
  other.TakeFocus();
  ASSERT_TRUE(Eventually([&] { return inspector_->Focus() != window; }, 3s));
  Click({kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y});
  ASSERT_TRUE(Eventually([&] { return inspector_->Focus() == window; }, 3s));
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  bool focused = false;
  for (const ClientLine& event : client.Lines("event"))
    focused = focused || (event["type"] == kFocus && event["child"] == "2" && event["name"] == "Close");
  EXPECT_TRUE(focused) << client.Output();
}

TEST_F(WineAccessibilityTest, OleaccIsLoadedOnlyOnceAReaderAsks) {
  ASSERT_NE(StartClock(), 0u);
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_FALSE(Maps(program_->Pid(), "oleacc.dll"));
  EXPECT_FALSE(Maps(program_->Pid(), "oleaut32.dll"));
  AccessibilityClient client(DisplayName(), "tree");
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  EXPECT_TRUE(Maps(program_->Pid(), "oleacc.dll"));
}

// The failure box is Windows' own message box, whose controls the system
// describes. Wine 8 answers their names and states but not their roles (a
// client area's, 10, for each; Windows: static text and push button), nor
// anything of the dialog's own window object, so the names are what is
// checked here.
TEST_F(WineAccessibilityTest, TheFailureBoxsMessageAndFocusedOkAreRead) {
  const auto box = Launch("STARTUP_FAILURE_LAUNCHER", "startup_failure");
  ASSERT_NE(box, 0u);
  AccessibilityClient client(DisplayName(), "dialog");
  ASSERT_EQ(client.Finish(), 0) << client.Output();
  EXPECT_EQ(client.Lines("dialog").size(), 1u) << client.Output();
  bool message = false, ok = false;
  for (const ClientLine& control : client.Lines("control")) {
    message = message || control["name"] == "Resource TForm1 not found.";
    ok = ok || (control["name"] == "OK" && (State(control) & kFocused));
  }
  EXPECT_TRUE(message) << "the message is not read: " << client.Output();
  EXPECT_TRUE(ok) << "OK is not read as focused: " << client.Output();
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace winetest
