#include "ui/Label.h"

#include "base/Utf8.h"
#include "ui/WinControl.h"
#include "ui/description/PropertyReader.h"
#include "ui/text/ResolvedFont.h"

namespace {

constexpr int kTabStopChars = 8;

// Lays out one line whose tabs move the pen to the next stop, every eight
// average character widths from the label's left edge, as the classic text
// output expands them. Visits each tab-free piece with its left edge and the
// index of its first character; returns the width of the whole line.
template <typename Visit>
int LayOutTabs(const text::ResolvedFont& font, std::string_view line, Visit&& visit) {
  const int stop = kTabStopChars * font.AverageCharWidth();
  int x = 0;
  std::size_t firstChar = 0;
  for (;;) {
    const std::size_t tab = line.find('\t');
    const std::string_view piece = line.substr(0, tab);
    visit(piece, x, firstChar);
    x += font.Measure(piece).width;
    if (tab == std::string_view::npos) return x;
    if (stop > 0) x = (x / stop + 1) * stop;
    firstChar += base::CountCharacters(piece) + 1;
    line.remove_prefix(tab + 1);
  }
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
  const int width = LayOutTabs(font, shown_.text, [](std::string_view, int, std::size_t) {});
  SetBounds(Left(), Top(), width, font.LineHeight());
}

void TLabel::Paint(core::Canvas& canvas) {
  if (!transparent_) canvas.FillRect({0, 0, Width(), Height()}, Color());
  const text::ResolvedFont& font = Font().Resolved();
  const std::optional<std::size_t> underlined = shown_.underlinedChar;
  LayOutTabs(font, shown_.text, [&](std::string_view piece, int x, std::size_t firstChar) {
    std::optional<std::size_t> underlinedInPiece;
    if (underlined && *underlined >= firstChar && *underlined - firstChar < base::CountCharacters(piece)) {
      underlinedInPiece = *underlined - firstChar;
    }
    canvas.TextOut(font, x, 0, piece, Font().Color(), underlinedInPiece);
  });
}

bool TLabel::ReadProperty(std::string_view name, description::PropertyReader& reader) {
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
