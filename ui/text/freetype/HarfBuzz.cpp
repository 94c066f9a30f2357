#include "ui/text/freetype/HarfBuzz.h"

#include <dlfcn.h>

#include <cstdio>
#include <optional>

#include "os/ProgramTitle.h"

namespace text {

namespace {

std::optional<HarfBuzz> Load() {
  // The soname that the headers the engine is built with belong to.
  void* library = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "%s: HarfBuzz cannot be loaded (%s); text is drawn unshaped\n",
                 os::ProgramTitle().c_str(), dlerror());
    return std::nullopt;
  }
  bool found = true;
  const auto symbol = [&]<typename Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    found = found && function != nullptr;
  };
  HarfBuzz hb{};
  symbol(hb.blobCreate, "hb_blob_create");
  symbol(hb.blobGetEmpty, "hb_blob_get_empty");
  symbol(hb.bufferAddUtf8, "hb_buffer_add_utf8");
  symbol(hb.bufferClearContents, "hb_buffer_clear_contents");
  symbol(hb.bufferCreate, "hb_buffer_create");
  symbol(hb.bufferDestroy, "hb_buffer_destroy");
  symbol(hb.bufferGetGlyphInfos, "hb_buffer_get_glyph_infos");
  symbol(hb.bufferGetGlyphPositions, "hb_buffer_get_glyph_positions");
  symbol(hb.bufferGuessSegmentProperties, "hb_buffer_guess_segment_properties");
  symbol(hb.bufferSetDirection, "hb_buffer_set_direction");
  symbol(hb.faceCreateForTables, "hb_face_create_for_tables");
  symbol(hb.faceDestroy, "hb_face_destroy");
  symbol(hb.fontCreate, "hb_font_create");
  symbol(hb.fontCreateSubFont, "hb_font_create_sub_font");
  symbol(hb.fontDestroy, "hb_font_destroy");
  symbol(hb.fontFuncsCreate, "hb_font_funcs_create");
  symbol(hb.fontFuncsMakeImmutable, "hb_font_funcs_make_immutable");
  symbol(hb.fontFuncsSetGlyphHAdvanceFunc, "hb_font_funcs_set_glyph_h_advance_func");
  symbol(hb.fontSetFuncs, "hb_font_set_funcs");
  symbol(hb.fontSetScale, "hb_font_set_scale");
  symbol(hb.shape, "hb_shape");
  symbol(hb.unicodeFuncsGetDefault, "hb_unicode_funcs_get_default");
  symbol(hb.unicodeGeneralCategory, "hb_unicode_general_category");
  if (!found) {
    std::fprintf(stderr, "%s: HarfBuzz lacks a function the clock needs; text is drawn unshaped\n",
                 os::ProgramTitle().c_str());
    dlclose(library);
    return std::nullopt;
  }
  // Kept loaded: fonts hold its objects until the program ends.
  return hb;
}

}  // namespace

const HarfBuzz* LoadHarfBuzz() {
  static const std::optional<HarfBuzz> loaded = Load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace text
