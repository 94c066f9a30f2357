// The object's identity and a node's properties.
#include "backend/win32/AccessibleWindow.h"

#include <algorithm>

#include "backend/win32/AccessibilityBridge.h"
#include "os/win32/WideText.h"

namespace backend {
namespace {

// What Windows' own controls of these kinds answer.
LONG RoleOf(const AccessibleNode& node) {
  switch (node.role) {
    case AccessibleRole::Frame:
      return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
  }
  // A role without a case above answers as a plain client area.
  return ROLE_SYSTEM_CLIENT;
}

// The words Windows' own controls use.
std::string ActionName(AccessibleAction action) {
  switch (action) {
    case AccessibleAction::Press:
      break;
  }
  return "Press";
}

// MSAA flags what is missing where the model flags what is present, so showing and enabled are
// tested inverted. A label that is showing but disabled gives UNAVAILABLE | READONLY; a button
// that is showing, enabled and focusable gives FOCUSABLE alone.
LONG StateOf(const AccessibleNode& node) {
  LONG state = 0;
  if (!(node.states & kAccessibleShowing)) state |= STATE_SYSTEM_INVISIBLE;
  if (!(node.states & kAccessibleEnabled)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (node.states & kAccessibleFocusable) state |= STATE_SYSTEM_FOCUSABLE;
  if (node.states & kAccessibleFocused) state |= STATE_SYSTEM_FOCUSED;
  // A static control's text is read, never edited.
  if (node.role == AccessibleRole::Label) state |= STATE_SYSTEM_READONLY;
  return state;
}

}  // namespace

AccessibleWindow::AccessibleWindow(AccessibilityBridge& bridge, HWND handle, WindowId window)
    : bridge_(&bridge), handle_(handle), windowId_(window) {}

HRESULT AccessibleWindow::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three,
  // and COM's rule that IUnknown is always the same pointer holds.
  if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
      IsEqualIID(iid, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    // The caller gets a reference of its own and must release it.
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AccessibleWindow::AddRef() { return ++references_; }

ULONG AccessibleWindow::Release() {
  // Kept in a local, since the member is gone once the object deletes itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// Zero tells callers there is no type information. The three methods below refuse as well, so
// properties are reached through IAccessible itself, not by name or dispatch id.
HRESULT AccessibleWindow::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT AccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT AccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT AccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// Resolves the caller's child number into nodeId_ and node_, which the getters read right after
// S_OK. The window is described anew on each call, so numbers follow its present children: with
// three children, 1 to 3 are valid and 3 means children[2]. After a failure the fields may be
// stale or half updated and must not be read.
HRESULT AccessibleWindow::Look(const VARIANT& child) {
  if (bridge_ == nullptr) return RPC_E_DISCONNECTED;
  if (child.vt != VT_I4) return E_INVALIDARG;
  if (!bridge_->Describe(windowId_, kWindowNode, window_)) return RPC_E_DISCONNECTED;
  if (child.lVal == CHILDID_SELF) {
    nodeId_ = kWindowNode;
    node_ = window_;
    return S_OK;
  }
  // The test for less than 1 comes first: a negative number cast to size_t would turn huge.
  if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > window_.children.size()) return E_INVALIDARG;
  nodeId_ = window_.children[static_cast<std::size_t>(child.lVal) - 1];
  // A child that is listed but can no longer be described counts as a bad argument, not as a lost
  // window.
  return bridge_->Describe(windowId_, nodeId_, node_) ? S_OK : E_INVALIDARG;
}

HRESULT AccessibleWindow::Text(const std::string& text, BSTR* out) const {
  return Text(os::WideFromUtf8(text), out);
}

// Needs a non-null `out` and a bridge still attached, which callers establish through Look. Empty
// text gives S_FALSE and a null string; otherwise the caller owns the BSTR. The length is passed
// along because a view need not end in a zero.
HRESULT AccessibleWindow::Text(std::wstring_view text, BSTR* out) const {
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = bridge_->Libraries().allocateString(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (const HRESULT result = Look(child); result != S_OK) return result;
  if (nodeId_ != kWindowNode) return Text(node_.name, name);
  // The client area is named as its window, as the system names the
  // client areas of every other window: by the title the taskbar shows.
  const int length = GetWindowTextLengthW(handle_);
  // One more than the length, for the terminator GetWindowTextW writes: a title of 5 characters
  // needs 6. The resize then trims to what was really copied, as the title may have changed
  // between the calls.
  std::wstring title(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  title.resize(static_cast<std::size_t>(GetWindowTextW(handle_, title.data(), length + 1)));
  return Text(title, name);
}

HRESULT AccessibleWindow::get_accValue(VARIANT, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  return DISP_E_MEMBERNOTFOUND;  // no node has a value: a label's text is its name
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR* description) {
  return NoText(child, description);
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) { return Number(child, role, RoleOf); }

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
  return Number(child, state, StateOf);
}

HRESULT AccessibleWindow::get_accHelp(VARIANT child, BSTR* help) { return NoText(child, help); }

// Checks the child even though there is no text to give, so that a bad number or a lost window is
// still reported as an error.
HRESULT AccessibleWindow::NoText(const VARIANT& child, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const HRESULT result = Look(child);
  return result == S_OK ? S_FALSE : result;
}

// The shared path of role and state: `of` turns the node Look found into the number. The result
// stays VT_EMPTY until Look succeeds, so a failed call leaves no number behind.
HRESULT AccessibleWindow::Number(const VARIANT& child, VARIANT* out, LONG (*of)(const AccessibleNode&)) {
  if (out == nullptr) return E_POINTER;
  out->vt = VT_EMPTY;
  if (const HRESULT result = Look(child); result != S_OK) return result;
  out->vt = VT_I4;
  out->lVal = of(node_);
  return S_OK;
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file == nullptr || topic == nullptr) return E_POINTER;
  *file = nullptr;
  *topic = -1;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  if (const HRESULT result = Look(child); result != S_OK) return result;
  // As Windows' own controls name a mnemonic.
  return node_.keyBinding.empty() ? S_FALSE : Text("Alt+" + node_.keyBinding, shortcut);
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  if (const HRESULT result = Look(child); result != S_OK) return result;
  // MSAA has room for one default action, so only the first in the node's list is told.
  return node_.actions.empty() ? S_FALSE : Text(ActionName(node_.actions.front()), action);
}

HRESULT AccessibleWindow::accLocation(long* x, long* y, long* width, long* height, VARIANT child) {
  // All four are checked before the first write, so a bad call changes nothing.
  if (x == nullptr || y == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *x = *y = *width = *height = 0;
  if (const HRESULT result = Look(child); result != S_OK) return result;
  *x = node_.extents.x;
  *y = node_.extents.y;
  *width = node_.extents.width;
  *height = node_.extents.height;
  return S_OK;
}

HRESULT AccessibleWindow::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT AccessibleWindow::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace backend
