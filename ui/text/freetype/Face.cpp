#include "ui/text/freetype/Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "base/Exceptions.h"

namespace text {

namespace {

int RoundUp26Dot6(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
int Round26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Copies one row of the rendered bitmap into 0..255 coverage.
void CopyRow(const FT_Bitmap& bitmap, const unsigned char* row, std::uint8_t* out) {
  for (unsigned x = 0; x < bitmap.width; ++x) {
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      out[x] = ((row[x / 8] >> (7 - x % 8)) & 1) != 0 ? 255 : 0;
    } else {
      out[x] = row[x];
    }
  }
}

}  // namespace

Face::Face(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height)
    : library_(std::move(library)), file_(file), face_(library_->OpenFace(file)) {
  try {
    SetPixelSize(height);
    for (char32_t c = 0; c < asciiGlyphs_.size(); ++c) asciiGlyphs_[c] = FT_Get_Char_Index(face_, c);
    ComputeMetrics();
  } catch (...) {
    library_->CloseFace(face_);
    throw;
  }
}

Face::~Face() { library_->CloseFace(face_); }

bool Face::HasTable(std::uint32_t tag) const {
  FT_ULong length = 0;
  return FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) == 0 && length > 0;
}

Face::TableCopy Face::Table(std::uint32_t tag) const {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) != 0 || length == 0) return {};
  TableCopy table{std::make_unique_for_overwrite<unsigned char[]>(length), length};
  if (FT_Load_Sfnt_Table(face_, tag, 0, table.bytes.get(), &length) != 0) return {};
  return table;
}

void Face::SetPixelSize(int height) {
  if (height == 0) throw Exception("A font height of 0 does not name a size (\"" + file_.path + "\").");
  int pixelsPerEm = -height;
  if (height > 0) {
    // The cell is the Windows ascent plus descent when the font states them,
    // which is what the positive height was defined against.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const long cell = os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0
                          ? long{os2->usWinAscent} + os2->usWinDescent
                          : long{face_->ascender} - face_->descender;
    pixelsPerEm = FT_IS_SCALABLE(face_) && cell > 0
                      ? std::max(1, static_cast<int>((2L * height * face_->units_per_EM + cell) / (2 * cell)))
                      : height;
  }
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) {
    throw Exception("The font \"" + file_.path + "\" has no " + std::to_string(pixelsPerEm) + " pixel size.");
  }
}

void Face::ComputeMetrics() {
  const FT_Size_Metrics& size = face_->size->metrics;
  metrics_.ascent = RoundUp26Dot6(size.ascender);
  metrics_.lineHeight = RoundUp26Dot6(size.height);

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  metrics_.averageCharWidth = os2 != nullptr && os2->xAvgCharWidth > 0
                                  ? Round26Dot6(FT_MulFix(os2->xAvgCharWidth, size.x_scale))
                                  : Render(GlyphIndex(U'x')).advance;

  // The underline is centred on the font's stated position below the
  // baseline, but kept inside the line box so it is never clipped away.
  int belowBaseline = 1;
  if (FT_IS_SCALABLE(face_)) {
    const FT_Pos thickness = FT_MulFix(face_->underline_thickness, size.y_scale);
    const FT_Pos centre = -FT_MulFix(face_->underline_position, size.y_scale);
    metrics_.underlineThickness = std::max(1, Round26Dot6(thickness));
    belowBaseline = std::max(1, Round26Dot6(centre - thickness / 2));
  }
  metrics_.underlineTop =
      std::min(metrics_.ascent + belowBaseline, metrics_.lineHeight - metrics_.underlineThickness);
}

bool Face::IsBold() const { return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

bool Face::IsItalic() const { return (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

unsigned Face::GlyphIndex(char32_t codePoint) const {
  return codePoint < asciiGlyphs_.size() ? asciiGlyphs_[codePoint] : FT_Get_Char_Index(face_, codePoint);
}

int Face::EmWidth26Dot6() const {
  const FT_Size_Metrics& size = face_->size->metrics;
  return FT_IS_SCALABLE(face_) ? static_cast<int>(FT_MulFix(face_->units_per_EM, size.x_scale))
                               : size.x_ppem * 64;
}

int Face::EmHeight26Dot6() const {
  const FT_Size_Metrics& size = face_->size->metrics;
  return FT_IS_SCALABLE(face_) ? static_cast<int>(FT_MulFix(face_->units_per_EM, size.y_scale))
                               : size.y_ppem * 64;
}

Glyph Face::Render(unsigned glyphIndex) const {
  Glyph glyph;
  if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
  const FT_GlyphSlot slot = face_->glyph;
  glyph.advance = Round26Dot6(slot->advance.x);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  // A negative pitch means the rows are stored bottom-up.
  const int pitch = bitmap.pitch;
  const unsigned char* top = pitch >= 0 ? bitmap.buffer : bitmap.buffer + (glyph.height - 1) * -pitch;
  for (int y = 0; y < glyph.height; ++y) {
    CopyRow(bitmap, top + y * pitch, glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width);
  }
  return glyph;
}

}  // namespace text
