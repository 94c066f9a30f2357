#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>
#include <utility>

#include "base/Exceptions.h"
#include "ui/graphics/BmpFile.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

TColor TBitmap::TransparentColor() const {
  if (BitsPerPixel() == 1) return clWhite;
  return Height() > 0 ? Pixel(0, Height() - 1) : clWhite;
}

void TBitmap::ReadData(std::span<const std::byte> data) {
  if (data.size() < 4) throw EInvalidGraphic(kInvalidBitmap);
  std::uint32_t length = 0;
  for (int i = 3; i >= 0; --i)
    length = length << 8 | std::to_integer<std::uint32_t>(data[static_cast<std::size_t>(i)]);
  if (length != data.size() - 4) throw EInvalidGraphic(kInvalidBitmap);
  LoadFromBmp(data.subspan(4));
}

void TBitmap::LoadFromBmp(std::span<const std::byte> file) {
  image_ = ReadBmp(file);
  Changed();
}

template <typename Sample, typename IsClear>
void TBitmap::AddRuns(const Sample* row, IsClear isClear) {
  const int width = image_.width;
  for (int x = 0; x < width;) {
    while (x < width && isClear(row[x])) ++x;
    const int first = x;
    while (x < width && !isClear(row[x])) ++x;
    if (x > first) runs_.push_back({first, x});
  }
}

namespace {

// The indices whose colour is transparent, as ranges: a picture's unused
// entries are often all black, so a few ranges hold them all.
using IndexRange = std::pair<std::uint8_t, std::uint8_t>;  // first and last
constexpr std::size_t kMostRanges = 4;

// None when they make more than kMostRanges.
std::optional<std::vector<IndexRange>> ClearRanges(const std::array<bool, 256>& clearIndex) {
  std::vector<IndexRange> ranges;
  for (std::size_t i = 0; i < clearIndex.size(); ++i) {
    if (!clearIndex[i]) continue;
    if (!ranges.empty() && ranges.back().second + 1u == i) {
      ranges.back().second = static_cast<std::uint8_t>(i);
    } else if (ranges.size() == kMostRanges) {
      return std::nullopt;
    } else {
      ranges.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    }
  }
  return ranges;
}

#if defined(__SSE2__) || defined(_M_X64)
// Bit i set where index i of the sixteen at `at` lies in one of the ranges.
unsigned ClearBits(const std::uint8_t* at, std::span<const IndexRange> ranges) {
  const __m128i indices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i clear = _mm_setzero_si128();
  for (const auto& [first, last] : ranges) {
    // In the range when index - first does not pass last - first, unsigned.
    const __m128i offset = _mm_sub_epi8(indices, _mm_set1_epi8(static_cast<char>(first)));
    const __m128i beyond = _mm_subs_epu8(offset, _mm_set1_epi8(static_cast<char>(last - first)));
    clear = _mm_or_si128(clear, _mm_cmpeq_epi8(beyond, _mm_setzero_si128()));
  }
  return static_cast<unsigned>(_mm_movemask_epi8(clear));
}
#endif

}  // namespace

void TBitmap::AddIndexRuns(const std::uint8_t* row, std::span<const IndexRange> ranges,
                           const std::array<bool, 256>& clearIndex) {
  const int width = image_.width;
  int first = -1;  // where the drawn run being found began
  const auto pass = [&](int x, bool clear) {
    if (clear == (first < 0)) return;
    if (clear) {
      runs_.push_back({first, x});
      first = -1;
    } else {
      first = x;
    }
  };
  int x = 0;
#if defined(__SSE2__) || defined(_M_X64)
  for (; width - x >= 16; x += 16) {
    const unsigned clear = ClearBits(row + x, ranges);
    // From bit i on, the next change between drawn and clear.
    for (int i = 0;;) {
      const unsigned changes = (first < 0 ? ~clear : clear) & 0xFFFFu & (0xFFFFu << i);
      if (changes == 0) break;
      i = std::countr_zero(changes);
      pass(x + i, first >= 0);
    }
  }
#endif
  for (; x < width; ++x) pass(x, clearIndex[row[x]]);
  if (first >= 0) runs_.push_back({first, width});
}

void TBitmap::BuildMask() {
  // The display takes the same 0x00RRGGBB pixels, so the colours compare as
  // they are; indexed pixels by their index, each colour compared once.
  const TColor transparent = TransparentColor();
  std::array<bool, 256> clearIndex{};
  for (std::size_t i = 0; i < image_.table.size(); ++i) clearIndex[i] = image_.table[i] == transparent;
  const auto ranges = ClearRanges(clearIndex);
  runs_.clear();
  rowStart_.assign(1, 0);
  const auto width = static_cast<std::size_t>(image_.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image_.height); ++y) {
    if (image_.table.empty()) {
      AddRuns(image_.colors.data() + y * width, [&](TColor pixel) { return pixel == transparent; });
    } else if (ranges) {
      AddIndexRuns(image_.indices.data() + y * width, *ranges, clearIndex);
    } else {
      AddRuns(image_.indices.data() + y * width, [&](std::uint8_t index) { return clearIndex[index]; });
    }
    rowStart_.push_back(runs_.size());
  }
  maskBuilt_ = true;
  ++maskBuilds_;
}

void TBitmap::Draw(core::Canvas& canvas, int x, int y) {
  TRect clip = canvas.ClipRect().Intersect(TRect::FromSize(x, y, Width(), Height()));
  if (clip.IsEmpty()) return;
  if (Transparent() && !maskBuilt_) BuildMask();
  const int left = clip.Left - x, right = clip.Right - x;
  const auto draw = [&](int row, int first, int end) {
    first = std::max(first, left);
    end = std::min(end, right);
    if (first >= end) return;
    image_.DrawRow(first, row, end - first, [&](int from, int count, const auto& colorAt) {
      canvas.SetPixels(x + from, y + row, count, colorAt);
    });
  };
  for (int row = clip.Top - y; row < clip.Bottom - y; ++row) {
    if (!Transparent()) {
      draw(row, 0, Width());
      continue;
    }
    for (std::size_t i = rowStart_[row]; i < rowStart_[row + 1]; ++i) draw(row, runs_[i].first, runs_[i].end);
  }
}
