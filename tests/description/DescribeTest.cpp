// Values written back in the text form for messages, and read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/description/Printing.h"
#include "ui/description/Description.h"

namespace description {
namespace {

using namespace std::string_literals;

struct DescribeCase {
  std::string name;
  Value value;
  std::string text;
};

Binary Counting(std::size_t size) {
  Binary data;
  for (std::size_t i = 0; i < size; ++i) data.push_back(static_cast<std::byte>(i));
  return data;
}

std::vector<DescribeCase> DescribeCases() {
  return {
      {"Integer", 204, "204"},
      {"Negative", -2147483647 - 1, "-2147483648"},
      {"Empty", ""s, "''"},
      {"Text", "Taking Free-Shape form"s, "'Taking Free-Shape form'"},
      {"Quotes", "It's"s, "'It''s'"},
      {"ControlCharacters", "It's\r\nok"s, "'It''s'#13#10'ok'"},
      {"OnlyControlCharacters", "\t\x7F"s, "#9#127"},
      {"Utf8", "\xE2\x82\xAC"s, "'\xE2\x82\xAC'"},
      {"Identifier", Identifier{"bsNone"}, "bsNone"},
      {"EmptySet", Set{}, "[]"},
      {"Set", Set{"fsBold", "fsItalic"}, "[fsBold, fsItalic]"},
      {"EmptyBinary", Binary{}, "{}"},
      {"Binary", Counting(kDescribedBytes), "{000102030405060708090A0B0C0D0E0F}"},
      {"LongBinary", Counting(300), "{000102030405060708090A0B0C0D0E0F...} (300 bytes)"},
  };
}

void PrintTo(const DescribeCase& entry, std::ostream* out) { *out << entry.name; }

class DescriptionDescribe : public testing::TestWithParam<DescribeCase> {};

TEST_P(DescriptionDescribe, WritesTheTextForm) { EXPECT_EQ(Describe(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Table, DescriptionDescribe, testing::ValuesIn(DescribeCases()),
                         [](const testing::TestParamInfo<DescribeCase>& testInfo) {
                           return testInfo.param.name;
                         });

TEST(DescriptionDescribeRoundTrip, ReadsBackAsTheSameValue) {
  for (const DescribeCase& entry : DescribeCases()) {
    const auto* data = std::get_if<Binary>(&entry.value);
    if (data != nullptr && data->size() > kDescribedBytes) continue;  // shortened on purpose
    const Object object = Parse("object A: B\n  X = " + Describe(entry.value) + "\nend");
    ASSERT_EQ(object.properties.size(), 1u) << entry.name;
    EXPECT_EQ(object.properties.front().value, entry.value) << entry.name;
  }
}

}  // namespace
}  // namespace description
