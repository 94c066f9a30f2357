// The push button: a windowed control that takes the focus, is pressed by
// the left mouse button or the space bar, and raises OnClick.
#pragma once

#include "ui/WinControl.h"

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* Owner);

  bool Default() const { return default_; }
  void SetDefault(bool value) { default_ = value; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  // Enter presses the focused button, else the default one; Esc the cancel one.
  int DialogKeyClaim(core::Key key) const override;
  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;
  std::optional<backend::AccessibleRole> AccessibleRole() const override {
    return backend::AccessibleRole::PushButton;
  }
  void DescribeAccessible(backend::AccessibleNode& node) const override;
  void DoAccessibleAction() override;

 protected:
  void WndProc(core::Message& message) override;
  void PaintWindow(core::Canvas& canvas) override;
  void FocusChanged(bool) override { Invalidate(); }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void SetPushed(bool pushed);
  void EndPress();

  bool default_ = false;
  bool cancel_ = false;
  bool pushed_ = false;
  bool mouseTracking_ = false;  // the left button went down on the button
  bool spaceDown_ = false;
};
