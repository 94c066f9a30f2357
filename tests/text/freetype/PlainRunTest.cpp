// Runs of ASCII that shaping would leave as they are skip HarfBuzz: every
// pair of characters the rule lets through must come out of HarfBuzz as the
// plain glyphs side by side, in each installed font the clock may use.
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "ui/text/freetype/FontMatch.h"
#include "ui/text/freetype/LookupStarts.h"
#include "ui/text/freetype/Typeface.h"

namespace text {
namespace {

struct FontCase {
  const char* family;
  bool bold;
};

// The clock's own font first; DejaVu's lookups start at some letters.
constexpr FontCase kFonts[] = {{"Liberation Sans", true},   {"Liberation Sans", false},
                               {"Liberation Serif", false}, {"Liberation Mono", false},
                               {"DejaVu Sans", false},      {"DejaVu Serif", true}};

class PlainRun : public testing::TestWithParam<FontCase> {};

TEST_P(PlainRun, EveryPairLeftAsIsShapesToItsPlainGlyphs) {
  const FontFile file = MatchFontFile({GetParam().family, -19, GetParam().bold});
  const Typeface face(FreeTypeLibrary::Shared(), file, -19);
  const HarfBuzz* hb = LoadHarfBuzz();
  ASSERT_NE(hb, nullptr);
  hb_buffer_t* buffer = hb_buffer_create();
  int leftAsIs = 0;
  for (char first = ' '; first <= '~'; ++first) {
    for (char second = ' '; second <= '~'; ++second) {
      const std::string pair{first, second};
      if (!face.shaper.LeavesAsIs(pair)) continue;
      ++leftAsIs;
      face.shaper.Shape(*hb, buffer, pair, 0, pair.size(), false);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
      ASSERT_EQ(count, 2u) << pair << " in " << file.path;
      for (unsigned i = 0; i < count; ++i) {
        SCOPED_TRACE(pair + " in " + file.path);
        EXPECT_EQ(infos[i].codepoint, face.glyphs.GetFace().GlyphIndex(static_cast<unsigned char>(pair[i])));
        EXPECT_EQ(positions[i].x_advance, face.glyphs.Find(infos[i].codepoint).advance * 64);
        EXPECT_EQ(positions[i].x_offset, 0);
        EXPECT_EQ(positions[i].y_offset, 0);
      }
    }
  }
  hb_buffer_destroy(buffer);
  EXPECT_GT(leftAsIs, 0) << file.path;
}

INSTANTIATE_TEST_SUITE_P(InstalledFonts, PlainRun, testing::ValuesIn(kFonts));

// A damaged table costs the shortcut, never a read outside it: each cut of a
// real GSUB or GPOS table is refused or finds no start the whole one lacks.
TEST(LookupStarts, ACutTableFindsNoMoreThanTheWholeOne) {
  const FontFile file = MatchFontFile({"Liberation Sans", -19, true});
  const Face face(FreeTypeLibrary::Shared(), file, -19);
  constexpr std::uint32_t kAll[] = {HB_TAG('c', 'c', 'm', 'p'), HB_TAG('m', 'a', 'r', 'k'),
                                    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('s', 'u', 'p', 's'),
                                    HB_TAG('m', 'k', 'm', 'k'), HB_TAG('l', 'o', 'c', 'l')};
  for (const auto& [tag, kind] : {std::pair{HB_TAG('G', 'S', 'U', 'B'), LayoutTable::kSubstitution},
                                  std::pair{HB_TAG('G', 'P', 'O', 'S'), LayoutTable::kPositioning}}) {
    const Face::TableCopy table = face.Table(tag);
    if (table.size == 0) continue;
    std::vector<bool> whole(65536);
    ASSERT_TRUE(MarkLookupStarts(table.Bytes(), kind, kAll, whole)) << file.path;
    EXPECT_NE(std::ranges::find(whole, true), whole.end());
    std::vector<bool> cut(65536);
    for (std::size_t size = 0; size < table.size; size += 5) {
      cut.assign(cut.size(), false);
      if (!MarkLookupStarts(table.Bytes().first(size), kind, kAll, cut)) continue;
      for (std::size_t glyph = 0; glyph < cut.size(); ++glyph)
        ASSERT_TRUE(!cut[glyph] || whole[glyph]) << "glyph " << glyph << " in a cut of " << size << " bytes";
    }
  }
}

}  // namespace
}  // namespace text
