// The outline of the orange disc: in each row, the run of columns it covers
// (the cut-out not taken out).
#pragma once

#include <array>

#include "tools/picture/Artwork.h"

namespace picture {

using Outline = std::array<Span, kHeight>;

// Starts from the ellipse with the fixed rows in place, then moves row ends
// by a column, one at a time, until the disc's area, its edge ring and the
// number of rows off the ellipse are as required. The outline stays convex:
// the left ends never turn back outwards on the way from the top or the
// bottom to the widest rows, nor the right ends. Throws when no such outline
// is found.
Outline SolveOutline();

}  // namespace picture
