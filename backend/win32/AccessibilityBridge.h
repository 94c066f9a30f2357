// The Windows backend's bridge to assistive technologies, through Microsoft
// Active Accessibility: each window that one asks for with WM_GETOBJECT
// gets an IAccessible object (AccessibleWindow) that answers from the
// library's model, and what changes is announced with NotifyWinEvent.
//
// Nothing is loaded before the first request: WM_GETOBJECT is only sent
// when some program asks, so a clock nobody reads never maps oleacc or
// COM. NotifyWinEvent is user32's and costs next to nothing while no
// program has hooked the event.
#pragma once

#include <map>
#include <optional>

#include "backend/Accessibility.h"
#include "backend/EventQueue.h"
#include "backend/win32/AccessibilityLibraries.h"

namespace backend {

class AccessibleWindow;

class AccessibilityBridge {
 public:
  explicit AccessibilityBridge(EventQueue& events) : events_(events) {}
  // Disconnects the objects that programs still hold.
  ~AccessibilityBridge();
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  void SetModel(AccessibleModel* model) { model_ = model; }

  // The answer to WM_GETOBJECT for the window; none when the system's own
  // answer (DefWindowProc) is the right one: for every object but the
  // client area, or with no model or no COM to give.
  std::optional<LRESULT> Answer(HWND handle, WindowId window, WPARAM wParam, LPARAM lParam);
  // Announces a change of a node of the window to the programs hooked to it.
  void Changed(HWND handle, WindowId window, AccessibleId node, AccessibleChange change);
  // The window is gone: its object, if programs still hold it, answers no more.
  void Forget(WindowId window);

  // For the objects: what the node of the window is now, from the model.
  bool Describe(WindowId window, AccessibleId id, AccessibleNode& node);
  // An assistive technology's request, delivered as an event from Pump.
  void Request(Event::Type type, WindowId window, AccessibleId node);
  const AccessibilityLibraries& Libraries() const { return libraries_; }

 private:
  // Loads the libraries and joins COM's single-threaded apartment, once:
  // its calls then come through the thread's own message loop.
  bool StartCom();
  // The MSAA child number of a node of the window: its place among the
  // window's children, from 1; CHILDID_SELF for the window; none if unknown.
  std::optional<LONG> ChildNumber(WindowId window, AccessibleId node);
  // Raises the focus event for the window's focused child, if one is.
  void AnnounceFocus(HWND handle, WindowId window);

  EventQueue& events_;
  AccessibleModel* model_ = nullptr;
  AccessibilityLibraries libraries_;
  enum class ComState { NotStarted, Started, Unavailable } com_ = ComState::NotStarted;
  std::map<WindowId, AccessibleWindow*> objects_;  // each holds one reference
  // Reused for every announcement, so that the label's change every second
  // allocates nothing.
  AccessibleNode scratch_;
};

}  // namespace backend
