#include "ui/Button.h"

#include "ui/PropertyReader.h"
#include "ui/core/WindowSystem.h"
#include "ui/text/ResolvedFont.h"

namespace {
constexpr TColor kFace = RgbColor(225, 225, 225);
constexpr TColor kPushedFace = RgbColor(204, 228, 247);
constexpr TColor kBorder = RgbColor(173, 173, 173);
constexpr TColor kFocusBorder = RgbColor(0, 120, 215);
constexpr TColor kFocusDots = RgbColor(16, 16, 16);
}  // namespace

TButton::TButton(TComponent* Owner) : TWinControl(Owner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetPushed(bool pushed) {
  if (pushed == pushed_) return;
  pushed_ = pushed;
  Invalidate();
}

void TButton::EndPress() {
  mouseTracking_ = false;
  spaceDown_ = false;
  SetPushed(false);
}

void TButton::WndProc(core::Message& message) {
  using core::MessageType;
  bool space = message.key == core::Key::Space && !(message.modifiers & backend::kAlt);
  if (message.type == MessageType::KeyDown && space) {
    // The space bar presses the button; its release clicks it.
    spaceDown_ = true;
    SetPushed(true);
  } else if (message.type == MessageType::KeyUp && space && spaceDown_) {
    EndPress();
    Click();
  } else if (message.type == MessageType::CaptureChanged && mouseTracking_) {
    // The press ends without a click when the system takes the pointer away.
    EndPress();
    TWinControl::WndProc(message);
  } else if (message.type == MessageType::KillFocus || message.type == MessageType::CancelMode) {
    if (mouseTracking_) Handle().System().ReleaseCapture();
    EndPress();
    TWinControl::WndProc(message);
  } else {
    TWinControl::WndProc(message);
  }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // The press first takes the focus; a button that cannot have it ignores the press.
  if (!Focused()) {
    if (!CanFocus()) return;
    SetFocus();
    if (!Focused()) return;
  }
  mouseTracking_ = true;
  Handle().System().SetCapture(Handle());
  SetPushed(true);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  if (mouseTracking_) SetPushed(TRect::FromSize(0, 0, Width(), Height()).Contains({x, y}));
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  if (button != mbLeft || !mouseTracking_) return;
  bool inside = TRect::FromSize(0, 0, Width(), Height()).Contains({x, y});
  Handle().System().ReleaseCapture();
  EndPress();
  if (inside) Click();
}

void TButton::PaintWindow(core::Canvas& canvas) {
  TRect face{0, 0, Width(), Height()};
  bool focused = Focused();
  canvas.FillRect(face, pushed_ ? kPushedFace : kFace);
  // The focused button is the one Enter presses: it shows the stronger frame.
  TColor border = focused || default_ ? kFocusBorder : kBorder;
  int thickness = focused ? 2 : 1;
  for (int i = 0; i < thickness; ++i) {
    canvas.HorizontalLine(i, face.Right - i, i, border);
    canvas.HorizontalLine(i, face.Right - i, face.Bottom - 1 - i, border);
    canvas.VerticalLine(i, i, face.Bottom - i, border);
    canvas.VerticalLine(face.Right - 1 - i, i, face.Bottom - i, border);
  }
  const text::ResolvedFont& font = Font().Resolved();
  text::TextExtent extent = font.Measure(Caption());
  int x = (Width() - extent.width) / 2 + (pushed_ ? 1 : 0);
  int y = (Height() - extent.height) / 2 + (pushed_ ? 1 : 0);
  canvas.TextOut(font, x, y, Caption(), Enabled() ? Font().Color() : kBorder);
  if (focused) {
    for (int px = 4; px < Width() - 4; px += 2) {
      canvas.SetPixel(px, 4, kFocusDots);
      canvas.SetPixel(px, Height() - 5, kFocusDots);
    }
    for (int py = 4; py < Height() - 4; py += 2) {
      canvas.SetPixel(4, py, kFocusDots);
      canvas.SetPixel(Width() - 5, py, kFocusDots);
    }
  }
}

int TButton::DialogKeyClaim(core::Key key) const {
  if (!CanFocus()) return 0;
  if (key == core::Key::Escape) return cancel_ ? 1 : 0;
  if (key == core::Key::Return) return Focused() ? 2 : default_ ? 1 : 0;
  return 0;
}

bool TButton::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  if (name == "Default") {
    SetDefault(reader.Boolean());
  } else if (name == "Cancel") {
    SetCancel(reader.Boolean());
  } else {
    return TWinControl::ReadProperty(name, reader);
  }
  return true;
}
