// Well-formed descriptions and the trees they must give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "tests/description/Example.h"
#include "tests/description/Printing.h"
#include "ui/description/Description.h"

namespace description {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

struct ValidCase {
  std::string name;
  std::string_view text;
  Object expected;
};

Property Prop(std::string name, Value value, int line) {
  return Property{std::move(name), std::move(value), line};
}

Identifier Ident(std::string name) { return Identifier{std::move(name)}; }

Binary Bytes(std::initializer_list<int> values) {
  Binary data;
  for (const int value : values) data.push_back(static_cast<std::byte>(value));
  return data;
}

Object Obj(std::string name, std::string className, int line, std::vector<Property> properties = {},
           std::vector<Object> children = {}) {
  return Object{std::move(name), std::move(className), std::move(properties), std::move(children), line};
}

Object OneProperty(Value value) { return Obj("A", "B", 1, {Prop("X", std::move(value), 1)}); }

std::vector<ValidCase> ValidCases() {
  return {
      {"Example", kExample,
       Obj("Form1", "TForm1", 1,
           {Prop("Left", 204, 2), Prop("Caption", "Taking Free-Shape form"s, 3),
            Prop("Font.Name", "MS Sans Serif"s, 4), Prop("Font.Style", Set{}, 5),
            Prop("BorderStyle", Ident("bsNone"), 6), Prop("TransparentColor", Ident("True"), 7),
            Prop("OnClick", Ident("Button1Click"), 8)},
           {Obj("Label1", "TLabel", 9,
                {Prop("Font.Style", Set{"fsBold"}, 10), Prop("Caption", "It's\r\nok"s, 11)}),
            Obj("Image1", "TImage", 13,
                {Prop("Picture.Data", Bytes({0x07, 0x54, 0x42, 0x69, 0x74, 0x6D, 0x61, 0x70}), 14)})})},
      {"Minimal", "object A: B\nend", Obj("A", "B", 1)},
      {"OneLine", "object A:B end", Obj("A", "B", 1)},
      {"BlanksEverywhere", "\n\t object  A\n:\tB\r\n  X\n  =  1\nend\n\n",
       Obj("A", "B", 2, {Prop("X", 1, 4)})},
      {"Zero", "object A: B X = 0 end", OneProperty(0)},
      {"LeadingZeros", "object A: B X = 007 end", OneProperty(7)},
      {"Negative", "object A: B X = -12 end", OneProperty(-12)},
      {"Largest", "object A: B X = 2147483647 end", OneProperty(2147483647)},
      {"Smallest", "object A: B X = -2147483648 end", OneProperty(-2147483647 - 1)},
      {"Hex", "object A: B X = $00FFff end", OneProperty(0xFFFF)},
      {"LargestHex", "object A: B X = $7FFFFFFF end", OneProperty(0x7FFFFFFF)},
      {"SmallestHex", "object A: B X = -$80000000 end", OneProperty(-2147483647 - 1)},
      {"EmptyString", "object A: B X = '' end", OneProperty(""s)},
      {"OnlyQuote", "object A: B X = '''' end", OneProperty("'"s)},
      {"OnlyCodes", "object A: B X = #13#10 end", OneProperty("\r\n"s)},
      {"CodesBetween", "object A: B X = 'a'#9'b'#39 end", OneProperty("a\tb'"s)},
      {"TwoByteCode", "object A: B X = #233 end", OneProperty("\xC3\xA9"s)},
      {"ThreeByteCode", "object A: B X = #8364 end", OneProperty("\xE2\x82\xAC"s)},
      {"FourByteCode", "object A: B X = #128512 end", OneProperty("\xF0\x9F\x98\x80"s)},
      {"LargestCode", "object A: B X = #1114111 end", OneProperty("\xF4\x8F\xBF\xBF"s)},
      {"RawUtf8", "object A: B X = 'h\xC3\xA9llo \xE2\x82\xAC\xF0\x9F\x98\x80' end",
       OneProperty("h\xC3\xA9llo \xE2\x82\xAC\xF0\x9F\x98\x80"s)},
      {"Slashes", "object A: B X = 'a//b' end", OneProperty("a//b"s)},
      {"Identifier", "object A: B X = _clWhite2 end", OneProperty(Ident("_clWhite2"))},
      {"EmptySet", "object A: B X = [ ] end", OneProperty(Set{})},
      {"SetOfTwo", "object A: B X = [a,b] end", OneProperty(Set{"a", "b"})},
      {"SetOverLines", "object A: B X = [\n  a ,\n  b\n] end", OneProperty(Set{"a", "b"})},
      {"SetDuplicates", "object A: B X = [a, a] end", OneProperty(Set{"a", "a"})},
      {"EmptyBinary", "object A: B X = {} end", OneProperty(Binary{})},
      {"BinaryLowerCase", "object A: B X = {00ff Ab} end", OneProperty(Bytes({0x00, 0xFF, 0xAB}))},
      {"BinaryWithComment", "object A: B X = {01 // first\n 02} end", OneProperty(Bytes({1, 2}))},
      {"Comments", "// window\nobject A: B // form\n  X = 1 // left\n  // nothing\nend // done",
       Obj("A", "B", 2, {Prop("X", 1, 3)})},
      {"ByteOrderMark", "\xEF\xBB\xBFobject A: B end", Obj("A", "B", 1)},
      {"CrLf", "object A: B\r\n  X = 1\r\n  Y = 'a'\r\nend\r\n",
       Obj("A", "B", 1, {Prop("X", 1, 2), Prop("Y", "a"s, 3)})},
      {"DuplicatesKept", "object A: B\n  X = 1\n  X = 2\nend",
       Obj("A", "B", 1, {Prop("X", 1, 2), Prop("X", 2, 3)})},
      {"KeywordsAreLowerCase", "object A: B\n  End = 1\n  Object = 2\n  ending = 3\nend",
       Obj("A", "B", 1, {Prop("End", 1, 2), Prop("Object", 2, 3), Prop("ending", 3, 4)})},
      {"LongDottedName", "object A: B a.b.c_1.D = 1 end", Obj("A", "B", 1, {Prop("a.b.c_1.D", 1, 1)})},
      {"Siblings", "object A: B\n  object C: D\n  end\n  object E: F\n    object G: H end\n  end\nend",
       Obj("A", "B", 1, {}, {Obj("C", "D", 2), Obj("E", "F", 4, {}, {Obj("G", "H", 5)})})},
  };
}

void PrintTo(const ValidCase& entry, std::ostream* out) { *out << entry.name; }

class DescriptionParseValid : public testing::TestWithParam<ValidCase> {};

TEST_P(DescriptionParseValid, GivesTheExpectedTree) {
  EXPECT_EQ(Parse(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DescriptionParseValid, testing::ValuesIn(ValidCases()),
                         [](const testing::TestParamInfo<ValidCase>& testInfo) {
                           return testInfo.param.name;
                         });

// Long runs of digits are decoded many at a time: every byte value, at every
// place of a run long enough for that, is either a digit decoded to its value
// or ends the pairs where it stands.
TEST(DescriptionParseBinary, EveryByteAtEveryPlaceOfALongRun) {
  const std::string digits = "0123456789abcdefABCDEF0f1e2d3c4b5a69788796a5b4c3d2e1f0";
  for (int byte = 1; byte < 256; ++byte) {
    for (std::size_t place = 0; place < 40; ++place) {
      std::string run = digits.substr(0, 40);
      run[place] = static_cast<char>(byte);
      const auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
      };
      bool valid = true;
      Binary expected;
      for (std::size_t i = 0; i < run.size(); i += 2) {
        const int high = value(run[i]), low = value(run[i + 1]);
        valid = valid && high >= 0 && low >= 0;
        expected.push_back(static_cast<std::byte>(high * 16 + low));
      }
      const std::string text = "object A: B X = {" + run + "} end";
      if (valid) {
        EXPECT_EQ(Parse(text), Obj("A", "B", 1, {Prop("X", expected, 1)})) << byte << " at " << place;
      } else {
        EXPECT_THROW(Parse(text), EReadError) << byte << " at " << place;
      }
    }
  }
}

}  // namespace
}  // namespace description
