/*
 * Runs a top-level window: it builds its controls from a stored description, scales them to the
 * screen, fits the window around them and handles activation, focus and dialog keys. The form
 * registers with its host when constructed and leaves it when destroyed. Much of its state can be
 * set before a window exists; it waits in fields until CreateHandle or Show applies it. Likewise
 * activeControl_ remembers the focus choice until Activated can act on it.
 */
#include "ui/Form.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "ui/FormReader.h"
#include "ui/Host.h"
#include "ui/PropertyReader.h"
#include "ui/Resources.h"
#include "ui/core/WindowSystem.h"
#include "ui/text/ResolvedFont.h"

namespace {

// Called from the constructor's initialiser list, so a form without an application fails before it
// is registered, and host_ is valid for the form's whole life.
ui::Host& HostOf(TComponent* owner) {
  ui::Host* host = owner ? owner->Host() : nullptr;
  if (!host) throw Exception("A form needs an application that owns it");
  return *host;
}

backend::ShowState ShowStateOf(TWindowState state) {
  switch (state) {
    case wsMinimized:
      return backend::ShowState::Minimized;
    case wsMaximized:
      return backend::ShowState::Maximized;
    case wsNormal:
      break;
  }
  return backend::ShowState::Normal;
}

}  // namespace

TForm::TForm(TComponent* Owner) : TWinControl(Owner), host_(HostOf(Owner)) {
  // Controls start out visible; a form has to wait until it is shown.
  SetVisible(false);
  SetColor(clBtnFace);
  host_.AddForm(*this);
}

TForm::~TForm() {
  // The controls go while the form they sit on is still whole.
  DestroyComponents();
  host_.RemoveForm(*this);
}

const TPublished& TForm::Published() const {
  static const TPublished nothing;
  return nothing;
}

void TForm::LoadDescription(const std::string& className) {
  auto data = ui::FindResource(host_.Resources(), className);
  if (!data) throw EResNotFound("Resource " + className + " not found");
  // AdjustSize returns at once while the form is loading, so neither half-read controls nor the
  // scaling below resize the window.
  BeginLoading();
  ui::ReadForm(*this, className, {reinterpret_cast<const char*>(data->data()), data->size()});
  ScaleToScreen();
  if (storedClient_) SetClientSize(storedClient_->Width(), storedClient_->Height());
  // The owned components finish before the form does, so the form's own Loaded finds them
  // complete. The loop walks the live list, so a component's Loaded must not add or remove
  // components of the form.
  for (TComponent* component : Components()) component->Loaded();
  Loaded();
}

void TForm::ScaleToScreen() {
  if (!scaled_) return;
  int dpi = host_.ScreenDpi();
  // A description made at 96 dots per inch and shown at 120 turns height -11 into -14.
  if (dpi != pixelsPerInch_) Font().SetHeight(MulDiv(Font().Height(), dpi, pixelsPerInch_));
  // The layout follows the window font's real size on this screen, not the nominal density.
  int height = Font().Resolved().Measure("0").height;
  if (height != textHeight_) {
    // The ratio comes from measured text: with a stored text height of 13 and a measured 16, a
    // left edge at 26 moves to 32.
    ChangeScale(height, textHeight_);
    textHeight_ = height;
  }
}

void TForm::ChangeScale(int m, int d) {
  // The form's own place on the screen is never scaled, only what is on it.
  for (TControl* control : Controls()) control->ChangeScale(m, d);
}

void TForm::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TForm::SetTransparentColor(bool on) {
  transparentColor_ = on;
  ApplyColorKey();
}

void TForm::SetTransparentColorValue(TColor color) {
  transparentColorValue_ = color;
  ApplyColorKey();
}

void TForm::ApplyColorKey() {
  // Without a window the setting stays in the fields, and CreateHandle applies it later.
  if (!handle_) return;
  handle_->SetColorKey(transparentColor_ ? std::optional(transparentColorValue_) : std::nullopt);
}

void TForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  // A hidden form just keeps the state; Show passes it on.
  if (Visible() && handle_) handle_->Show(ShowStateOf(state));
}

// A dialog gets the main form's window as its owner, unless it is the main form itself. Of the
// border styles, bsDialog changes the kind and bsNone removes the frame; the others give the same
// parameters.
core::WindowParams TForm::CreateParams() {
  TForm* main = host_.MainForm();
  bool dialog = borderStyle_ == bsDialog;
  return {.bounds = bounds_,
          .title = host_.Title(),
          .kind = dialog ? backend::WindowKind::Dialog : backend::WindowKind::Main,
          .owner = dialog && main && main != this ? &main->Handle() : nullptr,
          .frameless = borderStyle_ == bsNone,
          .icon = host_.Icon()};
}

