// The clock's stored layout was made for a window font whose "0" stands 13
// pixels high. The form scales it by the height the text engine really
// measures: FreeType's Liberation Sans gives 13 at 96 dpi, GDI under Wine 12.
// The tests expect the layout at whatever this system's engine measures.
#pragma once

#include "clock/Unit1.h"
#include "ui/Control.h"
#include "ui/text/ResolvedFont.h"

namespace testing_support {

inline constexpr int kStoredTextHeight = 13;

// The text height the layout follows: the window font's "0" on this engine.
inline int MeasuredTextHeight() { return Form1->Font().Resolved().Measure("0").height; }

inline int Scaled(int stored) { return MulDiv(stored, MeasuredTextHeight(), kStoredTextHeight); }

// A stored rectangle as the form scales it, edge by edge.
inline TRect Scaled(const TRect& stored) {
  return {Scaled(stored.Left), Scaled(stored.Top), Scaled(stored.Right), Scaled(stored.Bottom)};
}

}  // namespace testing_support
