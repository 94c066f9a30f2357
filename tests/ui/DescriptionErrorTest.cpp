// A damaged stored description of the clock window: the start-up fails with
// a message naming the component and the property, shown in the failure box,
// and no clock window ever reaches the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/HeadlessRun.h"

using backend::HeadlessBackend;

namespace {

struct DamageCase {
  const char* name;
  std::string from;               // a piece of the stored description ...
  std::optional<std::string> to;  // ... and what it becomes; none: the text ends there
  std::string expected;
};

std::string StoredDescription() {
  auto data = ui::FindResource(ClockResources(), "TFORM1");
  return {reinterpret_cast<const char*>(data->data()), data->size()};
}

class DescriptionError : public testing::TestWithParam<DamageCase> {};

TEST_P(DescriptionError, IsShownAtStartUpAndNoClockAppears) {
  const DamageCase& c = GetParam();
  std::string text = StoredDescription();
  auto at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  if (c.to) {
    text.replace(at, c.from.size(), *c.to);
  } else {
    text.resize(at);
  }
  ui::ResourceTable resources{{"TFORM1", {reinterpret_cast<const std::byte*>(text.data()), text.size()}}};

  testing_support::HeadlessRun run;
  std::string shown;
  run.backend.Then([&](HeadlessBackend& b) {
    for (backend::WindowId id : b.Windows()) EXPECT_EQ(b.Window(id)->spec.kind, backend::WindowKind::Dialog);
    TMessageBox* box = testing_support::OpenFailureBox();
    ASSERT_NE(box, nullptr);
    for (const std::string& line : box->Lines()) shown += line;
    b.Tap(backend::Key::Return);
  });
  run.Run(resources);
  EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DescriptionError,
    testing::Values(
        DamageCase{"Truncated",
                   "    Caption = 'Close'",
                   {},
                   "Line 49: expected a property, 'object' or 'end' in 'Button1', found end of input"},
        DamageCase{"UnknownClass", "Image1: TImage", "Image1: TPicture",
                   "Error reading Image1 (line 20): class TPicture not found"},
        DamageCase{"UnknownProperty", "Caption = 'Time'", "Captoin = 'Time'",
                   "Error reading Label1.Captoin (line 36): the property does not exist"},
        DamageCase{"UnknownMember", "Timer1: TTimer", "Timer2: TTimer",
                   "Error reading Timer2 (line 53): the form has no member of that name"},
        DamageCase{"MemberOfAnotherClass", "Label1: TLabel", "Label1: TButton",
                   "Error reading Label1 (line 31): the member of that name is not a TButton"},
        DamageCase{"UnknownHandler", "OnClick = Button1Click", "OnClick = Button2Click",
                   "Error reading Button1.OnClick (line 51): the form has no method Button2Click"},
        DamageCase{"HandlerOfTheWrongShape", "OnClick = Button1Click", "OnClick = Image1MouseDown",
                   "Error reading Button1.OnClick (line 51): method Image1MouseDown does not fit this event"},
        DamageCase{"TextForANumber", "Left = 48", "Left = 'x'",
                   "Error reading Label1.Left (line 32): expected a whole number, found 'x'"},
        DamageCase{"NumberOutOfRange", "Font.Height = -19", "Font.Height = -100000",
                   "Error reading Label1.Font.Height (line 39): -100000 is out of range"},
        DamageCase{"UnknownEnumValue", "bsNone", "bsRound",
                   "Error reading Form1.BorderStyle (line 4): invalid value bsRound"},
        DamageCase{"UnknownSetMember", "[fsBold]", "[fsHeavy]",
                   "Error reading Label1.Font.Style (line 41): invalid set member fsHeavy"},
        DamageCase{"UnknownColour", "clRed", "clPurple",
                   "Error reading Label1.Font.Color (line 38): invalid colour clPurple"},
        DamageCase{"DuplicateComponent", "Timer1: TTimer", "Label1: TLabel",
                   "Error reading Label1 (line 53): a component of that name exists already"},
        DamageCase{"DescriptionOfAnotherClass", "Form1: TForm1", "Form1: TForm2",
                   "the description is of class TForm2, not TForm1"},
        DamageCase{"NotADescription", "object Form1", "objet Form1", "Line 1: expected 'object'"}),
    [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

}  // namespace
