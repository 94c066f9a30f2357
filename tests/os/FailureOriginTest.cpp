// A failure of another kind is traced to the place that raised it, not to
// the place that caught it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "os/FailureOrigin.h"
#include "os/ProgramFile.h"

namespace {

// This test program's own file name, which holds the raising code.
std::string OwnModule() {
  const std::string path = os::ProgramFilePath();
  return path.substr(path.find_last_of("/\\") + 1);
}

[[gnu::noinline]] void RaiseHere() { throw std::runtime_error("here"); }
[[gnu::noinline]] void RaiseThere() { throw std::runtime_error("there"); }

os::FailureOrigin OriginOf(void (*raise)()) {
  try {
    raise();
  } catch (...) {
    return os::CurrentFailureOrigin();
  }
  return {};
}

TEST(FailureOrigin, NamesTheTypeAndThePlaceThatRaisedTheFailure) {
  const os::FailureOrigin here = OriginOf(RaiseHere);
  const os::FailureOrigin there = OriginOf(RaiseThere);
  EXPECT_EQ(here.typeName, "std::runtime_error");
  ASSERT_TRUE(here.module && there.module);
  EXPECT_EQ(*here.module, OwnModule());
  EXPECT_EQ(*there.module, OwnModule());
  // Caught at the same place, raised at two: two addresses.
  EXPECT_NE(here.offset, there.offset);
}

TEST(FailureOrigin, ARethrownFailureKeepsItsOriginAndARecordIsUsedOnce) {
  try {
    try {
      RaiseHere();
    } catch (...) {
      throw;
    }
  } catch (...) {
    const os::FailureOrigin first = os::CurrentFailureOrigin();
    EXPECT_EQ(first.offset, OriginOf(RaiseHere).offset);
    EXPECT_EQ(first.module, OwnModule());
  }
  try {
    throw 7;
  } catch (...) {
    const os::FailureOrigin origin = os::CurrentFailureOrigin();
    EXPECT_EQ(origin.typeName, "int");
    ASSERT_TRUE(origin.module);
    // The same failure asked about again has no record left: nothing is guessed.
    EXPECT_FALSE(os::CurrentFailureOrigin().module);
  }
}

}  // namespace
