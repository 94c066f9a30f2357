// Cut-short and deeply nested input must be refused with a message, never
// crash or exhaust the stack.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/description/ErrorCase.h"
#include "tests/description/Example.h"

namespace description {
namespace {

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object A: B\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

TEST(DescriptionTruncated, EveryPrefixOfTheExampleIsRefused) {
  const std::size_t complete = kExample.rfind("end") + std::string_view("end").size();
  for (std::size_t length = 0; length < complete; ++length) {
    const std::string_view prefix = kExample.substr(0, length);
    const std::string message = ReadErrorOf(prefix);
    EXPECT_TRUE(message.starts_with("Line ")) << "cut after " << length << " characters: " << message;
  }
}

TEST(DescriptionTruncated, NamesTheLineWhereTheInputStops) {
  // Cut inside the binary data of Image1, on the line "      0754426974".
  const std::string_view prefix = kExample.substr(0, kExample.find("6D6170"));
  EXPECT_EQ(ReadErrorOf(prefix),
            "Line 16: expected hex digits or '}' in the binary data of 'Picture.Data', found end of input");
}

TEST(DescriptionTruncated, ReportsTheCaptionCutAfterACharacterCode) {
  const std::string_view prefix = kExample.substr(0, kExample.find("#10") + 1);
  EXPECT_EQ(ReadErrorOf(prefix), "Line 11: expected a decimal character code after '#', found end of input");
}

TEST(DescriptionNesting, AcceptsTheDeepestAllowedNesting) {
  Object root = Parse(Nested(kMaxDepth));
  int depth = 1;
  for (const Object* object = &root; !object->children.empty(); object = &object->children.front()) ++depth;
  EXPECT_EQ(depth, kMaxDepth);
}

TEST(DescriptionNesting, RefusesOneLevelMore) {
  EXPECT_EQ(ReadErrorOf(Nested(kMaxDepth + 1)), "Line 17: objects are nested more than 16 levels deep");
}

TEST(DescriptionNesting, RefusesHostileNestingWithoutExhaustingTheStack) {
  EXPECT_EQ(ReadErrorOf(Nested(1'000'000)), "Line 17: objects are nested more than 16 levels deep");
}

}  // namespace
}  // namespace description
