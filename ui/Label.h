// The label: a drawn control showing its text in its font, on as many lines
// as the text has line breaks, without wrapping. With AutoSize it takes the
// size of its text, keeping its left and top edges.
#pragma once

#include <string_view>

#include "ui/Control.h"

// The text a caption shows, with its "&" mnemonic markers resolved: a single
// "&" is dropped and underlines the next character, "&&" shows one "&".
struct MnemonicText {
  std::string text;
  std::optional<std::size_t> underlinedChar;  // in characters, not bytes
};
// Fills `shown` in place, so that its storage is reused from one text to the next.
void ResolveMnemonic(std::string_view caption, MnemonicText& shown);

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* Owner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool ShowAccelChar() const { return showAccelChar_; }

  bool Opaque() const override { return !transparent_; }
  std::optional<backend::AccessibleRole> AccessibleRole() const override {
    return backend::AccessibleRole::Label;
  }
  void DescribeAccessible(backend::AccessibleNode& node) const override;
  bool AccessibleCharacterBoxes(std::vector<backend::Rect>& boxes) const override;
  void Paint(core::Canvas& canvas) override;
  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;
  void Loaded() override;

 protected:
  void TextChanged() override;
  void FontChanged() override;

 private:
  void ResolveShown();
  void AdjustBounds();

  bool autoSize_ = true;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  MnemonicText shown_;  // the caption as drawn
};
