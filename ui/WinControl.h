// Controls with a window of their own. A windowed control holds its drawn
// and windowed child controls, paints its surface with the drawn ones on it,
// hands them their mouse input, and takes part in the keyboard focus.
#pragma once

#include <memory>
#include <vector>

#include "ui/Control.h"
#include "ui/core/Window.h"

class TWinControl : public TControl, public core::WindowProcedure {
 public:
  explicit TWinControl(TComponent* Owner);
  ~TWinControl() override;

  TWinControl* Windowed() override { return this; }
  const TWinControl* Windowed() const override { return this; }

  const std::vector<TControl*>& Controls() const { return controls_; }
  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);
  // The topmost visible, enabled drawn control at a point, last created first.
  TControl* ControlAtPos(TPoint point) const;

  // The window, created on first need.
  core::Window& Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // Finds the control that owns a window of the core.
  static TWinControl* FromHandle(const core::Window* window);

  // Keys that the dialog this control sits on handles (Tab, the arrows,
  // Enter, Esc); true when consumed. A control hands them to its parent.
  virtual bool DialogKey(const core::Message& message);
  // How strongly this control claims Enter or Esc pressed on its form: 0
  // not at all; the form clicks the strongest claim, the first among equals.
  virtual int DialogKeyClaim(core::Key) const { return 0; }

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();

  void SetBounds(int left, int top, int width, int height) override;
  void Invalidate() override;
  void InvalidateArea(const TRect& rect, bool erase);
  // A child control moved, resized, appeared or disappeared.
  virtual void ControlBoundsChanged(TControl&) {}
  // A control on this one took the focus: the form it is on remembers it.
  virtual void ActiveControlChanged(TWinControl& control);
  void ChangeScale(int m, int d) override;

  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;

 protected:
  virtual core::WindowParams CreateParams();
  virtual void CreateHandle();
  void DestroyHandle();
  // Handles one message; failures are caught by the caller and reported.
  virtual void WndProc(core::Message& message);
  virtual void PaintWindow(core::Canvas&) {}
  void ParentChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  virtual void FocusChanged(bool) {}

  std::unique_ptr<core::Window> handle_;

  // The core delivers messages and paints through these.
  void HandleMessage(core::Message& message) override;
  void PaintArea(core::Canvas& canvas, bool erase) override;

 private:
  void MouseMessage(core::Message& message);
  void CancelMode();
  // Whether a drawn control after `control` paints all of `area` opaquely.
  bool CoveredByLater(std::vector<TControl*>::const_iterator control, const TRect& area) const;

  std::vector<TControl*> controls_;
  TControl* captureControl_ = nullptr;  // the drawn control the mouse is captured for
  int tabOrder_ = -1;
  bool tabStop_ = false;
};

// Converts the core's modifier bits, button and double-click flag to a shift state.
TShiftState ShiftStateOf(const core::Message& message);
TMouseButton MouseButtonOf(core::MouseButton button);
