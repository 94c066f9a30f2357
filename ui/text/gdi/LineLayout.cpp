#include "ui/text/gdi/LineLayout.h"

#include <algorithm>
#include <cstdio>

#include "base/Exceptions.h"

namespace text {

namespace {

[[noreturn]] void Fail(const char* step, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  throw Exception(std::string("Text cannot be laid out: Uniscribe's ") + step + " failed (" + code + ").");
}

// The number of UTF-16 units of the character at text[pos].
int UnitsAt(std::wstring_view text, std::size_t pos) {
  return IS_HIGH_SURROGATE(text[pos]) && pos + 1 < text.size() && IS_LOW_SURROGATE(text[pos + 1]) ? 2 : 1;
}

}  // namespace

void LineLayout::Build(HDC dc, FaceChooser& faces, std::wstring_view text) {
  runs_.clear();
  width_ = 0;
  if (text.empty()) return;
  Itemize(text);
  SplitByFace(dc, faces, text);
  for (ShapedRun& run : runs_) Shape(dc, text, run);
  OrderVisually();
}

void LineLayout::Itemize(std::wstring_view text) {
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};  // embedding level 0: a left-to-right paragraph
  int maxItems = 8;
  for (;;) {
    // Room for the item past the last, which marks where the text ends.
    items_.resize(static_cast<std::size_t>(maxItems) + 1);
    int count = 0;
    const HRESULT result = ScriptItemize(text.data(), static_cast<int>(text.size()), maxItems, &control,
                                         &state, items_.data(), &count);
    if (result == E_OUTOFMEMORY) {
      maxItems *= 2;
      continue;
    }
    if (FAILED(result)) Fail("ScriptItemize", result);
    items_.resize(static_cast<std::size_t>(count) + 1);
    return;
  }
}

void LineLayout::SplitByFace(HDC dc, FaceChooser& faces, std::wstring_view text) {
  for (std::size_t item = 0; item + 1 < items_.size(); ++item) {
    const GdiFace* previous = nullptr;
    const auto end = static_cast<std::size_t>(items_[item + 1].iCharPos);
    for (auto pos = static_cast<std::size_t>(items_[item].iCharPos); pos < end;) {
      const int count = UnitsAt(text, pos);
      const GdiFace& face = faces.For(dc, text.data() + pos, count, previous);
      if (&face == previous) {
        runs_.back().length += count;
      } else {
        ShapedRun& run = runs_.emplace_back();
        run.face = &face;
        run.analysis = items_[item].a;
        run.start = static_cast<int>(pos);
        run.length = count;
      }
      previous = &face;
      pos += static_cast<std::size_t>(count);
    }
  }
}

void LineLayout::Shape(HDC dc, std::wstring_view text, ShapedRun& run) {
  const Selection selection(dc, run.face->Font());
  const wchar_t* characters = text.data() + run.start;
  run.clusters.resize(static_cast<std::size_t>(run.length));
  int maxGlyphs = run.length * 3 / 2 + 16;
  int count = 0;
  for (;;) {
    run.glyphs.resize(static_cast<std::size_t>(maxGlyphs));
    run.attributes.resize(static_cast<std::size_t>(maxGlyphs));
    const HRESULT result =
        ScriptShape(dc, run.face->Cache(), characters, run.length, maxGlyphs, &run.analysis,
                    run.glyphs.data(), run.clusters.data(), run.attributes.data(), &count);
    if (result == E_OUTOFMEMORY) {
      maxGlyphs *= 2;
    } else if (result == USP_E_SCRIPT_NOT_IN_FONT && run.analysis.eScript != SCRIPT_UNDEFINED) {
      // No font has these letters: the face's own glyphs, unshaped, show
      // its missing-glyph boxes rather than nothing.
      run.analysis.eScript = SCRIPT_UNDEFINED;
    } else if (FAILED(result)) {
      Fail("ScriptShape", result);
    } else {
      break;
    }
  }
  run.glyphs.resize(static_cast<std::size_t>(count));
  run.attributes.resize(static_cast<std::size_t>(count));
  run.advances.resize(static_cast<std::size_t>(count));
  run.offsets.resize(static_cast<std::size_t>(count));
  ABC abc{};
  const HRESULT result = ScriptPlace(dc, run.face->Cache(), run.glyphs.data(), count, run.attributes.data(),
                                     &run.analysis, run.advances.data(), run.offsets.data(), &abc);
  if (FAILED(result)) Fail("ScriptPlace", result);
  run.width = abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
}

void LineLayout::OrderVisually() {
  std::vector<BYTE> levels(runs_.size());
  std::transform(runs_.begin(), runs_.end(), levels.begin(),
                 [](const ShapedRun& run) { return static_cast<BYTE>(run.analysis.s.uBidiLevel); });
  std::vector<int> visualToLogical(runs_.size());
  const HRESULT result =
      ScriptLayout(static_cast<int>(runs_.size()), levels.data(), visualToLogical.data(), nullptr);
  if (FAILED(result)) Fail("ScriptLayout", result);
  for (const int logical : visualToLogical) {
    ShapedRun& run = runs_[static_cast<std::size_t>(logical)];
    run.left = width_;
    width_ += run.width;
  }
}

std::optional<Span> LineLayout::SpanOf(int unit, int count) const {
  for (const ShapedRun& run : runs_) {
    if (unit < run.start || unit >= run.start + run.length) continue;
    // The leading edge of its first unit and the trailing edge of its last,
    // whichever way the run goes.
    int edges[2] = {};
    const int cps[2] = {unit - run.start, unit - run.start + count - 1};
    for (int i = 0; i < 2; ++i) {
      const HRESULT result =
          ScriptCPtoX(cps[i], i == 1, run.length, static_cast<int>(run.glyphs.size()), run.clusters.data(),
                      run.attributes.data(), run.advances.data(), &run.analysis, &edges[i]);
      if (FAILED(result)) return std::nullopt;
    }
    return Span{run.left + std::min(edges[0], edges[1]), run.left + std::max(edges[0], edges[1])};
  }
  return std::nullopt;
}

}  // namespace text
