// The object's children, where the pointer and the focus are, and what an
// assistive technology asks to be done.
#include "backend/win32/AccessibilityBridge.h"
#include "backend/win32/AccessibleWindow.h"

namespace backend {
namespace {

VARIANT ChildVariant(LONG number) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = number;
  return child;
}

}  // namespace

HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (bridge_ == nullptr) return RPC_E_DISCONNECTED;
  // The window around the client area, as the system describes it.
  return bridge_->Libraries().objectFromWindow(handle_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                               reinterpret_cast<void**>(parent));
}

HRESULT AccessibleWindow::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (const HRESULT result = Look(ChildVariant(CHILDID_SELF)); result != S_OK) return result;
  *count = static_cast<long>(window_.children.size());
  return S_OK;
}

HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (const HRESULT result = Look(child); result != S_OK) return result;
  // The children are simple elements, answered by this object.
  return child.lVal == CHILDID_SELF ? E_INVALIDARG : S_FALSE;
}

HRESULT AccessibleWindow::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  end->vt = VT_EMPTY;
  if (const HRESULT result = Look(start); result != S_OK) return result;
  const LONG count = static_cast<LONG>(window_.children.size());
  const LONG from = start.lVal;
  LONG to = 0;
  if (from == CHILDID_SELF) {
    // The window's siblings are the system's to find, from the window's object.
    if (direction == NAVDIR_FIRSTCHILD)
      to = count > 0 ? 1 : 0;
    else if (direction == NAVDIR_LASTCHILD)
      to = count;
  } else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
    return E_INVALIDARG;  // a simple element has no children
  } else if (direction == NAVDIR_NEXT) {
    to = from < count ? from + 1 : 0;
  } else if (direction == NAVDIR_PREVIOUS) {
    to = from - 1;
  }
  if (to == 0) return S_FALSE;
  *end = ChildVariant(to);
  return S_OK;
}

HRESULT AccessibleWindow::accHitTest(long x, long y, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  child->vt = VT_EMPTY;
  if (const HRESULT result = Look(ChildVariant(CHILDID_SELF)); result != S_OK) return result;
  if (!window_.extents.Contains(x, y)) return S_FALSE;
  for (std::size_t index = 0; index < window_.children.size(); ++index) {
    if (bridge_->Describe(windowId_, window_.children[index], node_) && (node_.states & kAccessibleShowing) &&
        node_.extents.Contains(x, y)) {
      *child = ChildVariant(static_cast<LONG>(index + 1));
      return S_OK;
    }
  }
  *child = ChildVariant(CHILDID_SELF);
  return S_OK;
}

HRESULT AccessibleWindow::get_accFocus(VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  child->vt = VT_EMPTY;
  if (const HRESULT result = Look(ChildVariant(CHILDID_SELF)); result != S_OK) return result;
  for (std::size_t index = 0; index < window_.children.size(); ++index) {
    if (bridge_->Describe(windowId_, window_.children[index], node_) && (node_.states & kAccessibleFocused)) {
      *child = ChildVariant(static_cast<LONG>(index + 1));
      return S_OK;
    }
  }
  if (!(window_.states & kAccessibleActive)) return S_FALSE;
  *child = ChildVariant(CHILDID_SELF);
  return S_OK;
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* children) {
  if (children == nullptr) return E_POINTER;
  children->vt = VT_EMPTY;
  return DISP_E_MEMBERNOTFOUND;  // nothing here is chosen from a list
}

HRESULT AccessibleWindow::accSelect(long flags, VARIANT child) {
  if (const HRESULT result = Look(child); result != S_OK) return result;
  // Only the focus can be moved; it moves from Pump, as a click would move it.
  if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
  if (!(node_.states & kAccessibleFocusable) || !(node_.states & kAccessibleEnabled)) return S_FALSE;
  bridge_->Request(Event::Type::AccessibleFocus, windowId_, nodeId_);
  return S_OK;
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
  if (const HRESULT result = Look(child); result != S_OK) return result;
  if (node_.actions.empty()) return DISP_E_MEMBERNOTFOUND;
  if (!CanAct(node_)) return S_FALSE;
  // Done from Pump, as a click: the action may close this very window.
  bridge_->Request(Event::Type::AccessibleAction, windowId_, nodeId_);
  return S_OK;
}

}  // namespace backend
