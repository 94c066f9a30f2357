// The application title and the texts of failure boxes.
#include <gtest/gtest.h>

#include <string>

#include "os/ProgramTitle.h"
#include "ui/FailureText.h"

namespace {

struct TitleCase {
  std::string path;
  std::string title;
};

class FailureTextTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(FailureTextTitle, DerivedFromTheProgramFileName) {
  EXPECT_EQ(os::ProgramTitleFromPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Paths, FailureTextTitle,
                         // Where the file name begins in a path is the system's (tests/os).
                         testing::Values(TitleCase{"CLOCK.EXE", "Clock"}, TitleCase{"clock.exe", "clock"},
                                         TitleCase{"MY.CLOCK.EXE", "My"}, TitleCase{"clock", "clock"},
                                         TitleCase{"ClOcK", "Clock"}, TitleCase{".clock", ""},
                                         TitleCase{"", ""}, TitleCase{"ÜBER.Uhr", "Über"}));

struct BoxTextCase {
  std::string message;
  std::string shown;
};

class FailureTextBox : public testing::TestWithParam<BoxTextCase> {};

TEST_P(FailureTextBox, FullStopAfterCharactersAboveIt) {
  EXPECT_EQ(FailureBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureTextBox,
    testing::Values(BoxTextCase{"Out of memory", "Out of memory."}, BoxTextCase{"Done.", "Done."},
                    BoxTextCase{"Stop!", "Stop!"}, BoxTextCase{"Why?", "Why?."}, BoxTextCase{"a,", "a,"},
                    BoxTextCase{"a-", "a-"}, BoxTextCase{"(a)", "(a)"}, BoxTextCase{"trailing ", "trailing "},
                    BoxTextCase{"ratio:", "ratio:."}, BoxTextCase{"code 7", "code 7."}, BoxTextCase{"", ""},
                    BoxTextCase{"a/", "a/."},
                    // The last character is taken whole, never one of its trailing bytes.
                    BoxTextCase{"Grüße", "Grüße."}, BoxTextCase{"€", "€."}));

TEST(FailureText, ApplicationErrorFillsThePatternWithoutFormatting) {
  EXPECT_EQ(ApplicationErrorText({"std::runtime_error", "clock", 0x4a2b}),
            "Exception std::runtime_error in module clock at 00004A2B.\r\n\r\n");
  // Data that looks like a format is shown as it is.
  EXPECT_EQ(ApplicationErrorText({"%s%n", "%p", 0x1234567890}),
            "Exception %s%n in module %p at 0000001234567890.\r\n\r\n");
  // Where the failure came from is left out rather than guessed.
  EXPECT_EQ(ApplicationErrorText({"std::bad_alloc", std::nullopt}), "Exception std::bad_alloc.\r\n\r\n");
}

}  // namespace
