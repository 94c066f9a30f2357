// A run in which Wine or Xvfb could not start is reported as skipped (exit
// code 77), never as passed.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
  if (result == 0 && tests.skipped_test_count() > 0) return 77;
  return result;
}
