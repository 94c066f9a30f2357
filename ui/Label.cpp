#include "ui/Label.h"

#include "ui/FormReader.h"
#include "ui/WinControl.h"
#include "ui/text/Font.h"

MnemonicText ResolveMnemonic(std::string_view caption) {
  MnemonicText result;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    if (c == '&' && i + 1 < caption.size()) {
      ++i;
      c = caption[i];
      if (c != '&' && !result.underlinedChar) result.underlinedChar = chars;
    }
    result.text += c;
    // Continuation bytes of UTF-8 do not start a character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  }
  if (result.underlinedChar && *result.underlinedChar >= chars) result.underlinedChar.reset();
  return result;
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

void TLabel::AdjustBounds() {
  if (!autoSize_ || Loading()) return;
  MnemonicText shown = showAccelChar_ ? ResolveMnemonic(Caption()) : MnemonicText{Caption(), {}};
  text::TextExtent extent = Font().Face().Measure(shown.text);
  SetBounds(Left(), Top(), extent.width, extent.height);
}

void TLabel::Paint(core::Canvas& canvas) {
  if (!transparent_) canvas.FillRect({0, 0, Width(), Height()}, Color());
  MnemonicText shown = showAccelChar_ ? ResolveMnemonic(Caption()) : MnemonicText{Caption(), {}};
  canvas.TextOut(Font().Face(), 0, 0, shown.text, Font().Color(), shown.underlinedChar);
}

bool TLabel::ReadProperty(std::string_view name, description::PropertyReader& reader) {
  if (name == "AutoSize") {
    SetAutoSize(reader.Boolean());
  } else if (name == "Transparent") {
    SetTransparent(reader.Boolean());
  } else if (name == "ShowAccelChar") {
    showAccelChar_ = reader.Boolean();
    AdjustBounds();
  } else {
    return TGraphicControl::ReadProperty(name, reader);
  }
  return true;
}
