// A font's layout tables cannot make reading them cost more than their size:
// however often their offsets lead to the same parts, the glyphs at which a
// lookup can start are found at once, or the answer is "cannot tell".
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ui/text/freetype/LookupStarts.h"

namespace text {
namespace {

constexpr std::uint32_t kMark = 'm' << 24 | 'a' << 16 | 'r' << 8 | 'k';

// A table written field by field, big-endian.
class TableWriter {
 public:
  void Words(std::initializer_list<unsigned> words) {
    for (const unsigned word : words) {
      bytes_.push_back(static_cast<unsigned char>(word >> 8));
      bytes_.push_back(static_cast<unsigned char>(word));
    }
  }
  void Tag(std::string_view tag) { bytes_.insert(bytes_.end(), tag.begin(), tag.end()); }
  std::vector<unsigned char> Bytes() && { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
};

// A GPOS whose one feature, "mark", lists lookups 0 to lookups - 1; the
// lookup list comes next.
TableWriter MarkFeature(unsigned lookups) {
  TableWriter table;
  table.Words({1, 0, 0, 10, 10 + 8 + 4 + 2 * lookups});
  table.Words({1});
  table.Tag("mark");
  table.Words({8});
  table.Words({0, lookups});
  for (unsigned index = 0; index < lookups; ++index) table.Words({index});
  return table;
}

// All n lookups of the list are one, which lists one single adjustment m
// times, whose coverage holds every glyph k times over: n·m·k glyph ranges
// for a table of 2n + 2m + 6k bytes.
std::vector<unsigned char> RepeatedOffsets(unsigned n, unsigned m, unsigned k) {
  TableWriter table = MarkFeature(n);
  table.Words({n});
  for (unsigned index = 0; index < n; ++index) table.Words({2 + 2 * n});
  table.Words({1, 0, m});
  for (unsigned index = 0; index < m; ++index) table.Words({6 + 2 * m});
  table.Words({1, 6, 0});
  table.Words({2, k});
  for (unsigned range = 0; range < k; ++range) table.Words({0, 65535, 0});
  return std::move(table).Bytes();
}

// n pair adjustment lookups 8 bytes apart, each of c subtables whose offsets
// are the words of the lookups after it, all leading to empty coverages:
// n·c subtables read in a table of about 12n + 2c bytes, marking nothing.
// The words repeat every 8 bytes as type 2, flag 0, count c, 0, so the
// offsets are 0, 2 and c; with c 6 bytes past a multiple of 8, each lands
// where a subtable's coverage offset leads to a type's 2 and a flag's 0,
// read as a coverage of the second format with no range.
std::vector<unsigned char> OverlappingLookups(unsigned n, unsigned c) {
  TableWriter table = MarkFeature(n);
  table.Words({n});
  for (unsigned index = 0; index < n; ++index) table.Words({2 + 2 * n + 8 * index});
  for (unsigned period = 0; period < n + c / 4 + 2; ++period) table.Words({2, 0, c, 0});
  return std::move(table).Bytes();
}

// The processor time this thread has used: a busy machine does not add to it.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

struct CraftedCase {
  const char* what;
  std::vector<unsigned char> table;
  long glyphsMarked;  // when the reader tells
};

TEST(LookupStarts, AnsweredAtOnceHoweverOftenTheOffsetsRepeat) {
  const CraftedCase cases[] = {
      {"one lookup, subtable and coverage named 300 times each", RepeatedOffsets(300, 300, 300), 65536},
      {"2,000 lookups over each other", OverlappingLookups(2000, 8006), 0},
  };
  for (const CraftedCase& crafted : cases) {
    SCOPED_TRACE(crafted.what);
    std::vector<bool> starts(65536);
    const auto start = ThreadTime();
    const bool told = MarkLookupStarts(crafted.table, LayoutTable::kPositioning, {&kMark, 1}, starts);
    const auto spent = ThreadTime() - start;
    // The tables take seconds to a reader that goes wherever they lead.
    EXPECT_LT(spent, std::chrono::milliseconds(100)) << crafted.table.size() << " bytes";
    if (told) {
      EXPECT_EQ(std::ranges::count(starts, true), crafted.glyphsMarked);
    }
  }
}

// Whatever was read before the damage, the answer "cannot tell" marks nothing.
TEST(LookupStarts, ADamagedTableLeavesTheGlyphsAsTheyWere) {
  std::vector<unsigned char> table = RepeatedOffsets(2, 2, 2);
  table.resize(table.size() - 4);  // the last range without its last glyph
  std::vector<bool> starts(65536);
  starts[7] = true;
  EXPECT_FALSE(MarkLookupStarts(table, LayoutTable::kPositioning, {&kMark, 1}, starts));
  EXPECT_EQ(std::ranges::count(starts, true), 1);
  EXPECT_TRUE(starts[7]);
}

}  // namespace
}  // namespace text
