#include <gtest/gtest.h>

#include <vector>

#include "base/Utf8.h"

namespace base {
namespace {

std::vector<char32_t> Decode(std::string_view utf8) {
  std::vector<char32_t> codePoints;
  for (std::size_t pos = 0; pos < utf8.size();) codePoints.push_back(NextCodePoint(utf8, pos));
  return codePoints;
}

TEST(Utf8, DecodesOneToFourByteSequences) {
  EXPECT_EQ(Decode("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x95\x90"),
            (std::vector<char32_t>{U'a', 0xE4, 0x20AC, 0x1F550}));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharactersOneByteEach) {
  constexpr char32_t r = kReplacementCharacter;
  EXPECT_EQ(Decode("\x80x"), (std::vector<char32_t>{r, U'x'}));                // stray continuation
  EXPECT_EQ(Decode("\xC3x"), (std::vector<char32_t>{r, U'x'}));                // missing continuation
  EXPECT_EQ(Decode("x\xE2\x82"), (std::vector<char32_t>{U'x', r, r}));         // truncated at the end
  EXPECT_EQ(Decode("\xC0\xAF"), (std::vector<char32_t>{r, r}));                // overlong '/'
  EXPECT_EQ(Decode("\xED\xA0\x80"), (std::vector<char32_t>{r, r, r}));         // UTF-16 surrogate
  EXPECT_EQ(Decode("\xF4\x90\x80\x80"), (std::vector<char32_t>{r, r, r, r}));  // past U+10FFFF
}

}  // namespace
}  // namespace base
