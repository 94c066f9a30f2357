#include "tools/picture/SvgWriter.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "tools/picture/IconArtwork.h"

namespace picture {

namespace {

// The shortest text that reads back as the same number.
std::string Number(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return {text.data(), end};
}

std::string Colour(IconPart part) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%06X", static_cast<unsigned>(PartColour(part)));
  return text.data();
}

// Two half arcs around the ellipse the disc's edge follows.
std::string DiscPath() {
  const double cx = kCentreX + 0.5, cy = kCentreY + 0.5, rx = kHalfWidth + 0.5, ry = kHalfHeight + 0.5;
  const std::string arc = "A" + Number(rx) + " " + Number(ry) + " 0 1 0 ";
  return "M" + Number(cx - rx) + " " + Number(cy) + arc + Number(cx + rx) + " " + Number(cy) + arc +
         Number(cx - rx) + " " + Number(cy) + "Z";
}

std::string CutOutPath() {
  const double left = kCutLeft, right = kCutRight + 1, top = kCutTop, bottom = kCutBottom + 1, r = kCutRadius;
  const std::string corner = "A" + Number(r) + " " + Number(r) + " 0 0 1 ";
  return "M" + Number(left + r) + " " + Number(top) + "H" + Number(right - r) + corner + Number(right) + " " +
         Number(top + r) + "V" + Number(bottom - r) + corner + Number(right - r) + " " + Number(bottom) +
         "H" + Number(left + r) + corner + Number(left) + " " + Number(bottom - r) + "V" + Number(top + r) +
         corner + Number(left + r) + " " + Number(top) + "Z";
}

}  // namespace

std::string IconSvg() {
  const double margin = (kFrame - kWidth) / 2;
  // The border is stroked on the line half a pixel inside the button's edge,
  // so that it covers the button's outermost pixels as drawn.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         Number(kFrame) + "\" height=\"" + Number(kFrame) + "\" viewBox=\"" + Number(-margin) + " 0 " +
         Number(kFrame) + " " + Number(kFrame) + "\">\n" + "  <path fill=\"" + Colour(IconPart::Disc) +
         "\" fill-rule=\"evenodd\" d=\"" + DiscPath() + CutOutPath() + "\"/>\n" + "  <rect x=\"" +
         Number(kButtonLeft + 0.5) + "\" y=\"" + Number(kButtonTop + 0.5) + "\" width=\"" +
         Number(kButtonWidth - 1) + "\" height=\"" + Number(kButtonHeight - 1) + "\" fill=\"" +
         Colour(IconPart::ButtonFace) + "\" stroke=\"" + Colour(IconPart::ButtonBorder) + "\"/>\n" +
         "</svg>\n";
}

}  // namespace picture
