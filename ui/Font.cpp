/*
 * Holds a font's attributes and finds the matching face on first use. Real changes end in Changed,
 * which drops the cached face before it calls OnChange, so a handler that measures text gets the
 * new face.
 */
#include "ui/Font.h"

#include "ui/text/ResolvedFont.h"

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

// Copies the four attributes but not OnChange, which belongs to the owner, and reports them as one
// change.
void TFont::Assign(const TFont& other) {
  if (*this == other) return;
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  Changed();
}

bool TFont::operator==(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ && color_ == other.color_;
}

// Underline, strikeout and colour play no part in choosing the face.
const text::ResolvedFont& TFont::Resolved() const {
  if (!face_) {
    face_ = text::GetFont({.name = name_,
                           .height = height_,
                           .bold = (style_ & fsBold) != 0,
                           .italic = (style_ & fsItalic) != 0});
  }
  return *face_;
}

void TFont::Changed() {
  face_.reset();
  if (OnChange) OnChange();
}
