// Whole frames of a window as the headless backend holds them: the presented
// pixels and the see-through mask. A mismatch names the first differing
// pixel and writes both frames as images into the working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"

namespace testing_support {

struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::optional<std::vector<std::uint8_t>> shape;

  static Frame Of(const backend::HeadlessBackend::WindowState& window) {
    return {window.bounds.width, window.bounds.height, window.pixels, window.shape};
  }

  // A binary PPM; see-through pixels (outside the shape) show as magenta.
  void Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const bool shown = !shape || (*shape)[i] != 0;
      const std::uint32_t pixel = shown ? pixels[i] : 0xFF00FFu;
      out.put(static_cast<char>(pixel >> 16))
          .put(static_cast<char>(pixel >> 8))
          .put(static_cast<char>(pixel));
    }
  }
};

inline testing::AssertionResult SameFrame(const Frame& actual, const Frame& expected,
                                          const std::string& name) {
  const auto mismatch = [&](const std::string& what) {
    actual.Write(name + "-actual.ppm");
    expected.Write(name + "-expected.ppm");
    return testing::AssertionFailure()
           << what << " (images: " << name << "-actual.ppm, " << name << "-expected.ppm)";
  };
  if (actual.width != expected.width || actual.height != expected.height) return mismatch("sizes differ");
  if (actual.shape.has_value() != expected.shape.has_value()) return mismatch("only one frame has a shape");
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * actual.width + x;
      if (actual.pixels[i] != expected.pixels[i]) {
        return mismatch("pixel " + std::to_string(x) + "," + std::to_string(y) + " differs");
      }
      if (actual.shape && (*actual.shape)[i] != (*expected.shape)[i]) {
        return mismatch("mask at " + std::to_string(x) + "," + std::to_string(y) + " differs");
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace testing_support
