#include "backend/win32/AccessibilityBridge.h"

#include <algorithm>

#include "backend/win32/AccessibleWindow.h"
#include "os/MonotonicClock.h"

namespace backend {

AccessibilityBridge::~AccessibilityBridge() {
  for (const auto& [window, object] : objects_) {
    object->Detach();
    libraries_.disconnect(object, 0);
    object->Release();
  }
  if (com_ == ComState::Started) libraries_.uninitialize();
}

bool AccessibilityBridge::StartCom() {
  if (com_ == ComState::NotStarted) {
    com_ = ComState::Unavailable;
    // Another apartment kind, chosen before us, would bring the calls on
    // other threads, where the library must not be asked: then none.
    if (libraries_.Load() && SUCCEEDED(libraries_.initialize(nullptr, COINIT_APARTMENTTHREADED)))
      com_ = ComState::Started;
  }
  return com_ == ComState::Started;
}

std::optional<LRESULT> AccessibilityBridge::Answer(HWND handle, WindowId window, WPARAM wParam,
                                                   LPARAM lParam) {
  // The object id travels as a 32-bit number.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || model_ == nullptr) return std::nullopt;
  if (!StartCom()) return std::nullopt;
  AccessibleWindow*& object = objects_[window];
  if (object == nullptr) object = new AccessibleWindow(*this, handle, window);
  return libraries_.resultFromObject(__uuidof(IAccessible), wParam, object);
}

void AccessibilityBridge::Forget(WindowId window) {
  const auto found = objects_.find(window);
  if (found == objects_.end()) return;
  AccessibleWindow* object = found->second;
  objects_.erase(found);
  object->Detach();
  // Programs that still hold the object get an error from now on.
  libraries_.disconnect(object, 0);
  object->Release();
}

bool AccessibilityBridge::Describe(WindowId window, AccessibleId id, AccessibleNode& node) {
  return model_ != nullptr && model_->Describe(window, id, node);
}

void AccessibilityBridge::Request(Event::Type type, WindowId window, AccessibleId node) {
  Event event;
  event.type = type;
  event.window = window;
  event.node = node;
  events_.Push(event, TimePoint(os::MonotonicNow()));
}

std::optional<LONG> AccessibilityBridge::ChildNumber(WindowId window, AccessibleId node) {
  if (node == kWindowNode) return CHILDID_SELF;
  if (!Describe(window, kWindowNode, scratch_)) return std::nullopt;
  const auto found = std::find(scratch_.children.begin(), scratch_.children.end(), node);
  if (found == scratch_.children.end()) return std::nullopt;
  return static_cast<LONG>(found - scratch_.children.begin()) + 1;
}

void AccessibilityBridge::AnnounceFocus(HWND handle, WindowId window) {
  if (!Describe(window, kWindowNode, scratch_)) return;
  // Copied, since describing each child reuses the scratch node.
  const std::vector<AccessibleId> children = scratch_.children;
  for (std::size_t index = 0; index < children.size(); ++index) {
    if (Describe(window, children[index], scratch_) && (scratch_.states & kAccessibleFocused)) {
      NotifyWinEvent(EVENT_OBJECT_FOCUS, handle, OBJID_CLIENT, static_cast<LONG>(index) + 1);
      return;
    }
  }
}

void AccessibilityBridge::Changed(HWND handle, WindowId window, AccessibleId node, AccessibleChange change) {
  if (model_ == nullptr) return;
  const std::optional<LONG> child = ChildNumber(window, node);
  if (!child || !Describe(window, node, scratch_)) return;
  DWORD event = 0;
  switch (change) {
    case AccessibleChange::Name:
      // As a static control raises it when its text changes: readers may
      // read it again, and do not speak it by themselves.
      event = EVENT_OBJECT_NAMECHANGE;
      break;
    case AccessibleChange::Bounds:
      event = EVENT_OBJECT_LOCATIONCHANGE;
      break;
    case AccessibleChange::Focus:
      // MSAA tells only where the focus went.
      if (scratch_.states & kAccessibleFocused) event = EVENT_OBJECT_FOCUS;
      break;
    case AccessibleChange::Active:
      // The system announces the foreground window and its client area
      // itself; a reader then hears where in it the focus is.
      if (scratch_.states & kAccessibleActive) AnnounceFocus(handle, window);
      break;
    case AccessibleChange::Enabled:
      event = EVENT_OBJECT_STATECHANGE;
      break;
    case AccessibleChange::Shown:
      event = scratch_.states & kAccessibleShowing ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE;
      break;
  }
  if (event != 0) NotifyWinEvent(event, handle, OBJID_CLIENT, *child);
}

}  // namespace backend
