// A damaged stored description of the clock window: the start-up fails with
// a message naming the component and the property, shown in the failure box,
// and no clock window ever reaches the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/support/HeadlessRun.h"
#include "tests/ui/PictureSupport.h"

namespace {

struct DamageCase {
  const char* name;
  std::string from;               // a piece of the stored description ...
  std::optional<std::string> to;  // ... and what it becomes; none: the text ends there
  std::string expected;           // "{line}": the line of the damage; "{end}": the last line
};

// Fills in where the damage stands, so the cases do not depend on the picture's length.
std::string Expected(const std::string& pattern, const std::string& text, std::size_t at) {
  std::string line =
      std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  std::string end = std::to_string(1 + std::count(text.begin(), text.end(), '\n'));
  std::string expected = pattern;
  for (auto [key, value] : {std::pair{std::string("{line}"), line}, std::pair{std::string("{end}"), end}}) {
    if (auto found = expected.find(key); found != std::string::npos)
      expected.replace(found, key.size(), value);
  }
  return expected;
}

class DescriptionError : public testing::TestWithParam<DamageCase> {};

TEST_P(DescriptionError, IsShownAtStartUpAndNoClockAppears) {
  const DamageCase& c = GetParam();
  std::string text = testing_support::StoredDescriptionText();
  auto at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  if (c.to) {
    text.replace(at, c.from.size(), *c.to);
  } else {
    text.resize(at);
  }
  ui::ResourceTable resources = testing_support::ResourcesWith(text);

  testing_support::HeadlessRun run;
  std::string shown = run.RunToStartUpFailure(resources);
  std::string expected = Expected(c.expected, text, at);
  EXPECT_NE(shown.find(expected), std::string::npos) << shown << "\nexpected: " << expected;
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DescriptionError,
    testing::Values(
        DamageCase{"Truncated",
                   "    Caption = 'Close'",
                   {},
                   "Line {end}: expected a property, 'object' or 'end' in 'Button1', found end of input"},
        DamageCase{"UnknownClass", "Image1: TImage", "Image1: TPicture",
                   "Error reading Image1 (line {line}): class TPicture not found"},
        DamageCase{"UnknownProperty", "Caption = 'Time'", "Captoin = 'Time'",
                   "Error reading Label1.Captoin (line {line}): the property does not exist"},
        DamageCase{"UnknownMember", "Timer1: TTimer", "Timer2: TTimer",
                   "Error reading Timer2 (line {line}): the form has no member of that name"},
        DamageCase{"MemberOfAnotherClass", "Label1: TLabel", "Label1: TButton",
                   "Error reading Label1 (line {line}): the member of that name is not a TButton"},
        DamageCase{"UnknownHandler", "OnClick = Button1Click", "OnClick = Button2Click",
                   "Error reading Button1.OnClick (line {line}): the form has no method Button2Click"},
        DamageCase{
            "HandlerOfTheWrongShape", "OnClick = Button1Click", "OnClick = Image1MouseDown",
            "Error reading Button1.OnClick (line {line}): method Image1MouseDown does not fit this event"},
        DamageCase{"TextForANumber", "Left = 48", "Left = 'x'",
                   "Error reading Label1.Left (line {line}): expected a whole number, found 'x'"},
        DamageCase{"NumberOutOfRange", "Font.Height = -19", "Font.Height = -100000",
                   "Error reading Label1.Font.Height (line {line}): -100000 is out of range"},
        DamageCase{"UnknownEnumValue", "bsNone", "bsRound",
                   "Error reading Form1.BorderStyle (line {line}): invalid value bsRound"},
        DamageCase{"UnknownSetMember", "[fsBold]", "[fsHeavy]",
                   "Error reading Label1.Font.Style (line {line}): invalid set member fsHeavy"},
        DamageCase{"UnknownColour", "clRed", "clPurple",
                   "Error reading Label1.Font.Color (line {line}): invalid colour clPurple"},
        DamageCase{"DuplicateComponent", "Timer1: TTimer", "Label1: TLabel",
                   "Error reading Label1 (line {line}): a component of that name exists already"},
        DamageCase{"DescriptionOfAnotherClass", "Form1: TForm1", "Form1: TForm2",
                   "the description is of class TForm2, not TForm1"},
        DamageCase{"NotADescription", "object Form1", "objet Form1", "Line 1: expected 'object'"}),
    [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

}  // namespace
