// HarfBuzz, loaded the first time a text needs shaping. A clock showing
// ASCII digits in a font whose layout leaves them alone never maps it, nor
// the GLib, Graphite and PCRE2 it brings along: about 1.5 MiB of resident
// pages that the clock does not need.
#pragma once

#include <hb.h>

namespace text {

// The functions the text engine calls, looked up by name.
struct HarfBuzz {
  decltype(&hb_blob_create) blobCreate;
  decltype(&hb_blob_get_empty) blobGetEmpty;
  decltype(&hb_buffer_add_utf8) bufferAddUtf8;
  decltype(&hb_buffer_clear_contents) bufferClearContents;
  decltype(&hb_buffer_create) bufferCreate;
  decltype(&hb_buffer_destroy) bufferDestroy;
  decltype(&hb_buffer_get_glyph_infos) bufferGetGlyphInfos;
  decltype(&hb_buffer_get_glyph_positions) bufferGetGlyphPositions;
  decltype(&hb_buffer_guess_segment_properties) bufferGuessSegmentProperties;
  decltype(&hb_buffer_set_direction) bufferSetDirection;
  decltype(&hb_face_create_for_tables) faceCreateForTables;
  decltype(&hb_face_destroy) faceDestroy;
  decltype(&hb_font_create) fontCreate;
  decltype(&hb_font_create_sub_font) fontCreateSubFont;
  decltype(&hb_font_destroy) fontDestroy;
  decltype(&hb_font_funcs_create) fontFuncsCreate;
  decltype(&hb_font_funcs_make_immutable) fontFuncsMakeImmutable;
  decltype(&hb_font_funcs_set_glyph_h_advance_func) fontFuncsSetGlyphHAdvanceFunc;
  decltype(&hb_font_set_funcs) fontSetFuncs;
  decltype(&hb_font_set_scale) fontSetScale;
  decltype(&hb_shape) shape;
  decltype(&hb_unicode_funcs_get_default) unicodeFuncsGetDefault;
  decltype(&hb_unicode_general_category) unicodeGeneralCategory;
};

// The library, loaded on the first call and kept; nullptr when it cannot be
// loaded, which is said once on standard error. Text is then laid out
// glyph for character, unshaped.
const HarfBuzz* LoadHarfBuzz();

}  // namespace text
