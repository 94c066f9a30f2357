#include "ui/text/gdi/GdiFont.h"

#include <algorithm>
#include <cwchar>

#include "base/Exceptions.h"
#include "base/Utf8.h"
#include "os/win32/WideText.h"
#include "ui/text/BlendGlyph.h"
#include "ui/text/ControlCharacter.h"
#include "ui/text/gdi/TextSurface.h"

namespace text {

namespace {

int Utf16Length(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

LOGFONTW LogFontFor(const FontRequest& request) {
  if (request.height == 0) {
    throw Exception("A font height of 0 does not name a size (\"" + request.name + "\").");
  }
  LOGFONTW logFont{};
  logFont.lfHeight = request.height;
  logFont.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = request.italic ? TRUE : FALSE;
  logFont.lfCharSet = DEFAULT_CHARSET;
  // Raster fonts, the old MS Sans Serif among them, have no antialiasing
  // and only a few sizes: the nearest outline font stands in for them.
  logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  // Greyscale: the coverage is one value a pixel, blended later in any
  // colour over any background; ClearType's differs channel by channel.
  logFont.lfQuality = ANTIALIASED_QUALITY;
  logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring name = os::WideFromUtf8(request.name);
  wcsncpy(logFont.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  return logFont;
}

// Where the character `index` (counted in characters of the text as given)
// lies among the UTF-16 units of the text without its controls.
std::optional<std::pair<int, int>> UnitsOf(std::string_view utf8, std::size_t index) {
  int unit = 0;
  std::size_t pos = 0;
  for (std::size_t chars = 0; pos < utf8.size() && chars <= index; ++chars) {
    const char32_t codePoint = base::NextCodePoint(utf8, pos);
    if (IsControlCharacter(codePoint)) continue;
    if (chars == index) return std::pair(unit, Utf16Length(codePoint));
    unit += Utf16Length(codePoint);
  }
  return std::nullopt;
}

}  // namespace

GdiFont::GdiFont(const FontRequest& request) : faces_(LogFontFor(request)) {
  const HDC dc = TextSurface::Shared().Dc();
  const Selection selection(dc, faces_.Primary().Font());
  const TEXTMETRICW& metrics = faces_.Primary().Metrics();
  // The underline is centred on the font's stated position below the
  // baseline, but kept inside the line box so it is never clipped away.
  int belowBaseline = 1;
  OUTLINETEXTMETRICW outline{};
  outline.otmSize = sizeof(outline);
  if (GetOutlineTextMetricsW(dc, sizeof(outline), &outline) != 0) {
    underlineThickness_ = std::max(1, static_cast<int>(outline.otmsUnderscoreSize));
    belowBaseline = std::max(1, -outline.otmsUnderscorePosition - underlineThickness_ / 2);
  } else {
    underlineThickness_ = std::max(1, static_cast<int>(metrics.tmHeight) / 16);
  }
  underlineTop_ = std::min(static_cast<int>(metrics.tmAscent) + belowBaseline,
                           static_cast<int>(metrics.tmHeight) - underlineThickness_);
}

const LineLayout& GdiFont::LaidOut(std::string_view utf8) const {
  if (lastText_ == utf8) return layout_;
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = base::NextCodePoint(utf8, pos);
    // Re-encoded, so that each malformed byte stays the one U+FFFD that
    // the character count of the underline saw.
    if (!IsControlCharacter(codePoint)) base::AppendUtf8(shown, codePoint);
  }
  lastText_.reset();  // until the layout is whole again
  layout_.Build(TextSurface::Shared().Dc(), faces_, os::WideFromUtf8(shown));
  lastText_.emplace(utf8);
  return layout_;
}

TextExtent GdiFont::Measure(std::string_view utf8) const { return {LaidOut(utf8).Width(), LineHeight()}; }

int GdiFont::LineHeight() const { return faces_.Primary().Metrics().tmHeight; }

int GdiFont::Ascent() const { return faces_.Primary().Metrics().tmAscent; }

int GdiFont::AverageCharWidth() const { return faces_.Primary().Metrics().tmAveCharWidth; }

void GdiFont::Cells(std::string_view utf8, std::vector<GlyphCell>& cells) const {
  const int margin = InkMargin();
  cells.clear();
  for (const ShapedRun& run : LaidOut(utf8).Runs()) {
    int pen = run.left;
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
      const int left = pen + run.offsets[i].du;
      cells.push_back({run.face, run.glyphs[i],
                       TRect::FromSize(left - margin, -margin, run.advances[i] + 2 * margin, 3 * margin)});
      pen += run.advances[i];
    }
  }
}

void GdiFont::Draw(base::PixelBuffer& target, int x, int y, std::string_view utf8, TColor color,
                   const TRect& clip, std::optional<std::size_t> underlinedChar,
                   std::optional<TColor>) const {
  const LineLayout& layout = LaidOut(utf8);
  const int margin = InkMargin();
  const TRect area = TRect::FromSize(x - margin, y - margin, layout.Width() + 2 * margin, 3 * margin);
  const TRect visible = area.Intersect(clip).Intersect(target.Bounds());
  if (!layout.Runs().empty() && !visible.IsEmpty()) Blend(target, x, y, visible, color);

  if (!underlinedChar) return;
  const std::optional<std::pair<int, int>> units = UnitsOf(utf8, *underlinedChar);
  const std::optional<Span> span = units ? layout.SpanOf(units->first, units->second) : std::nullopt;
  if (!span) return;
  const TRect line =
      TRect::FromSize(x + span->left, y + underlineTop_, span->right - span->left, underlineThickness_);
  target.FillRect(line.Intersect(clip), color);
}

void GdiFont::Blend(base::PixelBuffer& target, int x, int y, const TRect& visible, TColor color) const {
  TextSurface& surface = TextSurface::Shared();
  surface.Prepare(visible.Width(), visible.Height());
  // The surface's top-left pixel is the visible area's.
  const int baseline = y - visible.Top + Ascent();
  const HDC dc = surface.Dc();
  for (const ShapedRun& run : layout_.Runs()) {
    const Selection selection(dc, run.face->Font());
    ScriptTextOut(dc, run.face->Cache(), x - visible.Left + run.left, baseline, 0, nullptr, &run.analysis,
                  nullptr, 0, run.glyphs.data(), static_cast<int>(run.glyphs.size()), run.advances.data(),
                  nullptr, run.offsets.data());
  }
  GdiFlush();
  rendered_.width = visible.Width();
  rendered_.height = visible.Height();
  rendered_.coverage.resize(static_cast<std::size_t>(rendered_.width) * rendered_.height);
  auto out = rendered_.coverage.begin();
  for (int row = 0; row < rendered_.height; ++row) {
    for (int column = 0; column < rendered_.width; ++column) *out++ = surface.Coverage(column, row);
  }
  BlendGlyph(target, rendered_, visible.Left, visible.Top, color, visible);
}

std::unique_ptr<const ResolvedFont> OpenFont(const FontRequest& request) {
  return std::make_unique<const GdiFont>(request);
}

// GDI keeps the list of installed fonts itself; the engine holds none of it.
void ReleaseFontLookup() {}

}  // namespace text
