/*
 * Manages windows, painting and mouse input for controls that can hold other controls. Windows are
 * created lazily from the parent down, and destroying one first destroys those of its windowed
 * children. Messages enter through HandleMessage and are sorted by WndProc; mouse messages then go
 * to the drawn child under the pointer or, while a left press lasts, to the child held in
 * captureControl_. Painting runs from the control's own surface up through its drawn children in
 * list order, so the end of controls_ is the top for both drawing and hit testing.
 */
#include "ui/WinControl.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "ui/Host.h"
#include "ui/PropertyReader.h"
#include "ui/core/WindowSystem.h"

// Flags add up: a left double-click with Shift held gives ssShift | ssLeft | ssDouble, and no
// modifiers give 0.
TShiftState ShiftStateOf(const core::Message& message) {
  TShiftState shift = 0;
  if (message.modifiers & backend::kShift) shift |= ssShift;
  if (message.modifiers & backend::kCtrl) shift |= ssCtrl;
  if (message.modifiers & backend::kAlt) shift |= ssAlt;
  if (message.modifiers & backend::kLeftButton) shift |= ssLeft;
  if (message.modifiers & backend::kRightButton) shift |= ssRight;
  if (message.modifiers & backend::kMiddleButton) shift |= ssMiddle;
  if (message.doubleClick) shift |= ssDouble;
  return shift;
}

// Other also becomes mbLeft, so MouseMessage drops presses and releases of Other before their
// button is used.
TMouseButton MouseButtonOf(core::MouseButton button) {
  switch (button) {
    case core::MouseButton::Right:
      return mbRight;
    case core::MouseButton::Middle:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) {}

// The loop ends only because SetParent(nullptr) takes the control out of controls_; taking from
// the back leaves the lowest control for last.
TWinControl::~TWinControl() {
  // Child controls go before the window they live on.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  DestroyHandle();
}

// If this control has no window yet, a windowed child waits too: CreateHandle makes the children's
// windows later.
void TWinControl::InsertControl(TControl& control) {
  controls_.push_back(&control);
  auto* windowed = control.Windowed();
  if (windowed && handle_) windowed->HandleNeeded();
  ControlBoundsChanged(control);
}

// The capture pointer is dropped first, so later mouse messages cannot reach a control that has
// left. Its old area is repainted with the background erased, since a drawn control leaves its
// pixels behind.
void TWinControl::RemoveControl(TControl& control) {
  if (captureControl_ == &control) captureControl_ = nullptr;
  InvalidateArea(control.BoundsRect(), true);
  std::erase(controls_, &control);
  if (auto* windowed = control.Windowed()) windowed->DestroyHandle();
}

// Searches from the back because later controls paint over earlier ones. With two overlapping
// drawn controls, the second is returned unless it is hidden or disabled; then the first gets the
// point.
TControl* TWinControl::ControlAtPos(TPoint point) const {
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    TControl* candidate = *control;
    if (candidate->Windowed()) continue;  // windows take their own input
    if (candidate->Visible() && candidate->Enabled() && candidate->BoundsRect().Contains(point))
      return candidate;
  }
  return nullptr;
}

core::Window& TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return *handle_;
}

// Gives null for a null window and for one whose procedure is not a TWinControl.
TWinControl* TWinControl::FromHandle(const core::Window* window) {
  return window ? dynamic_cast<TWinControl*>(&window->Procedure()) : nullptr;
}

core::WindowParams TWinControl::CreateParams() { return {.bounds = bounds_}; }

void TWinControl::CreateHandle() {
  core::Window* parentWindow = Parent() ? &Parent()->Handle() : nullptr;
  // A top-level window belongs to the window system of the application that owns the control.
  ui::Host* host = Host();
  if (!parentWindow && !host) throw Exception("A window needs an application to show it");
  core::WindowSystem& system = parentWindow ? parentWindow->System() : host->System();
  handle_ = std::make_unique<core::Window>(system, *this, parentWindow, CreateParams());
  // Only a child window is shown here; a top-level one stays as its creation left it.
  if (Parent() && Visible()) handle_->Show(backend::ShowState::Normal);
  // handle_ is already set, so each child's call to Handle() on its parent finds this window
  // instead of creating another.
  for (TControl* control : controls_) {
    if (auto* windowed = control->Windowed()) windowed->HandleNeeded();
  }
}

// Goes down the tree before releasing its own window, so no child window outlives its parent's.
// The controls stay, and the next Handle() call creates a window again.
void TWinControl::DestroyHandle() {
  for (TControl* control : controls_) {
    if (auto* windowed = control->Windowed()) windowed->DestroyHandle();
  }
  handle_.reset();
}

// One hidden or disabled ancestor is enough to refuse the focus, even if this control itself is
// visible and enabled.
bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ && handle_->System().Focus() == handle_.get(); }

// The parents hear of the new active control before the focus moves; Handle() creates the window
// if there is none.
void TWinControl::SetFocus() {
  if (Parent()) Parent()->ActiveControlChanged(*this);
  Handle().System().SetFocus(&Handle());
}

void TWinControl::ActiveControlChanged(TWinControl& control) {
  if (Parent()) Parent()->ActiveControlChanged(control);
}

bool TWinControl::DialogKey(const core::Message& message) { return Parent() && Parent()->DialogKey(message); }

