#include "tools/picture/Outline.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace picture {

namespace {

using Row = std::bitset<kWidth>;

// The outline's convexity turns at the widest rows, which are fixed.
constexpr int kWidestFirst = kFixedRows[1].firstRow;

bool IsFixed(int row) {
  return std::ranges::any_of(kFixedRows,
                             [&](const FixedRow& f) { return row >= f.firstRow && row <= f.lastRow; });
}

Row Columns(const Outline& outline, int row) {
  Row columns;
  if (row < 0 || row >= kHeight) return columns;
  for (int x = outline[row].first; x <= outline[row].last; ++x) columns.set(x);
  return columns;
}

int RingInRow(const Outline& outline, int row) {
  if (row < 0 || row >= kHeight) return 0;
  Row own = Columns(outline, row);
  Row touching = Columns(outline, row - 1) | Columns(outline, row + 1);
  if (!outline[row].Empty()) {
    touching.set(outline[row].first - 1);
    touching.set(outline[row].last + 1);
  }
  return static_cast<int>((touching & ~own).count());
}

bool OffEllipse(const Outline& outline, int row) {
  Span ellipse = EllipseSpan(row);
  return outline[row].first != ellipse.first || outline[row].last != ellipse.last;
}

bool Allowed(const Outline& outline, int row) {
  const Span& s = outline[row];
  Span ellipse = EllipseSpan(row);
  if (std::abs(s.first - ellipse.first) > 1 || std::abs(s.last - ellipse.last) > 1) return false;
  if (s.first < kLeftmostColumn || s.last > kRightmostColumn) return false;
  const Span& above = outline[row - 1];
  const Span& below = outline[row + 1];
  if (row < kWidestFirst) {
    return above.first >= s.first && s.first >= below.first && above.last <= s.last && s.last <= below.last;
  }
  return above.first <= s.first && s.first <= below.first && above.last >= s.last && s.last >= below.last;
}

// How far the exact ellipse ends from a column boundary at this end of a
// row. Moves are tried nearest a boundary first: there a column more or less
// departs least from the ellipse.
double Closeness(int row, bool left) {
  double t = (row - kCentreY) / kHalfHeight;
  double w = kHalfWidth * std::sqrt(1 - t * t);
  double end = left ? kCentreX - w : kCentreX + w;
  double fraction = end - std::floor(end);
  return std::min(fraction, 1 - fraction);
}

struct Move {
  double order;  // moves of a single end first, nearest the next column first
  int row;
  int firstDelta, lastDelta;
};

std::vector<Move> Moves() {
  std::vector<Move> moves;
  for (int row = kTopRow + 1; row < kBottomRow; ++row) {
    if (IsFixed(row)) continue;
    for (int d : {-1, 1}) {
      moves.push_back({Closeness(row, true), row, d, 0});
      moves.push_back({Closeness(row, false), row, 0, d});
      moves.push_back({2.0, row, d, d});  // the whole row shifted: same area
    }
  }
  std::ranges::stable_sort(moves, {}, [](const Move& m) { return std::tie(m.order, m.row); });
  return moves;
}

struct Tally {
  int area = 0, ring = 0, offEllipse = 0;
};

// Black pixels outside the disc that touch it to the left, right, top or bottom.
int OuterRing(const Outline& outline) {
  int ring = 0;
  for (int row = 0; row < kHeight; ++row) ring += RingInRow(outline, row);
  return ring;
}

// The ring weighs more than the other two: fewer moves change it.
int Cost(const Tally& t, int area) {
  return std::abs(t.area - area) + 4 * std::abs(t.ring - kOuterRing) +
         std::abs(t.offEllipse - kRowsOffTheEllipse);
}

}  // namespace

Outline SolveOutline() {
  Outline outline;
  for (int row = 0; row < kHeight; ++row) outline[row] = EllipseSpan(row);
  for (const FixedRow& f : kFixedRows) {
    for (int row = f.firstRow; row <= f.lastRow; ++row) outline[row] = {f.firstColumn, f.lastColumn};
  }
  int cutOut = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) cutOut += InCutOut(x, y);
  }
  const int area = kOrangeTotal + cutOut;  // the disc with its cut-out

  Tally tally;
  for (int row = 0; row < kHeight; ++row) {
    tally.area += outline[row].Empty() ? 0 : outline[row].last - outline[row].first + 1;
    tally.offEllipse += !outline[row].Empty() && OffEllipse(outline, row);
  }
  tally.ring = OuterRing(outline);

  const std::vector<Move> moves = Moves();
  int cost = Cost(tally, area);
  while (cost > 0) {
    const Move* best = nullptr;
    Tally bestTally;
    for (const Move& move : moves) {
      Span& s = outline[move.row];
      const Span old = s;
      int ringBefore =
          RingInRow(outline, move.row - 1) + RingInRow(outline, move.row) + RingInRow(outline, move.row + 1);
      bool wasOff = OffEllipse(outline, move.row);
      s.first += move.firstDelta;
      s.last += move.lastDelta;
      if (Allowed(outline, move.row)) {
        Tally t = tally;
        t.area += (s.last - s.first) - (old.last - old.first);
        t.ring += RingInRow(outline, move.row - 1) + RingInRow(outline, move.row) +
                  RingInRow(outline, move.row + 1) - ringBefore;
        t.offEllipse += OffEllipse(outline, move.row) - wasOff;
        int c = Cost(t, area);
        if (c < cost && (!best || c < Cost(bestTally, area))) {
          best = &move;
          bestTally = t;
        }
      }
      s = old;
    }
    if (!best) throw std::runtime_error("no outline of the disc meets the required area, ring and rows");
    outline[best->row].first += best->firstDelta;
    outline[best->row].last += best->lastDelta;
    tally = bestTally;
    cost = Cost(tally, area);
  }
  return outline;
}

}  // namespace picture
