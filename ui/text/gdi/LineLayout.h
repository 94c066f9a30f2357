// One line of text laid out by Uniscribe: itemised by script and direction,
// split wherever the font changes, shaped, placed, and its runs put in
// visual order as one line of a left-to-right paragraph.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/text/gdi/FaceChooser.h"

namespace text {

// Characters text[start, start + length) drawn from one face in one direction.
struct ShapedRun {
  const GdiFace* face = nullptr;
  SCRIPT_ANALYSIS analysis{};
  int start = 0, length = 0;  // in UTF-16 units
  int left = 0;               // where its pen starts on the line
  int width = 0;              // the sum of its advances
  // Glyphs in visual order, as Uniscribe draws them.
  std::vector<WORD> glyphs;
  std::vector<WORD> clusters;  // each character's first glyph
  std::vector<SCRIPT_VISATTR> attributes;
  std::vector<int> advances;
  std::vector<GOFFSET> offsets;
};

struct Span {
  int left = 0, right = 0;
};

class LineLayout {
 public:
  // `text` holds no control characters. `dc` is where the faces are
  // measured. Throws Exception when Uniscribe cannot lay the text out.
  void Build(HDC dc, FaceChooser& faces, std::wstring_view text);

  int Width() const { return width_; }
  const std::vector<ShapedRun>& Runs() const { return runs_; }
  // Where the character at text[unit, unit + count) lies on the line.
  std::optional<Span> SpanOf(int unit, int count) const;

 private:
  void Itemize(std::wstring_view text);
  void SplitByFace(HDC dc, FaceChooser& faces, std::wstring_view text);
  static void Shape(HDC dc, std::wstring_view text, ShapedRun& run);
  void OrderVisually();

  std::vector<SCRIPT_ITEM> items_;
  std::vector<ShapedRun> runs_;
  int width_ = 0;
};

}  // namespace text
