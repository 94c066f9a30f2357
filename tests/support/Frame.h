// Whole frames of a window as the headless backend holds them: the presented
// pixels and the see-through mask. A mismatch names the first differing
// pixel with both its colours, counts the differing pixels, and writes both
// frames as images into the working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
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

// "#RRGGBB", and whether the mask shows the pixel when the frame has one.
inline std::string DescribePixel(const Frame& frame, std::size_t i) {
  std::ostringstream text;
  text << '#' << std::hex << std::setw(6) << std::setfill('0') << frame.pixels[i];
  if (frame.shape) text << ((*frame.shape)[i] ? " shown" : " see-through");
  return text.str();
}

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
  std::optional<std::size_t> first;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const bool same = actual.pixels[i] == expected.pixels[i] &&
                      (!actual.shape || ((*actual.shape)[i] != 0) == ((*expected.shape)[i] != 0));
    if (same) continue;
    ++differing;
    if (!first) first = i;
  }
  if (!first) return testing::AssertionSuccess();
  const auto at = static_cast<int>(*first);
  return mismatch("pixel " + std::to_string(at % actual.width) + "," + std::to_string(at / actual.width) +
                  " is " + DescribePixel(actual, *first) + ", expected " + DescribePixel(expected, *first) +
                  "; " + std::to_string(differing) + " of " + std::to_string(actual.pixels.size()) +
                  " pixels differ");
}

}  // namespace testing_support
