// An open font file at one pixel size: its line metrics and glyph rendering.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "ui/text/Glyph.h"
#include "ui/text/freetype/FontMatch.h"
#include "ui/text/freetype/FreeTypeLibrary.h"

namespace text {

struct FaceMetrics {
  int ascent = 0;      // from the top of the line box to the baseline
  int lineHeight = 0;  // the line box's height
  int averageCharWidth = 0;
  int underlineTop = 0;  // from the top of the line box
  int underlineThickness = 1;
};

class Face {
 public:
  // `height` follows FontRequest::height: negative is the em height, positive
  // the cell height. Throws Exception for a zero height or an unusable file.
  Face(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  const FaceMetrics& Metrics() const { return metrics_; }
  const FontFile& File() const { return file_; }
  bool IsBold() const;
  bool IsItalic() const;
  // The glyph for a character; 0, the missing-glyph box, when the face lacks it.
  unsigned GlyphIndex(char32_t codePoint) const;
  // The size of the em in 26.6 pixels, horizontally and vertically, which
  // is the scale that shaping positions glyphs at.
  int EmWidth26Dot6() const;
  int EmHeight26Dot6() const;
  // A copy of one of the font's tables (an OpenType tag); empty when the
  // font has none. The bytes are not cleared before being read into: the
  // layout tables shaping needs are tens of kilobytes.
  struct TableCopy {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    std::span<const unsigned char> Bytes() const { return {bytes.get(), size}; }
  };
  TableCopy Table(std::uint32_t tag) const;
  bool HasTable(std::uint32_t tag) const;
  // Renders with hinting and 8-bit antialiasing, in the face's single glyph slot.
  Glyph Render(unsigned glyphIndex) const;

 private:
  void SetPixelSize(int height);
  void ComputeMetrics();

  std::shared_ptr<FreeTypeLibrary> library_;
  FontFile file_;
  FT_FaceRec_* face_ = nullptr;
  FaceMetrics metrics_;
  // The glyphs of ASCII, looked up once: every tick asks for its digits.
  std::array<unsigned, 128> asciiGlyphs_{};
};

}  // namespace text