// Without a window the bounds are only stored, and CreateParams hands them over when one is
// created.
void TWinControl::SetBounds(int left, int top, int width, int height) {
  TRect bounds = TRect::FromSize(left, top, width, height);
  if (bounds == bounds_) return;
  bounds_ = bounds;
  if (handle_) {
    handle_->SetBounds(bounds_);
    // A top-level window may not take every size asked for.
    if (!Parent()) bounds_ = handle_->Bounds();
  }
  if (Parent()) Parent()->ControlBoundsChanged(*this);
  AccessibleChanged(backend::AccessibleChange::Bounds);
}

void TWinControl::Invalidate() {
  if (handle_) handle_->Invalidate(true);
}

void TWinControl::InvalidateArea(const TRect& rect, bool erase) {
  if (handle_) handle_->Invalidate(rect, erase);
}

void TWinControl::ChangeScale(int m, int d) {
  TControl::ChangeScale(m, d);
  for (TControl* control : controls_) control->ChangeScale(m, d);
}

void TWinControl::ParentChanged() {
  TControl::ParentChanged();
  for (TControl* control : controls_) control->ParentChanged();
}

// Children are told through ParentChanged, which windowed children pass on to their own, so the
// change reaches the whole tree.
void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* control : controls_) control->ParentChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* control : controls_) control->ParentChanged();
}

bool TWinControl::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  if (name == "TabOrder") {
    SetTabOrder(reader.Integer(0, 32767));
  } else if (name == "TabStop") {
    SetTabStop(reader.Boolean());
  } else {
    return TControl::ReadProperty(name, reader);
  }
  return true;
}

void TWinControl::HandleMessage(core::Message& message) {
  // A failure in a handler stops here: it is reported and the loop goes on.
  try {
    WndProc(message);
  } catch (...) {
    ReportFailure();
  }
}

void TWinControl::WndProc(core::Message& message) {
  using core::MessageType;
  switch (message.type) {
    case MessageType::MouseDown:
    case MessageType::MouseUp:
    case MessageType::MouseMove:
      MouseMessage(message);
      break;
    case MessageType::CancelMode:
      CancelMode();
      break;
    case MessageType::CaptureChanged:
      // The capture is already gone, so the control is only forgotten; unlike CancelMode, this
      // sends it no MouseUp.
      captureControl_ = nullptr;
      break;
    case MessageType::SetFocus:
    case MessageType::KillFocus:
      FocusChanged(message.type == MessageType::SetFocus);
      AccessibleChanged(backend::AccessibleChange::Focus);
      break;
    default:
      break;
  }
}

void TWinControl::PaintArea(core::Canvas& canvas, bool erase) {
  if (erase) canvas.FillRect(canvas.ClipRect(), Color());
  PaintWindow(canvas);
  for (auto control = controls_.begin(); control != controls_.end(); ++control) {
    if (!(*control)->Visible() || (*control)->Windowed()) continue;
    // Only the part inside the area being painted counts, so a control outside it is skipped.
    const TRect visible = canvas.ClipRect().Intersect((*control)->BoundsRect());
    if (visible.IsEmpty() || CoveredByLater(control, visible)) continue;
    core::Canvas part = canvas.Sub((*control)->BoundsRect());
    (*control)->Paint(part);
  }
}

// A drawn control painted over in full by an opaque one above it need not
// paint: a tick repaints the label, not the picture beneath it as well.
bool TWinControl::CoveredByLater(std::vector<TControl*>::const_iterator control, const TRect& area) const {
  // One control must cover the whole area alone; two that each cover half do not count.
  return std::any_of(std::next(control), controls_.cend(), [&](const TControl* above) {
    return above->Visible() && above->Opaque() && !above->Windowed() &&
           above->BoundsRect().Intersect(area) == area;
  });
}

void TWinControl::MouseMessage(core::Message& message) {
  using core::MessageType;
  // Side buttons and the wheel press and release nothing.
  if (message.type != MessageType::MouseMove && message.button == core::MouseButton::Other) return;
  // A captured control gets the message even when the pointer is outside it, so its coordinates
  // can be negative: with Left at 40 and the pointer at 30, x is -10.
  TControl* target = captureControl_ ? captureControl_ : ControlAtPos(message.pos);
  if (!target) target = this;
  int x = message.pos.X - (target == this ? 0 : target->Left());
  int y = message.pos.Y - (target == this ? 0 : target->Top());
  TShiftState shift = ShiftStateOf(message);
  TMouseButton button = MouseButtonOf(message.button);
  bool left = message.button == core::MouseButton::Left;
  switch (message.type) {
    case MessageType::MouseDown:
      // A left press captures the mouse for the drawn control before it hears of the press.
      if (left && target != this && !captureControl_) {
        // The target is stored after the call, so a CaptureChanged handled during it cannot clear
        // the new value.
        Handle().System().SetCapture(Handle());
        captureControl_ = target;
      }
      target->MouseDown(button, shift, x, y);
      break;
    case MessageType::MouseMove:
      target->MouseMove(shift, x, y);
      break;
    default:
      if (left && captureControl_) {
        // The capture ends before the control hears of the release; target still holds the
        // control, so MouseUp reaches it.
        captureControl_ = nullptr;
        Handle().System().ReleaseCapture();
      }
      target->MouseUp(button, shift, x, y);
      break;
  }
}

// Ends a captured press as a release at (-1, -1), just outside the control. The local copy keeps
// the receiver once captureControl_ is cleared, and without a capture nothing happens.
void TWinControl::CancelMode() {
  TControl* captured = captureControl_;
  if (!captured) return;
  captureControl_ = nullptr;
  Handle().System().ReleaseCapture();
  captured->MouseUp(mbLeft, 0, -1, -1);
}