void TForm::CreateHandle() {
  TWinControl::CreateHandle();
  // The key is in force before the window is first shown.
  ApplyColorKey();
  // Earlier calls returned for want of a window, so the fitting is done here.
  AdjustSize();
}

// Controls report here when they move, resize, show or hide, which keeps an auto-sized form fitted
// to them.
void TForm::ControlBoundsChanged(TControl&) { AdjustSize(); }

// Moves the visible controls so that their common box starts at (0, 0), then gives the client area
// the size of that box. Controls spanning (10, 20) to (110, 80) shift by -10 and -20, and the
// client area becomes 100 by 60.
void TForm::AdjustSize() {
  if (!autoSize_ || !handle_ || adjusting_ || Loading()) return;
  TRect box;
  for (TControl* control : Controls()) {
    if (control->Visible()) box = box.Union(control->BoundsRect());
  }
  // With nothing visible to fit, the form keeps its size.
  if (box.IsEmpty()) return;
  // The SetBounds calls below come back through ControlBoundsChanged; the flag turns them away, or
  // the fitting would restart halfway through the moves.
  adjusting_ = true;
  if (box.Left != 0 || box.Top != 0) {
    for (TControl* control : Controls()) {
      if (!control->Visible()) continue;
      control->SetBounds(control->Left() - box.Left, control->Top() - box.Top, control->Width(),
                         control->Height());
    }
  }
  SetClientSize(box.Width(), box.Height());
  adjusting_ = false;
}

void TForm::Show() {
  SetVisible(true);
  Handle().Show(ShowStateOf(windowState_));
}

void TForm::Hide() {
  SetVisible(false);
  if (handle_) handle_->Hide();
}

// Closing the main form ends the application; another form is just hidden, so the object lives on
// and can be shown again.
void TForm::Close() {
  if (host_.MainForm() == this) {
    host_.Terminate();
  } else {
    Hide();
  }
}

void TForm::WndProc(core::Message& message) {
  using core::MessageType;
  switch (message.type) {
    case MessageType::Close:
      Close();
      break;
    case MessageType::Activate:
      AccessibleChanged(backend::AccessibleChange::Active);
      Activated();
      break;
    case MessageType::Deactivate:
      AccessibleChanged(backend::AccessibleChange::Active);
      break;
    case MessageType::Moved:
      // The window has already moved, so its place is recorded directly and not through SetBounds.
      bounds_ = Handle().Bounds();
      AccessibleChanged(backend::AccessibleChange::Bounds);
      break;
    case MessageType::AccessibleAction:
    case MessageType::AccessibleFocus:
      AccessibleRequest(message);
      break;
    case MessageType::Minimized:
      // Recorded without SetWindowState, which would send the state back to the window that has
      // just reported it.
      windowState_ = wsMinimized;
      break;
    case MessageType::Restored:
      windowState_ = wsNormal;
      break;
    default:
      TWinControl::WndProc(message);
      break;
  }
}

void TForm::Activated() {
  // Each activation gives the focus back to the control that had it.
  if (!activeControl_ || !activeControl_->CanFocus()) SelectNext(nullptr, true, true);
  if (activeControl_ && activeControl_->CanFocus()) {
    activeControl_->SetFocus();
  } else {
    // No control can take the focus, so the form's own window does.
    Handle().System().SetFocus(&Handle());
  }
}

// Gathers the windowed controls directly on the form that can take the focus, sorts them by tab
// order and moves one step from current, wrapping at both ends. With no candidates the focus stays
// where it is.
void TForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> order;
  for (TControl* control : Controls()) {
    auto* windowed = control->Windowed();
    if (windowed && windowed->CanFocus() && (!checkTabStop || windowed->TabStop())) order.push_back(windowed);
  }
  if (order.empty()) return;
  // A stable sort keeps controls with equal tab order in the order of Controls().
  std::ranges::stable_sort(order, {}, &TWinControl::TabOrder);
  auto at = std::ranges::find(order, current);
  std::size_t next = 0;
  if (at != order.end()) {
    auto index = static_cast<std::size_t>(at - order.begin());
    // With three candidates, forward from index 2 gives 0 and backward from 0 gives (0 + 3 - 1) %
    // 3 = 2. Adding the size first keeps the unsigned index from wrapping below zero. A current
    // control that is not a candidate starts at the first, or at the last when going backward.
    next = forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size();
  } else if (!forward) {
    next = order.size() - 1;
  }
  TWinControl* chosen = order[next];
  if (Visible() && handle_) {
    chosen->SetFocus();
  } else {
    // A form not yet on screen cannot focus the control, so the choice is kept for Activated.
    activeControl_ = chosen;
  }
}

