#include "ui/text/freetype/FreeTypeFont.h"

#include <algorithm>
#include <limits>
#include <span>

#include "base/Utf8.h"
#include "ui/text/BlendGlyph.h"
#include "ui/text/ControlCharacter.h"
#include "ui/text/GlyphTile.h"
#include "ui/text/freetype/FaceChooser.h"
#include "ui/text/freetype/HarfBuzz.h"

namespace text {

namespace {

int Round26Dot6(int value) { return (value + 32) >> 6; }

// The byte offset at which character `index` starts, if the text has it.
std::optional<std::size_t> ByteOffsetOf(std::string_view utf8, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t chars = 0; pos < utf8.size(); ++chars) {
    if (chars == index) return pos;
    base::NextCodePoint(utf8, pos);
  }
  return std::nullopt;
}

}  // namespace

void FreeTypeFont::BufferDeleter::operator()(hb_buffer_t* buffer) const {
  LoadHarfBuzz()->bufferDestroy(buffer);
}

FreeTypeFont::FreeTypeFont(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height)
    : faces_(std::make_unique<FaceChooser>(std::move(library), file, height)) {}

FreeTypeFont::~FreeTypeFont() = default;

void FreeTypeFont::SplitRuns(std::string_view utf8) const {
  runs_.clear();
  const std::span<const BidiLevel> levels = levels_.Resolve(utf8);
  std::size_t index = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++index) {
    const std::size_t at = pos;
    const char32_t codePoint = base::NextCodePoint(utf8, pos);
    if (IsControlCharacter(codePoint)) continue;
    const BidiLevel level = levels.empty() ? 0 : levels[index];
    const Typeface* previous = runs_.empty() ? nullptr : runs_.back().face;
    const Typeface& face = faces_->For(codePoint, previous);
    if (&face == previous && runs_.back().level == level && runs_.back().end == at) {
      runs_.back().end = pos;
    } else {
      runs_.push_back({at, pos, &face, level});
    }
  }
  OrderVisually(std::span(runs_), [](const Run& run) { return run.level; });
}

void FreeTypeFont::PlacePlainly(const Run& run, std::string_view utf8, int& pen) const {
  const std::size_t first = last_.glyphs.size();
  const int start = pen;
  for (std::size_t pos = run.start; pos < run.end;) {
    const auto cluster = static_cast<unsigned>(pos);
    const unsigned index = run.face->glyphs.GetFace().GlyphIndex(base::NextCodePoint(utf8, pos));
    GlyphCache::Entry& glyph = run.face->glyphs.Cached(index);
    const int advance = glyph.glyph.advance * 64;
    last_.glyphs.push_back({&glyph, index, pen, 0, 0, advance, cluster});
    pen += advance;
  }
  if (!IsRightToLeft(run.level)) return;
  // A right-to-left run stands on the screen last character first.
  const auto placed = std::span(last_.glyphs).subspan(first);
  std::ranges::reverse(placed);
  pen = start;
  for (PlacedGlyph& glyph : placed) {
    glyph.pen = pen;
    pen += glyph.xAdvance;
  }
}

const FreeTypeFont::Layout& FreeTypeFont::LaidOut(std::string_view utf8) const {
  if (last_.text == utf8) return last_;
  Layout& layout = last_;
  layout.text.assign(utf8);
  layout.glyphs.clear();
  SplitRuns(utf8);
  int pen = 0;
  for (const Run& run : runs_) {
    const std::string_view text = utf8.substr(run.start, run.end - run.start);
    const bool rightToLeft = IsRightToLeft(run.level);
    const HarfBuzz* hb = !rightToLeft && run.face->shaper.LeavesAsIs(text) ? nullptr : LoadHarfBuzz();
    if (hb == nullptr) {
      PlacePlainly(run, utf8, pen);
      continue;
    }
    if (!buffer_) buffer_.reset(hb->bufferCreate());
    hb_buffer_t* buffer = buffer_.get();
    run.face->shaper.Shape(*hb, buffer, utf8, run.start, run.end - run.start, rightToLeft);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb->bufferGetGlyphInfos(buffer, &count);
    const hb_glyph_position_t* positions = hb->bufferGetGlyphPositions(buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
      layout.glyphs.push_back({&run.face->glyphs.Cached(infos[i].codepoint), infos[i].codepoint, pen,
                               positions[i].x_offset, positions[i].y_offset, positions[i].x_advance,
                               infos[i].cluster});
      pen += positions[i].x_advance;
    }
  }
  layout.advance = pen;
  return layout;
}

