// Forms: top-level windows built from a stored description, with the
// keyboard focus handling of a dialog and sizing to their controls.
#pragma once

#include <optional>
#include <string>

#include "ui/Published.h"
#include "ui/WinControl.h"

namespace ui {
class Host;
}

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl {
 public:
  // The owner is the application, or a component it owns: the form takes its
  // resources, title, icon and screen density from it.
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }
  bool TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(bool on);
  TColor TransparentColorValue() const { return transparentColorValue_; }
  void SetTransparentColorValue(TColor color);
  int PixelsPerInch() const { return pixelsPerInch_; }
  int TextHeight() const { return textHeight_; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control) { activeControl_ = control; }
  void ActiveControlChanged(TWinControl& control) override { activeControl_ = &control; }
  // Moves the focus to the next (or previous) focusable control, wrapping round.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  // Handles Tab, the arrows, Enter and Esc for the focused control; true when consumed.
  bool DialogKey(const core::Message& message) override;

  void Show();
  void Hide();
  // Asks the form to close: the main form ends the application, others hide.
  void Close();

  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;
  void ChangeScale(int m, int d) override;
  std::optional<backend::AccessibleRole> AccessibleRole() const override {
    return backend::AccessibleRole::Frame;
  }
  void DescribeAccessible(backend::AccessibleNode& node) const override;
  void ControlBoundsChanged(TControl& control) override;
  // The members and methods a stored description may name.
  virtual const TPublished& Published() const;

 protected:
  // Builds the form from the description stored under its class name.
  void LoadDescription(const std::string& className);
  core::WindowParams CreateParams() override;
  void CreateHandle() override;
  void WndProc(core::Message& message) override;

 private:
  void ScaleToScreen();
  void ApplyColorKey();
  void AdjustSize();
  void Activated();
  // Does what an assistive technology asked of one of the form's nodes.
  void AccessibleRequest(const core::Message& message);
  // The control that Enter or Esc clicks, if any.
  TWinControl* DialogKeyTarget(core::Key key) const;

  ui::Host& host_;
  TBorderStyle borderStyle_ = bsSizeable;
  bool autoSize_ = false;
  bool adjusting_ = false;
  std::optional<TRect> storedClient_;
  bool transparentColor_ = false;
  TColor transparentColorValue_ = clBlack;
  bool scaled_ = true;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  TWindowState windowState_ = wsNormal;
  TWinControl* activeControl_ = nullptr;
};
