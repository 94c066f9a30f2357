// What the clock's picture must be: its size, the outline of the orange disc,
// the rounded cut-out, the colour entries and how many pixels each one has.
// The generator builds a picture meeting every figure here and checks it.
#pragma once

#include <array>
#include <cstdint>

namespace picture {

inline constexpr int kWidth = 225;
inline constexpr int kHeight = 232;

// The disc's outer edge follows this ellipse row by row, each end within one
// column of it.
inline constexpr double kCentreX = 111.5;
inline constexpr double kCentreY = 116;
inline constexpr double kHalfWidth = 103.5;
inline constexpr double kHalfHeight = 110.5;
inline constexpr int kTopRow = 6;
inline constexpr int kBottomRow = 226;
inline constexpr int kLeftmostColumn = 8;
inline constexpr int kRightmostColumn = 215;

// Rows whose orange runs are fixed exactly: the top, the widest rows and the bottom.
struct FixedRow {
  int firstRow, lastRow, firstColumn, lastColumn;
};
inline constexpr std::array<FixedRow, 3> kFixedRows{{
    {6, 6, 102, 121},
    {106, 126, 8, 215},
    {226, 226, 103, 120},
}};
// Rows whose ends may differ from the ellipse by a column.
inline constexpr int kRowsOffTheEllipse = 63;

// The cut-out: a rectangle whose corners are rounded by the insets of its
// first six rows (and, mirrored, of its last six).
inline constexpr int kCutTop = 44, kCutBottom = 105, kCutLeft = 46, kCutRight = 181;  // inclusive
inline constexpr std::array<int, 6> kCutInsets{6, 4, 3, 2, 1, 1};

// Colour-table entries the pixels use.
inline constexpr std::uint8_t kBackground = 16;  // black
inline constexpr std::uint8_t kEdgeRing = 40;    // black too: the black pixels next to orange
inline constexpr std::array<std::uint8_t, 4> kOranges{233, 234, 239, 240};

// The orange dither repeats every kTile columns and rows.
inline constexpr int kTile = 91;
inline constexpr std::array<int, 4> kTileCounts{2784, 1275, 3418, 804};

// Pixel counts of the whole picture.
inline constexpr int kOrangeTotal = 27617;
inline constexpr std::array<int, 4> kOrangeCounts{9286, 4250, 11388, 2693};
inline constexpr int kOuterRing = 610;
inline constexpr int kCutOutRing = 372;
inline constexpr int kBackgroundCount = 23601;

// The column range [first, last] of the ellipse in a row, before any deviation.
struct Span {
  int first = 0, last = -1;  // empty when last < first
  bool Empty() const { return last < first; }
  bool Contains(int x) const { return x >= first && x <= last; }
};
Span EllipseSpan(int row);
bool InCutOut(int x, int y);

}  // namespace picture