TextExtent FreeTypeFont::Measure(std::string_view utf8) const {
  return {Round26Dot6(LaidOut(utf8).advance), LineHeight()};
}

void FreeTypeFont::Cells(std::string_view utf8, std::vector<GlyphCell>& cells) const {
  const int ascent = faces_->Primary().glyphs.Metrics().ascent;
  cells.clear();
  for (const PlacedGlyph& placed : LaidOut(utf8).glyphs) {
    const Glyph& glyph = placed.glyph->glyph;
    // Where Draw puts the glyph's coverage.
    const int left = Round26Dot6(placed.pen + placed.xOffset) + glyph.left;
    const int top = ascent - Round26Dot6(placed.yOffset) - glyph.top;
    cells.push_back({placed.glyph, placed.index, TRect::FromSize(left, top, glyph.width, glyph.height)});
  }
}

bool FreeTypeFont::CanShow(std::string_view utf8) const {
  const std::vector<PlacedGlyph>& glyphs = LaidOut(utf8).glyphs;
  return std::none_of(glyphs.begin(), glyphs.end(),
                      [](const PlacedGlyph& glyph) { return glyph.index == 0; });
}

int FreeTypeFont::LineHeight() const { return faces_->Primary().glyphs.Metrics().lineHeight; }

int FreeTypeFont::Ascent() const { return faces_->Primary().glyphs.Metrics().ascent; }

int FreeTypeFont::AverageCharWidth() const { return faces_->Primary().glyphs.Metrics().averageCharWidth; }

void FreeTypeFont::Draw(base::PixelBuffer& target, int x, int y, std::string_view utf8, TColor color,
                        const TRect& clip, std::optional<std::size_t> underlinedChar,
                        std::optional<TColor> background) const {
  const FaceMetrics& metrics = faces_->Primary().glyphs.Metrics();
  const int baseline = y + metrics.ascent;
  const std::optional<std::size_t> underlinedByte =
      underlinedChar ? ByteOffsetOf(utf8, *underlinedChar) : std::nullopt;
  // The underline spans every glyph that the underlined character became.
  std::optional<TRect> underline;
  // Where the glyphs drawn so far end: a glyph whose box starts there or
  // further right lies on the untouched background and may be copied.
  int inkRight = std::numeric_limits<int>::min();
  for (const PlacedGlyph& placed : LaidOut(utf8).glyphs) {
    const Glyph& glyph = placed.glyph->glyph;
    const int left = x + Round26Dot6(placed.pen + placed.xOffset) + glyph.left;
    const int top = baseline - Round26Dot6(placed.yOffset) - glyph.top;
    if (background && left >= inkRight) {
      PrepareTile(placed.glyph->tile, glyph, color, *background);
      CopyTile(target, placed.glyph->tile, glyph, left, top, clip);
    } else {
      BlendGlyph(target, glyph, left, top, color, clip);
    }
    if (glyph.width > 0) inkRight = std::max(inkRight, left + glyph.width);
    if (placed.cluster == underlinedByte) {
      const TRect line = TRect::FromSize(x + Round26Dot6(placed.pen), y + metrics.underlineTop,
                                         Round26Dot6(placed.xAdvance), metrics.underlineThickness);
      underline = underline ? underline->Union(line) : line;
    }
  }
  if (underline) target.FillRect(underline->Intersect(clip), color);
}

std::unique_ptr<const ResolvedFont> OpenFont(const FontRequest& request) {
  return std::make_unique<const FreeTypeFont>(FreeTypeLibrary::Shared(), MatchFontFile(request),
                                              request.height);
}

}  // namespace text
