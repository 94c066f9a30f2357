// Runs of ASCII that shaping would leave as they are skip HarfBuzz: every
// pair of characters the rule lets through must come out of HarfBuzz as the
// plain glyphs side by side, in each installed font the clock may use.
#include <gtest/gtest.h>
#include <hb.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "ui/text/freetype/FontMatch.h"
#include "ui/text/freetype/MarkAttachments.h"
#include "ui/text/freetype/Typeface.h"

namespace text {
namespace {

struct FontCase {
  const char* family;
  bool bold;
};

constexpr FontCase kFonts[] = {{"Liberation Sans", true},   {"Liberation Sans", false},
                               {"Liberation Serif", false}, {"Liberation Mono", false},
                               {"DejaVu Sans", false},      {"DejaVu Sans", true},
                               {"DejaVu Serif", false},     {"Noto Sans", false}};

class PlainRun : public testing::TestWithParam<FontCase> {};

TEST_P(PlainRun, EveryPairLeftAsIsShapesToItsPlainGlyphs) {
  const FontFile file = MatchFontFile({GetParam().family, -19, GetParam().bold});
  const Typeface face(FreeTypeLibrary::Shared(), file, -19);
  hb_buffer_t* buffer = hb_buffer_create();
  int leftAsIs = 0;
  for (char first = ' '; first <= '~'; ++first) {
    for (char second = ' '; second <= '~'; ++second) {
      const std::string pair{first, second};
      if (!face.shaper.LeavesAsIs(pair)) continue;
      ++leftAsIs;
      face.shaper.Shape(buffer, pair, 0, pair.size(), false);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
      ASSERT_EQ(count, 2u) << pair << " in " << file.path;
      for (unsigned i = 0; i < count; ++i) {
        SCOPED_TRACE(pair + " in " + file.path);
        EXPECT_EQ(infos[i].codepoint, face.shaper.PlainGlyph(pair[i]));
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
// real GPOS table finds no mark attachment the whole table lacks.
TEST(MarkAttachments, ACutTableFindsNoMoreThanTheWholeOne) {
  const FontFile file = MatchFontFile({"Liberation Sans", -19, true});
  const Face face(FreeTypeLibrary::Shared(), file, -19);
  const Face::TableCopy table = face.Table(HB_TAG('G', 'P', 'O', 'S'));
  const std::span<const unsigned char> gpos = table.Bytes();
  if (gpos.empty()) GTEST_SKIP() << file.path << " has no GPOS table";
  hb_set_t* whole = hb_set_create();
  hb_set_t* wholeMarks = hb_set_create();
  CollectMarkAttachments(gpos, whole, wholeMarks);
  EXPECT_FALSE(hb_set_is_empty(wholeMarks));
  hb_set_t* lookups = hb_set_create();
  hb_set_t* marks = hb_set_create();
  for (std::size_t size = 0; size < gpos.size(); size += 7) {
    hb_set_clear(lookups);
    hb_set_clear(marks);
    CollectMarkAttachments(gpos.first(size), lookups, marks);
    EXPECT_TRUE(hb_set_is_subset(lookups, whole)) << size;
    EXPECT_TRUE(hb_set_is_subset(marks, wholeMarks)) << size;
  }
  for (hb_set_t* set : {whole, wholeMarks, lookups, marks}) hb_set_destroy(set);
}

}  // namespace
}  // namespace text
