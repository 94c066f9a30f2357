#include "ui/text/freetype/Shaper.h"

#include <hb.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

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
  std::vector<unsigned char> read = static_cast<const Face*>(userData)->Table(tag);
  if (read.empty()) return hb_blob_get_empty();
  auto* table = new std::vector<unsigned char>(std::move(read));
  return hb_blob_create(reinterpret_cast<const char*>(table->data()), static_cast<unsigned>(table->size()),
                        HB_MEMORY_MODE_READONLY, table,
                        [](void* data) { delete static_cast<std::vector<unsigned char>*>(data); });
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

}  // namespace text
