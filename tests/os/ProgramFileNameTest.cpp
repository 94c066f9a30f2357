// Where the program's file name begins in its path, on Linux: after the last
// slash of the path's first 255 bytes.
#include <gtest/gtest.h>

#include <string>

#include "os/ProgramFile.h"

namespace {

struct NameCase {
  std::string path;
  std::string name;
};

class ProgramFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ProgramFileName, FollowsTheLastSlash) { EXPECT_EQ(os::ProgramFileName(GetParam().path), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramFileName,
    testing::Values(NameCase{"/usr/bin/CLOCK.EXE", "CLOCK.EXE"}, NameCase{"clock", "clock"}, NameCase{"", ""},
                    NameCase{"/usr/bin/", ""}, NameCase{"/opt/a\\b", "a\\b"},
                    // Only the first 255 bytes of the path count.
                    NameCase{"/" + std::string(250, 'd') + "/ABCDEFGH", "ABC"},
                    // A character cut by the limit is dropped whole.
                    NameCase{"/" + std::string(250, 'd') + "/ABÉ", "AB"}));

}  // namespace
