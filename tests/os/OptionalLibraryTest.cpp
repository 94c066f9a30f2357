// An optional library is kept only whole: every file opened and every
// function found. Otherwise the program says once which library it lacks and
// what it does without, and keeps nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "os/OptionalLibrary.h"

namespace {

// A library every machine of the system has, and one of its functions
// (SYSTEM_LIBRARY and SYSTEM_FUNCTION, from the build).
constexpr const char* kPresent = SYSTEM_LIBRARY;
constexpr const char* kFunction = SYSTEM_FUNCTION;
constexpr const char* kAbsent = "clock-no-such-library.so.0";

struct Wanted {
  const char* file;
  std::vector<const char*> functions;
};

TEST(OptionalLibrary, KeptOnlyWhenEveryFileAndFunctionIsThere) {
  struct Case {
    const char* name;
    Wanted first, second;
    bool kept;
    std::string said;  // in the one line on standard error; empty when kept
  };
  const std::string missing = std::string(": ") + kAbsent + " cannot be loaded (";
  const Case cases[] = {
      {"all there", {kPresent, {kFunction}}, {kPresent, {}}, true, ""},
      {"a missing file", {kAbsent, {kFunction}}, {kPresent, {kFunction}}, false, missing},
      {"the second file missing", {kPresent, {kFunction}}, {kAbsent, {}}, false, missing},
      {"a missing function",
       {kPresent, {kFunction, "clock_no_such_function"}},
       {kPresent, {}},
       false,
       std::string(": ") + kPresent +
           " cannot be loaded (it has no clock_no_such_function); the feature is lost\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::OptionalLibrary first(c.first.file), second(c.second.file);
    for (auto [library, wanted] : {std::pair{&first, &c.first}, std::pair{&second, &c.second}}) {
      for (const char* function : wanted->functions) {
        void (*address)() = nullptr;
        library->Find(address, function);
      }
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(os::OptionalLibrary::KeepAll({&first, &second}, "the feature is lost"), c.kept);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
  }
}

}  // namespace
