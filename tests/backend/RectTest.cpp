// The backend's rectangle (position and size): equality, the pixels it
// contains and the part it shares with another, as every backend reads them.
#include <gtest/gtest.h>

#include "backend/Backend.h"

namespace backend {
namespace {

TEST(Rect, ContainsItsPixelsButNotItsFarEdges) {
  const Rect rect{10, 20, 3, 2};
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true}, {12, 21, true},  {13, 20, false}, {10, 22, false},
                        {9, 20, false}, {10, 19, false}, {11, 21, true}};
  for (const Case& c : cases) EXPECT_EQ(rect.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  EXPECT_FALSE((Rect{5, 5, 0, 4}.Contains(5, 5)));
}

TEST(Rect, IntersectKeepsTheSharedPart) {
  struct Case {
    Rect a, b, shared;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{-4, -2, 10, 10}, {0, 0, 8, 4}, {0, 0, 6, 4}},
      {{2, 3, 4, 5}, {0, 0, 100, 100}, {2, 3, 4, 5}},
      {{0, 0, 4, 4}, {4, 0, 4, 4}, {4, 0, 0, 4}},      // edge to edge: no width
      {{0, 0, 4, 4}, {10, 10, 4, 4}, {10, 10, 0, 0}},  // apart: no size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Intersect(c.b), c.shared);
    EXPECT_EQ(c.b.Intersect(c.a), c.shared);
  }
}

TEST(Rect, EqualOnlyWhenEveryFieldIs) {
  EXPECT_EQ((Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
  EXPECT_NE((Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 5}));
  EXPECT_NE((Rect{1, 2, 3, 4}), (Rect{0, 2, 3, 4}));
}

}  // namespace
}  // namespace backend
