// HarfBuzz, loaded the first time a text needs shaping. A clock showing
// ASCII digits in a font whose layout leaves them alone never maps it, nor
// the GLib, Graphite and PCRE2 it brings along: resident pages that the
// clock does not need (bench/README.md measures them).
#pragma once

#include <hb.h>

namespace text {

// The functions the text engine calls, looked up by name: each is named
// once here, as the field of HarfBuzz and the symbol it is loaded from.
#define CLOCK_HARFBUZZ_FUNCTIONS(X)                                        \
  X(blobCreate, hb_blob_create)                                            \
  X(blobGetEmpty, hb_blob_get_empty)                                       \
  X(bufferAddUtf8, hb_buffer_add_utf8)                                     \
  X(bufferClearContents, hb_buffer_clear_contents)                         \
  X(bufferCreate, hb_buffer_create)                                        \
  X(bufferDestroy, hb_buffer_destroy)                                      \
  X(bufferGetGlyphInfos, hb_buffer_get_glyph_infos)                        \
  X(bufferGetGlyphPositions, hb_buffer_get_glyph_positions)                \
  X(bufferGuessSegmentProperties, hb_buffer_guess_segment_properties)      \
  X(bufferSetDirection, hb_buffer_set_direction)                           \
  X(faceCreateForTables, hb_face_create_for_tables)                        \
  X(faceDestroy, hb_face_destroy)                                          \
  X(fontCreate, hb_font_create)                                            \
  X(fontCreateSubFont, hb_font_create_sub_font)                            \
  X(fontDestroy, hb_font_destroy)                                          \
  X(fontFuncsCreate, hb_font_funcs_create)                                 \
  X(fontFuncsMakeImmutable, hb_font_funcs_make_immutable)                  \
  X(fontFuncsSetGlyphHAdvanceFunc, hb_font_funcs_set_glyph_h_advance_func) \
  X(fontSetFuncs, hb_font_set_funcs)                                       \
  X(fontSetScale, hb_font_set_scale)                                       \
  X(shape, hb_shape)                                                       \
  X(unicodeFuncsGetDefault, hb_unicode_funcs_get_default)                  \
  X(unicodeGeneralCategory, hb_unicode_general_category)

struct HarfBuzz {
#define CLOCK_HARFBUZZ_FIELD(field, function) decltype(&function) field;
  CLOCK_HARFBUZZ_FUNCTIONS(CLOCK_HARFBUZZ_FIELD)
#undef CLOCK_HARFBUZZ_FIELD
};

// The library, loaded on the first call and kept; nullptr when it cannot be
// loaded, which is said once on standard error. Text is then laid out
// glyph for character, unshaped.
const HarfBuzz* LoadHarfBuzz();

}  // namespace text
