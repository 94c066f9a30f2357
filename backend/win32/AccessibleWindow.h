// The IAccessible object of a window's client area. Its nodes other than
// the window are MSAA's simple children (numbers, not objects of their own):
// child n is the n-th child of the window's node in the library's model.
// Every answer is asked of the model when it is asked of the object; an
// action or focus request is queued as an event and done from Pump, since
// doing it here, inside the COM call, could close the very window asked.
//
// COM calls come only on the thread that made the object (a single-threaded
// apartment), so the reference count needs no atomics.
#pragma once

#include <string>
#include <string_view>

#include "backend/Accessibility.h"
#include "backend/win32/AccessibilityHeaders.h"

namespace backend {

class AccessibilityBridge;

class AccessibleWindow final : public IAccessible {
 public:
  AccessibleWindow(AccessibilityBridge& bridge, HWND handle, WindowId window);
  AccessibleWindow(const AccessibleWindow&) = delete;
  AccessibleWindow& operator=(const AccessibleWindow&) = delete;

  // The window is gone: every later call fails as disconnected.
  void Detach() { bridge_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: the object is not meant for scripting.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

  // IAccessible: the tree
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;

  // IAccessible: a node's properties
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* width, long* height, VARIANT child) override;

  // IAccessible: what an assistive technology does
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~AccessibleWindow() = default;  // only Release ends it

  // The window's node into window_, and the node of a valid child number
  // (CHILDID_SELF: the window's) into nodeId_ and node_; otherwise the
  // HRESULT to return.
  HRESULT Look(const VARIANT& child);
  // The string as a BSTR in *out; S_FALSE with none when it is empty.
  HRESULT Text(const std::string& text, BSTR* out) const;
  HRESULT Text(std::wstring_view text, BSTR* out) const;
  // The answer for a text no node has: S_FALSE, none, for a valid child.
  HRESULT NoText(const VARIANT& child, BSTR* out);
  // The number `of` gives for the child's node, as a VT_I4 in *out.
  HRESULT Number(const VARIANT& child, VARIANT* out, LONG (*of)(const AccessibleNode&));

  AccessibilityBridge* bridge_;
  HWND handle_;
  WindowId windowId_;
  ULONG references_ = 1;
  // What Look found, kept between calls so that a call allocates only
  // when a string grows.
  AccessibleNode window_;
  AccessibleId nodeId_ = kWindowNode;
  AccessibleNode node_;
};

}  // namespace backend
