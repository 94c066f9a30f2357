// Malformed descriptions and the messages that must explain them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/description/ErrorCase.h"

namespace description {
namespace {

using namespace std::string_view_literals;

struct ErrorCase {
  std::string name;
  std::string_view text;
  std::string fragment;
};

std::vector<ErrorCase> ErrorCases() {
  return {
      // Structure
      {"Empty", "", "Line 1: the description is empty, expected 'object'"},
      {"OnlyBlanks", " \n\t\r\n", "Line 3: the description is empty"},
      {"OnlyComment", "// nothing here", "Line 1: the description is empty"},
      {"NoObjectKeyword", "Form1: TForm1\nend",
       "Line 1: expected 'object' at the start of the description, found 'Form1'"},
      {"KeywordCase", "Object A: B\nend",
       "Line 1: expected 'object' at the start of the description, found 'Object'"},
      {"TruncatedAfterKeyword", "object",
       "Line 1: expected an object name after 'object', found end of input"},
      {"MissingName", "object : B end", "Line 1: expected an object name after 'object', found ':'"},
      {"MissingColon", "object A B\nend", "Line 1: expected ':' after object name 'A', found 'B'"},
      {"MissingClass", "object A:\n", "Line 2: expected a class name after 'A:', found end of input"},
      {"MissingEnd", "object A: B\n  X = 1\n",
       "Line 3: expected a property, 'object' or 'end' in 'A', found end of input"},
      {"MissingOuterEnd", "object A: B\n  object C: D\n  end\n",
       "Line 4: expected 'object' or 'end' in 'A', found end of input"},
      {"UpperCaseEnd", "object A: B\nEND",
       "Line 2: expected '=' after property name 'END', found end of input"},
      {"PropertyAfterChild", "object A: B\n  object C: D end\n  Top = 1\nend",
       "Line 3: property 'Top' in 'A' must come before its child objects"},
      {"BadCharacterInBody", "object A: B\n  @ = 1\nend",
       "Line 2: expected a property, 'object' or 'end' in 'A', found '@'"},
      {"LoneSlash", "object A: B / end", "Line 1: expected a property, 'object' or 'end' in 'A', found '/'"},
      {"NonAsciiName", "object F\xC3\xB6rm: B end",
       "Line 1: expected ':' after object name 'F', found byte $C3"},
      {"TrailingGarbage", "object A: B\nend\nx", "Line 3: unexpected 'x' after the final 'end'"},
      {"SecondRoot", "object A: B end object C: D end", "Line 1: unexpected 'object' after the final 'end'"},
      {"TrailingNul", "object A: B end\0"sv, "Line 1: unexpected byte $00 after the final 'end'"},
      {"LeadingNul", "\0object A: B end"sv,
       "Line 1: expected 'object' at the start of the description, found byte $00"},
      {"NulInBody", "object A: B\n\0X = 1\nend"sv,
       "Line 2: expected a property, 'object' or 'end' in 'A', found byte $00"},
      // Properties
      {"MissingEquals", "object A: B\n  Left 204\nend",
       "Line 2: expected '=' after property name 'Left', found '2'"},
      {"LongNameShortened", "object A: B\n  Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\nend",
       "Line 3: expected '=' after property name 'Abcdefghijklmnopqrstuvwxyzabcdefghijklmn...', found 'end'"},
      {"ValueOnNextLine", "object A: B\n  Left =\n  204\nend",
       "Line 2: expected a value for property 'Left', found end of line"},
      {"MissingValueAtEnd",
       "object A: B\n  Left =", "Line 2: expected a value for property 'Left', found end of input"},
      {"BadValue", "object A: B\n  Left = @\nend", "Line 2: expected a value for property 'Left', found '@'"},
      {"DotAtEnd", "object A: B\n  Font. = 1\nend",
       "Line 2: expected an identifier after '.' in property name 'Font.', found a space"},
      {"DoubleDot", "object A: B\n  Font..Name = 1\nend", "in property name 'Font.', found '.'"},
      {"DottedValue", "object A: B\n  Menu = Form2.Menu\nend",
       "Line 2: expected a property, 'object' or 'end' in 'A', found '.'"},
      // Integers
      {"LoneMinus", "object A: B X = - end", "Line 1: expected digits after '-', found a space"},
      {"LoneDollar", "object A: B X = $ end", "Line 1: expected hex digits after '$', found a space"},
      {"BadHex", "object A: B X = $G1 end", "Line 1: expected hex digits after '$', found 'G1'"},
      {"Overflow", "object A: B X = 2147483648 end",
       "Line 1: the number 2147483648 does not fit in a 32-bit signed integer"},
      {"NegativeOverflow", "object A: B X = -2147483649 end", "the number -2147483649 does not fit"},
      {"HexOverflow", "object A: B X = $80000000 end", "the number $80000000 does not fit"},
      {"AllOnesHex", "object A: B X = $FFFFFFFF end", "the number $FFFFFFFF does not fit"},
      {"HugeNumber", "object A: B X = 999999999999999999999999999999999999999999999999999999 end",
       "the number 9999999999999999999999999999999999999999... does not fit"},
      {"NumberWithUnit", "object A: B X = 12px end", "Line 1: unexpected 'px' after the number 12"},
      {"Fraction", "object A: B X = 1.5 end", "Line 1: unexpected '.' after the number 1"},
      // Strings
      {"UnterminatedAtEnd", "object A: B X = 'abc", "Line 1: unterminated string, expected a closing quote"},
      {"UnterminatedAtLineEnd", "object A: B\n  X = 'abc\nend'\nend", "Line 2: unterminated string"},
      {"UnterminatedAtCr", "object A: B\r\n  X = 'abc\r\nend", "Line 2: unterminated string"},
      {"UnterminatedAfterQuote", "object A: B X = 'It''", "Line 1: unterminated string"},
      {"RawTab", "object A: B X = 'a\tb' end",
       "Line 1: unexpected a tab inside a quoted string; control characters are written as # codes"},
      {"NulInString", "object A: B X = 'a\0b' end"sv, "Line 1: unexpected byte $00 inside a quoted string"},
      {"DeleteInString", "object A: B X = 'a\x7F' end", "unexpected byte $7F inside a quoted string"},
      {"LoneHash", "object A: B X = 'a'# end",
       "Line 1: expected a decimal character code after '#', found a space"},
      {"HexCode", "object A: B X = #$41 end", "expected a decimal character code after '#', found '$'"},
      {"CodeZero", "object A: B X = #0 end", "Line 1: character code #0 is not allowed in a string"},
      {"CodeTooLarge", "object A: B X = #1114112 end",
       "Line 1: character code #1114112 is not a Unicode character"},
      {"CodeHuge", "object A: B X = #99999999999999999999999 end",
       "character code #99999999999999999999999 is not a"},
      {"CodeSurrogate", "object A: B X = #55296 end", "character code #55296 is not a Unicode character"},
      {"Latin1Byte", "object A: B X = 'caf\xE9' end",
       "Line 1: invalid UTF-8 byte $E9 inside a quoted string"},
      {"LoneContinuation", "object A: B X = '\x80' end", "invalid UTF-8 byte $80"},
      {"CutSequence", "object A: B X = '\xC3' end", "invalid UTF-8 byte $C3"},
      {"CutAtEnd", "object A: B X = '\xE2\x82", "invalid UTF-8 byte $E2"},
      {"Overlong", "object A: B X = '\xC0\xAF' end", "invalid UTF-8 byte $C0"},
      {"OverlongThreeBytes", "object A: B X = '\xE0\x80\xAF' end", "invalid UTF-8 byte $E0"},
      {"EncodedSurrogate", "object A: B X = '\xED\xA0\x80' end", "invalid UTF-8 byte $ED"},
      {"PastLastCodePoint", "object A: B X = '\xF4\x90\x80\x80' end", "invalid UTF-8 byte $F4"},
      {"FiveByteLead", "object A: B X = '\xF8\x88\x80\x80\x80' end", "invalid UTF-8 byte $F8"},
      {"SpaceBetweenParts", "object A: B X = 'a' 'b' end",
       "expected a property, 'object' or 'end' in 'A', found a quote"},
      // Sets
      {"SetUnterminated", "object A: B X = [a",
       "Line 1: expected ',' or ']' in the set of 'X', found end of input"},
      {"SetMissingComma", "object A: B X = [a b] end",
       "Line 1: expected ',' or ']' in the set of 'X', found 'b'"},
      {"SetTrailingComma", "object A: B X = [a,] end",
       "Line 1: expected an identifier in the set of 'X', found ']'"},
      {"SetLeadingComma", "object A: B X = [,a] end", "expected an identifier in the set of 'X', found ','"},
      {"SetOfNumbers", "object A: B X = [1] end", "expected an identifier in the set of 'X', found '1'"},
      // Binary data
      {"OneDigit", "object A: B X = {0} end", "Line 1: binary data has an odd number of hex digits"},
      {"OddDigits", "object A: B\n  X = {\n    075}\nend",
       "Line 3: binary data has an odd number of hex digits"},
      {"SplitPair", "object A: B X = {07 5 4} end",
       "Line 1: expected a second hex digit after '5', as binary data is written in pairs, found a space"},
      {"BadSecondDigit", "object A: B X = {0G} end",
       "expected a second hex digit after '0', as binary data is written in pairs, found 'G'"},
      {"BadDigit", "object A: B X = {GG} end",
       "Line 1: expected hex digits or '}' in the binary data of 'X', found 'GG'"},
      {"BinaryUnterminated", "object A: B X = {07",
       "expected hex digits or '}' in the binary data of 'X', found end of input"},
      {"BinaryRunsIntoNextProperty", "object A: B\n  X = {07\n  Top = 1\nend",
       "Line 3: expected hex digits or '}' in the binary data of 'X', found 'Top'"},
      {"NulInBinary", "object A: B X = {07\0} end"sv, "in the binary data of 'X', found byte $00"},
  };
}

void PrintTo(const ErrorCase& entry, std::ostream* out) { *out << entry.name; }

class DescriptionParseError : public testing::TestWithParam<ErrorCase> {};

TEST_P(DescriptionParseError, ExplainsTheProblem) {
  const std::string message = ReadErrorOf(GetParam().text);
  EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
  EXPECT_TRUE(message.starts_with("Line ")) << message;
}

INSTANTIATE_TEST_SUITE_P(Table, DescriptionParseError, testing::ValuesIn(ErrorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& testInfo) {
                           return testInfo.param.name;
                         });

}  // namespace
}  // namespace description