// Returns true when the form has used the key, and false to leave it to others.
bool TForm::DialogKey(const core::Message& message) {
  using core::Key;
  // Other modifier bits are masked out, so they cannot stop Return or Escape below.
  unsigned mods = message.modifiers & (backend::kShift | backend::kCtrl | backend::kAlt);
  TWinControl* focused = FromHandle(message.window);
  switch (message.key) {
    case Key::Tab:
      if (mods & (backend::kCtrl | backend::kAlt)) return false;
      SelectNext(focused, !(mods & backend::kShift), true);
      return true;
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
      if (mods & backend::kAlt) return false;
      // Arrows follow the tab order, not the layout on screen, and also reach controls that are
      // not tab stops.
      SelectNext(focused, message.key == Key::Right || message.key == Key::Down, false);
      return true;
    case Key::Return:
    case Key::Escape:
      if (mods) return false;
      if (TWinControl* target = DialogKeyTarget(message.key)) {
        target->Click();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The highest claim wins, and the strict comparison lets the earlier control win a tie. Drawn
// controls and claims of 0 are passed over, so the result may be null.
TWinControl* TForm::DialogKeyTarget(core::Key key) const {
  TWinControl* target = nullptr;
  int strongest = 0;
  for (TControl* control : Controls()) {
    auto* windowed = control->Windowed();
    const int claim = windowed ? windowed->DialogKeyClaim(key) : 0;
    if (claim > strongest) {
      target = windowed;
      strongest = claim;
    }
  }
  return target;
}

bool TForm::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  if (name == "BorderStyle") {
    SetBorderStyle(static_cast<TBorderStyle>(reader.Enum({{"bsNone", bsNone},
                                                          {"bsSingle", bsSingle},
                                                          {"bsSizeable", bsSizeable},
                                                          {"bsDialog", bsDialog},
                                                          {"bsToolWindow", bsToolWindow},
                                                          {"bsSizeToolWin", bsSizeToolWin}})));
  } else if (name == "AutoSize") {
    SetAutoSize(reader.Boolean());
  } else if (name == "ClientWidth" || name == "ClientHeight") {
    // The two sides arrive as separate properties, so each keeps what is known of the other: on a
    // 400 by 300 form, ClientWidth 200 stores 200 by 300, and ClientHeight 150 then makes it 200
    // by 150. LoadDescription applies the result after scaling.
    TRect client = storedClient_.value_or(TRect::FromSize(0, 0, Width(), Height()));
    int value = reader.Integer(0, 1 << 16);
    storedClient_ = name == "ClientWidth" ? TRect::FromSize(0, 0, value, client.Height())
                                          : TRect::FromSize(0, 0, client.Width(), value);
  } else if (name == "TransparentColor") {
    SetTransparentColor(reader.Boolean());
  } else if (name == "TransparentColorValue") {
    SetTransparentColorValue(reader.Color());
  } else if (name == "AlphaBlend") {
    // Accepted and ignored: the clock's form is opaque where it is not cut
    // out, and no backend makes a whole window translucent.
    reader.Boolean();
  } else if (name == "AlphaBlendValue") {
    // Read and dropped, yet reported as handled, because false would mean that the form has no
    // such property.
    reader.Integer(0, 255);
  } else if (name == "OldCreateOrder" || name == "Scaled") {
    bool value = reader.Boolean();
    if (name == "Scaled") scaled_ = value;
  } else if (name == "PixelsPerInch") {
    pixelsPerInch_ = reader.Integer(1, 10000);
  } else if (name == "TextHeight") {
    textHeight_ = reader.Integer(1, 10000);
  } else if (name == "WindowState") {
    // Stored without touching a window; Show uses it later.
    windowState_ = static_cast<TWindowState>(
        reader.Enum({{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}));
  } else {
    return TWinControl::ReadProperty(name, reader);
  }
  return true;
}
