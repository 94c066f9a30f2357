#include "ui/Label.h"

#include <algorithm>

#include "base/Utf8.h"
#include "ui/PropertyReader.h"
#include "ui/WinControl.h"
#include "ui/text/ResolvedFont.h"

namespace {

constexpr int kTabStopChars = 8;

// Where the line after the break at `at` begins: CR LF and LF CR are one
// break, CR CR and LF LF two, as the classic text output reads them.
std::size_t AfterLineBreak(std::string_view text, std::size_t at) {
  const std::size_t next = at + 1;
  if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != text[at])
    return next + 1;
  return next;
}

// Lays out the text as the classic text output does without word wrapping:
// a line break begins a new line (one at the end too, an empty one), and a
// tab moves the pen to the next stop, every eight average character widths
// from the label's left edge. Visits each piece between them with its left
// edge, its line's top and the index of its first character; returns the
// size of the whole text: its widest line by its number of lines.
template <typename Visit>
text::TextExtent LayOut(const text::ResolvedFont& font, std::string_view text, Visit&& visit) {
  const int stop = kTabStopChars * font.AverageCharWidth();
  text::TextExtent extent;
  int x = 0;
  std::size_t firstChar = 0;
  for (std::size_t pos = 0;;) {
    const std::size_t end = std::min(text.find_first_of("\t\r\n", pos), text.size());
    const std::string_view piece = text.substr(pos, end - pos);
    visit(piece, x, extent.height, firstChar);
    x += font.Measure(piece).width;
    extent.width = std::max(extent.width, x);
    if (end == text.size()) break;
    firstChar += base::CountCharacters(piece);
    if (text[end] == '\t') {
      if (stop > 0) x = (x / stop + 1) * stop;
      pos = end + 1;
    } else {
      x = 0;
      extent.height += font.LineHeight();
      pos = AfterLineBreak(text, end);
    }
    firstChar += pos - end;  // the tab or the line break, a character each
  }
  extent.height += font.LineHeight();
  return extent;
}

}  // namespace

void ResolveMnemonic(std::string_view caption, MnemonicText& shown) {
  shown.text.clear();
  shown.underlinedChar.reset();
  std::size_t chars = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    if (c == '&' && i + 1 < caption.size()) {
      ++i;
      c = caption[i];
      if (c != '&' && !shown.underlinedChar) shown.underlinedChar = chars;
    }
    shown.text += c;
    if (base::StartsCharacter(c)) ++chars;
  }
  if (shown.underlinedChar && *shown.underlinedChar >= chars) shown.underlinedChar.reset();
}

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void TLabel::TextChanged() {
  ResolveShown();
  Invalidate();
  AdjustBounds();
}

void TLabel::FontChanged() {
  Invalidate();
  AdjustBounds();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::ResolveShown() {
  if (showAccelChar_) {
    ResolveMnemonic(Caption(), shown_);
  } else {
    shown_.text.assign(Caption());
    shown_.underlinedChar.reset();
  }
}

void TLabel::AdjustBounds() {
  if (!autoSize_ || Loading()) return;
  const text::ResolvedFont& font = Font().Resolved();
  const text::TextExtent extent = LayOut(font, shown_.text, [](std::string_view, int, int, std::size_t) {});
  SetBounds(Left(), Top(), extent.width, extent.height);
}

void TLabel::Paint(core::Canvas& canvas) {
  // The first piece of an opaque label is drawn over nothing but its colour.
  std::optional<TColor> background;
  if (!transparent_) {
    canvas.FillRect({0, 0, Width(), Height()}, Color());
    background = Color();
  }
  const text::ResolvedFont& font = Font().Resolved();
  const std::optional<std::size_t> underlined = shown_.underlinedChar;
  LayOut(font, shown_.text, [&](std::string_view piece, int x, int y, std::size_t firstChar) {
    std::optional<std::size_t> underlinedInPiece;
    if (underlined && *underlined >= firstChar && *underlined - firstChar < base::CountCharacters(piece)) {
      underlinedInPiece = *underlined - firstChar;
    }
    canvas.TextOut(font, x, y, piece, Font().Color(), underlinedInPiece, background);
    background.reset();
  });
}

bool TLabel::AccessibleCharacterBoxes(std::vector<backend::Rect>& boxes) const {
  const text::ResolvedFont& font = Font().Resolved();
  const TRect screen = ScreenRect();
  const int height = font.LineHeight();
  backend::Rect pieceEnd{screen.Left, screen.Top, 0, height};
  LayOut(font, shown_.text, [&](std::string_view piece, int x, int y, std::size_t firstChar) {
    // The tabs and line breaks before the piece, where the piece before ended.
    while (boxes.size() < firstChar) boxes.push_back(pieceEnd);
    int left = 0;
    // Characters counted by their first bytes, as the text's offsets are.
    for (std::size_t pos = 0; pos < piece.size();) {
      do ++pos;
      while (pos < piece.size() && !base::StartsCharacter(piece[pos]));
      const int right = font.Measure(piece.substr(0, pos)).width;
      boxes.push_back({screen.Left + x + left, screen.Top + y, right - left, height});
      left = right;
    }
    pieceEnd = {screen.Left + x + left, screen.Top + y, 0, height};
  });
  return true;
}

bool TLabel::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  if (name == "AutoSize") {
    SetAutoSize(reader.Boolean());
  } else if (name == "Transparent") {
    SetTransparent(reader.Boolean());
  } else if (name == "ShowAccelChar") {
    showAccelChar_ = reader.Boolean();
    ResolveShown();
    Invalidate();
    AdjustBounds();
  } else {
    return TGraphicControl::ReadProperty(name, reader);
  }
  return true;
}
