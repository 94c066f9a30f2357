#include "ui/text/freetype/Shaper.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ui/text/freetype/LookupStarts.h"

namespace text {

namespace {

// The layouts were measured as plain sums of advances, as the classic text
// output draws: no kerning and no optional ligatures. The features that a
// script needs to be readable stay on.
constexpr std::array<hb_feature_t, 2> kFeatures{{
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

// The features that shaping turns on for a left-to-right run of Latin, or
// of digits and punctuation, less the two switched off above.
constexpr std::uint32_t kDefaultFeatures[] = {
    HB_TAG('r', 'v', 'r', 'n'), HB_TAG('l', 't', 'r', 'a'), HB_TAG('l', 't', 'r', 'm'),
    HB_TAG('f', 'r', 'a', 'c'), HB_TAG('n', 'u', 'm', 'r'), HB_TAG('d', 'n', 'o', 'm'),
    HB_TAG('r', 'a', 'n', 'd'), HB_TAG('t', 'r', 'a', 'k'), HB_TAG('H', 'a', 'r', 'f'),
    HB_TAG('H', 'A', 'R', 'F'), HB_TAG('B', 'u', 'z', 'z'), HB_TAG('B', 'U', 'Z', 'Z'),
    HB_TAG('a', 'b', 'v', 'm'), HB_TAG('b', 'l', 'w', 'm'), HB_TAG('c', 'c', 'm', 'p'),
    HB_TAG('l', 'o', 'c', 'l'), HB_TAG('m', 'a', 'r', 'k'), HB_TAG('m', 'k', 'm', 'k'),
    HB_TAG('r', 'l', 'i', 'g'), HB_TAG('c', 'a', 'l', 't'), HB_TAG('c', 'l', 'i', 'g'),
    HB_TAG('c', 'u', 'r', 's'), HB_TAG('d', 'i', 's', 't'), HB_TAG('r', 'c', 'l', 't'),
};

constexpr char32_t kFirstPrintable = 0x20, kLastPrintable = 0x7E;

// Graphite and Apple's layout tables are shaped by rules of their own,
// which the OpenType lookups say nothing about.
bool HasOtherLayout(const Face& face) {
  constexpr hb_tag_t kTables[] = {HB_TAG('S', 'i', 'l', 'f'), HB_TAG('m', 'o', 'r', 'x'),
                                  HB_TAG('m', 'o', 'r', 't'), HB_TAG('k', 'e', 'r', 'x'),
                                  HB_TAG('t', 'r', 'a', 'k')};
  return std::ranges::any_of(kTables, [&](hb_tag_t tag) { return face.HasTable(tag); });
}

hb_position_t HintedAdvance(hb_font_t*, void* fontData, hb_codepoint_t glyph, void*) {
  return static_cast<const GlyphCache*>(fontData)->Find(glyph).advance * 64;
}

// HarfBuzz asks for each table once, when it first needs it, and keeps it;
// a table the font lacks (as the Graphite one) it asks for at every shaping,
// so that answer allocates nothing: a look in the table directory FreeType
// already holds.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
  const HarfBuzz& hb = *LoadHarfBuzz();
  Face::TableCopy read = static_cast<const Face*>(userData)->Table(tag);
  if (read.size == 0) return hb.blobGetEmpty();
  const auto size = static_cast<unsigned>(read.size);
  unsigned char* bytes = read.bytes.release();
  return hb.blobCreate(reinterpret_cast<const char*>(bytes), size, HB_MEMORY_MODE_READONLY, bytes,
                       [](void* data) { delete[] static_cast<unsigned char*>(data); });
}

// Everything but the advances comes from the font's own OpenType tables.
// Made once and kept for the program's life.
hb_font_funcs_t* HintedAdvanceFuncs(const HarfBuzz& hb) {
  static hb_font_funcs_t* const funcs = [&] {
    hb_font_funcs_t* created = hb.fontFuncsCreate();
    hb.fontFuncsSetGlyphHAdvanceFunc(created, HintedAdvance, nullptr, nullptr);
    hb.fontFuncsMakeImmutable(created);
    return created;
  }();
  return funcs;
}

}  // namespace

Shaper::Shaper(const GlyphCache& glyphs) : glyphs_(glyphs) {}

Shaper::~Shaper() {
  if (font_ != nullptr) LoadHarfBuzz()->fontDestroy(font_);
}

hb_font_t* Shaper::Font(const HarfBuzz& hb) const {
  if (font_ != nullptr) return font_;
  const Face& face = glyphs_.GetFace();
  // The tables are read through the face's own open file, not mapped again.
  hb_face_t* tables = hb.faceCreateForTables(ReferenceTable, const_cast<Face*>(&face), nullptr);
  hb_font_t* parent = hb.fontCreate(tables);
  hb.faceDestroy(tables);
  hb.fontSetScale(parent, face.EmWidth26Dot6(), face.EmHeight26Dot6());
  font_ = hb.fontCreateSubFont(parent);
  hb.fontDestroy(parent);
  hb.fontSetFuncs(font_, HintedAdvanceFuncs(hb), const_cast<GlyphCache*>(&glyphs_), nullptr);
  return font_;
}

void Shaper::Shape(const HarfBuzz& hb, hb_buffer_t* buffer, std::string_view text, std::size_t start,
                   std::size_t length, bool rightToLeft) const {
  hb.bufferClearContents(buffer);
  hb.bufferAddUtf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                   static_cast<int>(length));
  hb.bufferSetDirection(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb.bufferGuessSegmentProperties(buffer);
  hb.shape(Font(hb), buffer, kFeatures.data(), kFeatures.size());
}

bool Shaper::LeavesAsIs(std::string_view run) const {
  if (!untouched_) untouched_ = UntouchedCharacters();
  return std::ranges::all_of(run, [&](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 128 && untouched_->test(code);
  });
}

std::bitset<128> Shaper::UntouchedCharacters() const {
  std::bitset<128> untouched;
  const Face& face = glyphs_.GetFace();
  if (HasOtherLayout(face)) return untouched;
  std::vector<bool> starts(65536);
  for (const auto& [tag, kind] : {std::pair{HB_TAG('G', 'S', 'U', 'B'), LayoutTable::kSubstitution},
                                  std::pair{HB_TAG('G', 'P', 'O', 'S'), LayoutTable::kPositioning}}) {
    if (!MarkLookupStarts(face.Table(tag).Bytes(), kind, kDefaultFeatures, starts)) return untouched;
  }
  for (char32_t c = kFirstPrintable; c <= kLastPrintable; ++c) {
    const unsigned glyph = face.GlyphIndex(c);
    untouched[c] = glyph != 0 && !starts[glyph];
  }
  return untouched;
}

}  // namespace text
