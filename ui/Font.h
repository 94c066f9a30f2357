// A component's font: name, character height, style and colour. Resolves to
// a face of the text layer when something is measured or drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Color.h"

namespace text {
class ResolvedFont;
}

enum TFontStyleFlag : unsigned {
  fsBold = 1u << 0,
  fsItalic = 1u << 1,
  fsUnderline = 1u << 2,
  fsStrikeOut = 1u << 3
};
using TFontStyles = unsigned;

class TFont {
 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Negative: character height in pixels; positive: cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  void Assign(const TFont& other);
  bool operator==(const TFont& other) const;

  // The resolved face; cached until the font changes.
  const text::ResolvedFont& Resolved() const;
  // Called after any change; a control repaints or re-measures.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  mutable std::shared_ptr<const text::ResolvedFont> face_;
};
