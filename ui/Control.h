// Controls: components with a place on a window. Drawn controls paint on
// their parent's surface and get their mouse input from it; windowed
// controls (TWinControl) have a window of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/Accessibility.h"
#include "ui/Component.h"
#include "ui/Font.h"
#include "ui/core/Canvas.h"

class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* Owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // This control as a windowed one, nullptr for a drawn control. Painting and
  // input ask at every tick, where a dynamic_cast costs more than the answer.
  virtual TWinControl* Windowed() { return nullptr; }
  virtual const TWinControl* Windowed() const { return nullptr; }

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  // Parent's client coordinates (screen coordinates for a form).
  const TRect& BoundsRect() const { return bounds_; }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const std::string& Caption() const { return caption_; }
  // An equal text changes nothing; a new one reuses the caption's storage,
  // so a text that keeps changing allocates nothing once it is large enough.
  void SetCaption(std::string_view caption);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;

  // Marks the control's rectangle for repainting.
  virtual void Invalidate();
  // A control that covers its whole rectangle needs no erasing beneath it.
  virtual bool Opaque() const { return false; }
  // Paints the control with (0, 0) at its top-left corner.
  virtual void Paint(core::Canvas&) {}

  // Mouse input for the control, in its own coordinates.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();

  // Scales position, size and own font by m / d for a screen of another density.
  virtual void ChangeScale(int m, int d);

  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;
  // The parent's colour or font changed: follow it where the control takes it.
  virtual void ParentChanged();

  // How assistive technologies see the control (ui/Accessible.h); nullopt:
  // they do not see it at all.
  virtual std::optional<backend::AccessibleRole> AccessibleRole() const { return std::nullopt; }
  // Fills the node with what the control is now, from its live state; the
  // tree around it (role, parent, children) is filled by the caller.
  virtual void DescribeAccessible(backend::AccessibleNode& node) const;
  // Where each character of the node's text is drawn on the screen (see
  // AccessibleModel::CharacterBoxes); false for a control without text.
  virtual bool AccessibleCharacterBoxes(std::vector<backend::Rect>& /*boxes*/) const { return false; }
  // Does the control's action for an assistive technology, where it has one
  // (its node's `actions`) and would do it now (backend::CanAct): what a click does.
  virtual void DoAccessibleAction() {}
  // The number assistive technologies know the control by, given on first
  // need; 0 while the control belongs to no application.
  backend::AccessibleId AccessibleNumber();
  // Where the control is on the screen, in pixels.
  TRect ScreenRect() const;

 protected:
  // Tells the window system's bridge to assistive technologies what changed.
  void AccessibleChanged(backend::AccessibleChange change);

  virtual void TextChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }

  TRect bounds_;
  TFont font_;

 private:
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  TColor color_ = clWhite;
  bool parentColor_ = false;
  bool parentFont_ = true;
  backend::AccessibleId accessibleNumber_ = 0;
};

// A control without a window: it paints on its parent's surface.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
};

// Rounds m * value / d to the nearest whole number.
int MulDiv(int value, int m, int d);
