// A window system that hides the key colour itself (Windows' layered
// windows) is told the colour and never sent the mask, which still decides
// where the window takes input.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "ui/core/Surface.h"

namespace {

class ColorKeyBackend final : public backend::HeadlessBackend {
 public:
  backend::Shaping WindowShaping() const override { return backend::Shaping::ColorKey; }
  void SetShape(backend::WindowId, const backend::Shape& shape) override {
    keys.push_back(shape.key);
    masks += shape.mask != nullptr;
  }
  std::vector<std::optional<std::uint32_t>> keys;
  int masks = 0;
};

TEST(ColorKey, TheKeyGoesToTheWindowSystemAndNoMaskDoes) {
  ColorKeyBackend backend;
  const backend::WindowId window = backend.CreateWindow({.bounds = {0, 0, 4, 2}});
  core::Surface surface(backend, window, 4, 2);
  surface.SetColorKey(clWhite);
  // The left half is the key colour, the right half is not.
  surface.Paint([](core::Canvas& canvas, bool) {
    canvas.FillRect({0, 0, 2, 2}, clWhite);
    canvas.FillRect({2, 0, 4, 2}, clRed);
  });
  ASSERT_EQ(backend.keys.size(), 1u);
  EXPECT_EQ(backend.keys[0], clWhite);
  EXPECT_EQ(backend.masks, 0);
  EXPECT_FALSE(surface.Shows({1, 1}));
  EXPECT_TRUE(surface.Shows({3, 1}));
  surface.SetColorKey(std::nullopt);
  ASSERT_EQ(backend.keys.size(), 2u);
  EXPECT_EQ(backend.keys[1], std::nullopt);
}

}  // namespace
