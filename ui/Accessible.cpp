#include "ui/Accessible.h"

#include "base/Utf8.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Host.h"
#include "ui/Label.h"
#include "ui/core/BackendRect.h"
#include "ui/core/WindowSystem.h"

namespace ui {

namespace {

// The nodes below a control: its children with a role, and those of its
// children without one, which assistive technologies do not see.
void AddChildren(TWinControl& parent, std::vector<backend::AccessibleId>& children) {
  for (TControl* control : parent.Controls()) {
    if (control->AccessibleRole()) {
      children.push_back(control->AccessibleNumber());
    } else if (auto* windowed = control->Windowed()) {
      AddChildren(*windowed, children);
    }
  }
}

// The node above a control: its nearest ancestor with a role.
backend::AccessibleId ParentNode(const TControl& control, const TWinControl& root) {
  TWinControl* parent = control.Parent();
  while (parent && parent != &root && !parent->AccessibleRole()) parent = parent->Parent();
  return parent && parent != &root ? parent->AccessibleNumber() : backend::kWindowNode;
}

}  // namespace

TForm* AccessibleTree::FormOf(backend::WindowId window) const {
  for (TForm* form : forms_)
    if (form->HandleAllocated() && form->Handle().BackendId() == window) return form;
  return nullptr;
}

TControl* AccessibleTree::Find(backend::WindowId window, backend::AccessibleId id) const {
  TForm* form = FormOf(window);
  if (!form) return nullptr;
  return id == backend::kWindowNode ? form : FindAccessible(*form, id);
}

bool AccessibleTree::Describe(backend::WindowId window, backend::AccessibleId id,
                              backend::AccessibleNode& node) {
  TControl* control = Find(window, id);
  if (!control) return false;
  node.role = *control->AccessibleRole();
  node.name.clear();
  node.hasText = false;
  node.text.clear();
  node.keyBinding.clear();
  node.actions.clear();
  node.children.clear();
  control->DescribeAccessible(node);
  node.parent = id == backend::kWindowNode ? backend::kWindowNode : ParentNode(*control, *FormOf(window));
  if (auto* windowed = control->Windowed()) AddChildren(*windowed, node.children);
  return true;
}

bool AccessibleTree::CharacterBoxes(backend::WindowId window, backend::AccessibleId id,
                                    std::vector<backend::Rect>& boxes) {
  boxes.clear();
  TControl* control = Find(window, id);
  return control && control->AccessibleCharacterBoxes(boxes);
}

TControl* FindAccessible(TWinControl& root, backend::AccessibleId id) {
  for (TControl* control : root.Controls()) {
    if (control->AccessibleRole() && control->AccessibleNumber() == id) return control;
    if (auto* windowed = control->Windowed()) {
      if (TControl* found = FindAccessible(*windowed, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace ui

// The members below are each control's own part of the model.

backend::AccessibleId TControl::AccessibleNumber() {
  if (accessibleNumber_ == 0) {
    if (ui::Host* host = Host()) accessibleNumber_ = host->NewAccessibleNumber();
  }
  return accessibleNumber_;
}

TRect TControl::ScreenRect() const {
  if (!Parent()) return bounds_;  // a form's bounds are on the screen
  const TRect parent = Parent()->ScreenRect();
  return bounds_.Offset(parent.Left, parent.Top);
}

void TControl::DescribeAccessible(backend::AccessibleNode& node) const {
  node.name = Caption();
  unsigned states = 0;
  bool showing = true;
  bool enabled = true;
  for (const TControl* control = this; control; control = control->Parent()) {
    showing = showing && control->Visible();
    enabled = enabled && control->Enabled();
  }
  if (Visible()) states |= backend::kAccessibleVisible;
  if (showing) states |= backend::kAccessibleShowing;
  if (enabled) states |= backend::kAccessibleEnabled;
  node.states = states;
  node.extents = core::ToBackendRect(ScreenRect());
}

void TControl::AccessibleChanged(backend::AccessibleChange change) {
  TWinControl* top = Parent();
  if (top) {
    while (top->Parent()) top = top->Parent();
  } else {
    top = Windowed();  // a form: the window's own node
  }
  if (!top || !top->HandleAllocated() || !AccessibleRole()) return;
  core::Window& window = top->Handle();
  const backend::AccessibleId node = top == this ? backend::kWindowNode : AccessibleNumber();
  window.System().Backend().AccessibleChanged(window.BackendId(), node, change);
}

void TForm::DescribeAccessible(backend::AccessibleNode& node) const {
  TControl::DescribeAccessible(node);
  // Named as its window is on the screen and in the taskbar.
  node.name = host_.Title();
  if (handle_ && handle_->System().ActiveWindow() == handle_.get()) node.states |= backend::kAccessibleActive;
}

void TForm::AccessibleRequest(const core::Message& message) {
  TControl* control = ui::FindAccessible(*this, message.node);
  if (!control) return;
  if (message.type == core::MessageType::AccessibleAction) {
    control->DoAccessibleAction();
    return;
  }
  auto* windowed = control->Windowed();
  if (!windowed || !windowed->CanFocus()) return;
  windowed->SetFocus();
  Handle().System().Activate(Handle());
}

void TLabel::DescribeAccessible(backend::AccessibleNode& node) const {
  TGraphicControl::DescribeAccessible(node);
  node.name = shown_.text;
  node.hasText = true;
  node.text = shown_.text;
  if (shown_.text.find_first_of("\r\n") != std::string::npos) node.states |= backend::kAccessibleMultiLine;
}

void TButton::DescribeAccessible(backend::AccessibleNode& node) const {
  TWinControl::DescribeAccessible(node);
  MnemonicText shown;
  ResolveMnemonic(Caption(), shown);
  node.name = std::move(shown.text);
  if (shown.underlinedChar) {
    // The mnemonic is counted in characters; the key is the whole character there.
    const std::string& name = node.name;
    std::size_t start = 0;
    for (std::size_t chars = 0; start < name.size(); ++start) {
      if (base::StartsCharacter(name[start]) && chars++ == *shown.underlinedChar) break;
    }
    std::size_t end = start + 1;
    while (end < name.size() && !base::StartsCharacter(name[end])) ++end;
    node.keyBinding.assign(name, start, end - start);
  }
  node.states |= backend::kAccessibleFocusable;
  if (Focused() && handle_->System().ActiveWindow() == &handle_->TopLevel())
    node.states |= backend::kAccessibleFocused;
  node.actions.push_back(backend::AccessibleAction::Press);
}

void TButton::DoAccessibleAction() {
  if (CanFocus()) Click();
}
