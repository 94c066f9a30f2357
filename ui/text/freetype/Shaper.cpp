#include "ui/text/freetype/Shaper.h"

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "ui/text/freetype/MarkAttachments.h"

namespace text {

namespace {

// The layouts were measured as plain sums of advances, as the classic text
// output draws: no kerning and no optional ligatures. The features that a
// script needs to be readable stay on.
constexpr std::array<hb_feature_t, 2> kFeatures{{
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

hb_position_t HintedAdvance(hb_font_t*, void* fontData, hb_codepoint_t glyph, void*) {
  return static_cast<const GlyphCache*>(fontData)->Find(glyph).advance * 64;
}

struct FontFuncsDeleter {
  void operator()(hb_font_funcs_t* funcs) const { hb_font_funcs_destroy(funcs); }
};

// HarfBuzz asks for each table once, when it first needs it, and keeps it;
// a table the font lacks (as the Graphite one) it asks for at every shaping,
// so that answer allocates nothing: a look in the table directory FreeType
// already holds.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
  Face::TableCopy read = static_cast<const Face*>(userData)->Table(tag);
  if (read.size == 0) return hb_blob_get_empty();
  const auto size = static_cast<unsigned>(read.size);
  unsigned char* bytes = read.bytes.release();
  return hb_blob_create(reinterpret_cast<const char*>(bytes), size, HB_MEMORY_MODE_READONLY, bytes,
                        [](void* data) { delete[] static_cast<unsigned char*>(data); });
}

// Everything but the advances comes from the font's own OpenType tables.
hb_font_funcs_t* HintedAdvanceFuncs() {
  static const std::unique_ptr<hb_font_funcs_t, FontFuncsDeleter> funcs = [] {
    hb_font_funcs_t* created = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(created, HintedAdvance, nullptr, nullptr);
    hb_font_funcs_make_immutable(created);
    return std::unique_ptr<hb_font_funcs_t, FontFuncsDeleter>(created);
  }();
  return funcs.get();
}

constexpr char32_t kFirstPrintable = 0x20, kLastPrintable = 0x7E;

struct SetDeleter {
  void operator()(hb_set_t* set) const { hb_set_destroy(set); }
};
using Set = std::unique_ptr<hb_set_t, SetDeleter>;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Graphite and Apple's layout tables are shaped by rules of their own,
// which the OpenType lookups say nothing about.
bool HasOtherLayout(hb_face_t* face) {
  hb_blob_t* graphite = hb_face_reference_table(face, HB_TAG('S', 'i', 'l', 'f'));
  const bool hasGraphite = hb_blob_get_length(graphite) > 0;
  hb_blob_destroy(graphite);
  return hasGraphite || hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) ||
         hb_aat_layout_has_tracking(face);
}

}  // namespace

Shaper::Shaper(const GlyphCache& glyphs) {
  const Face& face = glyphs.GetFace();
  // The tables are read through the face's own open file, not mapped again.
  hb_face_t* tables = hb_face_create_for_tables(ReferenceTable, const_cast<Face*>(&face), nullptr);
  hb_font_t* parent = hb_font_create(tables);
  hb_face_destroy(tables);
  hb_font_set_scale(parent, face.EmWidth26Dot6(), face.EmHeight26Dot6());
  font_ = hb_font_create_sub_font(parent);
  hb_font_destroy(parent);
  hb_font_set_funcs(font_, HintedAdvanceFuncs(), const_cast<GlyphCache*>(&glyphs), nullptr);
  for (char32_t c = kFirstPrintable; c <= kLastPrintable; ++c) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(font_, c, &glyph)) plainGlyphs_[c] = glyph;
  }
}

Shaper::~Shaper() { hb_font_destroy(font_); }

void Shaper::Shape(hb_buffer_t* buffer, std::string_view text, std::size_t start, std::size_t length,
                   bool rightToLeft) const {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                     static_cast<int>(length));
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font_, buffer, kFeatures.data(), kFeatures.size());
}

bool Shaper::LeavesAsIs(std::string_view run) const {
  const bool withLetters = std::ranges::any_of(run, IsAsciiLetter);
  std::optional<std::bitset<128>>& untouched = untouched_[withLetters];
  if (!untouched) untouched = UntouchedCharacters(withLetters);
  return std::ranges::all_of(run, [&](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 128 && untouched->test(code);
  });
}

std::bitset<128> Shaper::UntouchedCharacters(bool withLetters) const {
  std::bitset<128> untouched;
  hb_face_t* face = hb_font_get_face(font_);
  if (HasOtherLayout(face)) return untouched;
  // The plan that Shape's buffer gets: HarfBuzz guesses a run's script from
  // its first letter, and without one leaves it unknown.
  hb_segment_properties_t properties = HB_SEGMENT_PROPERTIES_DEFAULT;
  properties.direction = HB_DIRECTION_LTR;
  properties.script = withLetters ? HB_SCRIPT_LATIN : HB_SCRIPT_INVALID;
  properties.language = hb_language_get_default();
  hb_shape_plan_t* plan =
      hb_shape_plan_create_cached(face, &properties, kFeatures.data(), kFeatures.size(), nullptr);
  // Every glyph that a lookup of the plan matches on, as input or as
  // context; of a mark attachment only the marks, since it starts at one.
  const Set touched(hb_set_create());
  const Set markAttachments(hb_set_create());
  hb_blob_t* gpos = hb_face_reference_table(face, HB_OT_TAG_GPOS);
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(gpos, &length);
  CollectMarkAttachments({reinterpret_cast<const unsigned char*>(bytes), length}, markAttachments.get(),
                         touched.get());
  hb_blob_destroy(gpos);
  for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    const Set lookups(hb_set_create());
    hb_ot_shape_plan_collect_lookups(plan, table, lookups.get());
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups.get(), &lookup);) {
      if (table == HB_OT_TAG_GPOS && hb_set_has(markAttachments.get(), lookup)) continue;
      hb_ot_layout_lookup_collect_glyphs(face, table, lookup, touched.get(), touched.get(), touched.get(),
                                         nullptr);
    }
  }
  hb_shape_plan_destroy(plan);
  for (char32_t c = kFirstPrintable; c <= kLastPrintable; ++c)
    untouched[c] = plainGlyphs_[c] != 0 && !hb_set_has(touched.get(), plainGlyphs_[c]);
  return untouched;
}

}  // namespace text
