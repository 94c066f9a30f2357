// The program's icon "MAINICON": read from the program's resources when the
// application object is created and handed with every window to the window
// system. Without it the window system's default icon shows; a damaged one
// costs only the icon: it is reported on standard error and the clock runs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/support/HeadlessRun.h"

using backend::HeadlessBackend;

namespace {

// Keeps the icon of each window, which the headless backend itself drops.
class IconRecordingBackend : public HeadlessBackend {
 public:
  backend::WindowId CreateWindow(const backend::WindowRequest& request) override {
    const backend::WindowId id = HeadlessBackend::CreateWindow(request);
    if (request.icon) icons[id] = *request.icon;
    return id;
  }
  std::map<backend::WindowId, backend::Icon> icons;
};

std::string StoredIcon() {
  auto data = ui::FindResource(ClockResources(), "MAINICON");
  return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string();
}

// The clock's resources with the icon replaced, or left out when `icon` is empty.
ui::ResourceTable WithIcon(const std::string& icon) {
  ui::ResourceTable resources;
  for (const ui::Resource& resource : ClockResources())
    if (resource.name != "MAINICON") resources.push_back(resource);
  if (!icon.empty())
    resources.push_back({"MAINICON", {reinterpret_cast<const std::byte*>(icon.data()), icon.size()}});
  return resources;
}

TEST(Icon, TheClockWindowCarriesTheProgramsOwnArtwork) {
  IconRecordingBackend backend;
  testing_support::Script script(backend);
  script.Then([&](HeadlessBackend& b) {
    const backend::WindowId window = Form1->Handle().BackendId();
    ASSERT_EQ(backend.icons.count(window), 1u);
    const backend::Icon& icon = backend.icons.at(window);
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.pixels.size(), 32u * 32u);
    auto at = [&](int x, int y) { return icon.pixels[static_cast<std::size_t>(y * 32 + x)]; };
    EXPECT_EQ(at(0, 0), 0u) << "see-through around the disc";
    EXPECT_EQ(at(4, 16), 0xffff8040u) << "the orange disc";
    EXPECT_EQ(at(15, 9), 0u) << "the see-through window in the upper half";
    EXPECT_EQ(at(20, 20), 0xffe1e1e1u) << "the Close button in the lower half";
    const std::set<std::uint32_t> colours(icon.pixels.begin(), icon.pixels.end());
    EXPECT_LE(colours.size(), 16u);
    b.Tap(backend::Key::Return);
  });
  EXPECT_EQ(RunProgram(backend, testing_support::kProgramPath, ClockResources()), 0);
}

TEST(Icon, WithoutTheResourceTheClockRunsWithTheDefaultIcon) {
  IconRecordingBackend backend;
  testing_support::Script script(backend);
  const ui::ResourceTable resources = WithIcon("");
  script.Then([&](HeadlessBackend& b) {
    EXPECT_TRUE(backend.icons.empty());
    EXPECT_TRUE(testing_support::WindowOf(b, *Form1).mapped);
    b.Tap(backend::Key::Return);
  });
  EXPECT_EQ(RunProgram(backend, testing_support::kProgramPath, resources), 0);
  EXPECT_FALSE(script.SessionEnded());
}

struct DamageCase {
  const char* name;
  std::string from;  // a piece of the stored icon ...
  std::string to;    // ... and what it becomes
  std::string expected;
};

class DamagedIcon : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedIcon, IsReportedOnStandardErrorAndTheClockRunsWithTheDefaultIcon) {
  const DamageCase& c = GetParam();
  std::string icon = StoredIcon();
  const auto at = icon.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  icon.replace(at, c.from.size(), c.to);
  const ui::ResourceTable resources = WithIcon(icon);

  IconRecordingBackend backend;
  testing_support::Script script(backend);
  script.Then([&](HeadlessBackend& b) {
    EXPECT_TRUE(backend.icons.empty());
    EXPECT_TRUE(testing_support::WindowOf(b, *Form1).mapped);
    EXPECT_EQ(testing_support::OpenFailureBox(), nullptr);
    b.Tap(backend::Key::Return);
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(backend, testing_support::kProgramPath, resources), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Clock: The icon MAINICON cannot be read: " + c.expected + "\n");
  EXPECT_FALSE(script.SessionEnded());
}

constexpr const char* kFirstRow = "\"                                \"";

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedIcon,
    testing::Values(
        DamageCase{"NotXpm", "/* XPM */", "/* PNG */", "it is not an XPM image."},
        DamageCase{"UnclosedComment", "/* XPM */\n", "/* XPM */\n/* ", "a comment is not closed."},
        DamageCase{"UnclosedString", "\"32 32 3 1\"", "\"32 32 3 1", "a string is not closed."},
        DamageCase{"ValuesMissing", "\"32 32 3 1\"", "\"32 32 3\"",
                   "the values line does not hold width, height, colours and 1."},
        DamageCase{"HugeWidth", "\"32 32 3 1\"", "\"100000 32 3 1\"",
                   "width \"100000\" is not between 1 and 256."},
        DamageCase{"NoHeight", "\"32 32 3 1\"", "\"32 x 3 1\"", "height \"x\" is not between 1 and 256."},
        DamageCase{"TwoCharactersPerPixel", "\"32 32 3 1\"", "\"32 32 3 2\"",
                   "it has 2 characters per pixel, not 1."},
        DamageCase{"TooManyColoursStated", "\"32 32 3 1\"", "\"32 32 4 1\"", "it holds 36 strings, not 37."},
        DamageCase{"NamedColour", "#FF8040", "orange", "colour \"orange\" is neither #RRGGBB nor None."},
        DamageCase{"ShortColour", "#FF8040", "#FF804", "colour \"#FF804\" is neither #RRGGBB nor None."},
        DamageCase{"SymbolicKey", "\". c #FF8040\"", "\". s #FF8040\"",
                   "colour line 2 is not \"<char> c <colour>\""},
        DamageCase{"ColourGivenTwice", "\"+ c #E1E1E1\"", "\". c #E1E1E1\"",
                   "the character '.' is given two colours."},
        DamageCase{"ShortRow", kFirstRow, "\"                               \"",
                   "pixel row 1 is 31 pixels wide, not 32."},
        DamageCase{"UnknownCharacter", kFirstRow, "\"               x                \"",
                   "pixel row 1 uses the character 'x', which has no colour."},
        DamageCase{"RowMissing", std::string(kFirstRow) + ",\n", "", "it holds 35 strings, not 36."}),
    [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

}  // namespace
