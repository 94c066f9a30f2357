// The seam implemented on X11: one connection, top-level windows described
// to the window manager through ICCCM and EWMH properties, XShape for the
// see-through mask and XPutImage for presenting the library's pixels.
// Events are translated into a queue and handed to the sink only from Pump
// and Poll.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "backend/Backend.h"
#include "backend/EventQueue.h"
#include "backend/WindowTable.h"
#include "backend/posix/AccessibilityHost.h"
#include "backend/posix/PollLoop.h"
#include "backend/x11/Atoms.h"
#include "backend/x11/ConnectionHealth.h"
#include "backend/x11/DragHandOver.h"
#include "backend/x11/Presenter.h"
#include "backend/x11/WindowManagerState.h"
#include "backend/x11/XHeaders.h"
#include "os/MonotonicClock.h"

namespace backend {

class X11Backend final : public Backend, private PollLoop::Connection {
 public:
  explicit X11Backend(Display* display);
  ~X11Backend() override;
  X11Backend(const X11Backend&) = delete;
  X11Backend& operator=(const X11Backend&) = delete;

  void SetSink(EventSink* sink) override { events_.SetSink(sink); }
  TimePoint Now() const override { return TimePoint(os::MonotonicNow()); }
  int ScreenDpi() const override;

  WindowId CreateWindow(const WindowRequest& request) override;
  void DestroyWindow(WindowId window) override;
  void Show(WindowId window, ShowState state) override;
  void Hide(WindowId window) override;
  void SetBounds(WindowId window, const Rect& bounds) override;
  void Activate(WindowId window) override;
  void Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) override;
  Shaping WindowShaping() const override {
    return presenter_->Shapes() ? Shaping::Mask : Shaping::Rectangular;
  }
  void SetShape(WindowId window, const Shape& shape) override;
  void GrabPointer(WindowId window) override;
  void UngrabPointer() override;
  void BeginMove(WindowId window, int grabbedX, int grabbedY) override;

  void Pump(std::optional<TimePoint> deadline) override { loop_.Pump(deadline); }
  void Poll() override { loop_.Poll(); }
  WakeSourceId AddWakeSource(int descriptor, std::function<void()> onReadable) override {
    return loop_.AddWakeSource(descriptor, std::move(onReadable));
  }
  void RemoveWakeSource(WakeSourceId source) override { loop_.RemoveWakeSource(source); }
  void SetAccessibleModel(AccessibleModel* model) override { accessibility_.SetModel(model); }
  void AccessibleChanged(WindowId window, AccessibleId node, AccessibleChange change) override {
    accessibility_.Changed(window, node, change);
  }

  // Protocol errors seen on the connection; they are recorded, never fatal.
  unsigned long ErrorCount() const { return health_->errorCount; }

 private:
  // What every window of ours listens to. Not exposures: the server paints
  // them itself from the window's frame (see Present.cpp). The pointer
  // leaving a window tells a drag's hand-over that the manager took it.
  static constexpr long kWindowEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                        LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask |
                                        StructureNotifyMask | PropertyChangeMask;

  struct WindowRecord {
    Window handle = None;
    Rect bounds;  // root position and size as last known
    WindowManagerState wm;
    bool focused = false;
    // The bounds the window has when it is not maximised: where it goes back
    // to, and the one size a manager may give it meanwhile.
    Rect normalBounds;
    bool dialog = false;
    bool decorated = false;
    bool parentIsRoot = true;  // not reparented into a window manager frame
    // Our own moves whose notification has not come back yet, oldest first.
    std::deque<Rect> requested;
    WindowPicture picture;
  };

  // The bridge to assistive technologies (Accessibility.cpp).
  std::vector<WindowId> ShownWindows();
  void StartAccessibility();
  // While a screen reader is served, hands the key to it first and queues
  // `key` only if it was not taken; false when it must be queued at once.
  bool OfferToReader(const XKeyEvent& event, KeySym keysym, std::string_view typed, const Event& key);

  bool Usable() const override { return !health_->lost; }
  WindowRecord* Find(WindowId window);
  WindowId IdOf(Window handle) const;
  void Queue(const Event& event) { events_.Push(event, Now()); }
  void Queue(Event::Type type, WindowId window) { events_.Push(type, window, Now()); }

  // The connection as the loop reads it (Loop.cpp).
  int Descriptor() const override { return ConnectionNumber(display_); }
  bool EventsAtHand() override { return XQLength(display_) > 0; }
  bool ReadEvent() override;
  void Flush() override { XFlush(display_); }
  void AtRest() override;
  // Xlib asks again for the last reply it read until a later response
  // arrives (only then can xcb tell the request complete), so a round trip
  // after which nothing comes leaves every flush reading the connection
  // twice, a system call a tick. The loop at rest sends the program an event
  // of its own after each such reply: that is the later response.
  void EndXlibReplyWait();

  // Window state
  bool WindowManagerRunning();
  bool CompositorRuns() const;
  void SendToWindowManager(Window handle, Atom type, std::initializer_list<long> data);
  void SetWmHints(Window handle, int initialState);
  void SetMaximizedState(Window handle, bool maximized);
  void SetAllowedActions(const WindowRecord& record);
  void MaximizeUnmanaged(WindowRecord& record, bool maximize);
  // Makes the requests of a transition of the window's state, in order.
  void Carry(WindowRecord& record, WindowId id, const WmRequests& requests);
  Rect DialogBounds(const WindowRequest& request);

  // The library presents the whole window when it is exposed.
  void QueueExposure(const WindowRecord& record, WindowId id);

  // Event translation
  void Translate(XEvent& event);
  void TranslatePointer(const XEvent& event, WindowId id);
  void TranslateKey(XKeyEvent& event, WindowId id);
  bool IsAutoRepeatRelease(const XKeyEvent& event);
  void TranslateFocus(const XFocusChangeEvent& event, WindowRecord& record, WindowId id);
  void TranslateConfigure(const XConfigureEvent& event, WindowRecord& record, WindowId id);
  // The server ended the pointer grab of the window without our release.
  void GrabEnded(WindowId window);

  // Drags (ManagerMove.cpp)
  void Carry(const DragRequests& requests);
  // What the running window manager does with a drag.
  DragHandOver::Manager Manager();
  // Where the pointer is on the screen while the left button is held.
  std::optional<std::pair<int, int>> LeftButtonHeldAt();
  // Our own move of the window to `bounds`, whose notice is not reported.
  void ExpectNotice(WindowRecord& record, const Rect& bounds);

  Display* display_;
  int screen_;
  Window root_;
  Window leader_ = None;
  Atoms atoms_;
  WindowId grabbed_ = 0;  // the window holding our pointer grab
  DragHandOver drag_;     // the left button's drag of one of our windows
  // The windows' pixels and shapes; their visual is a 32-bit one with alpha
  // where a compositor runs and the screen has one, else the default.
  std::unique_ptr<Presenter> presenter_;
  bool detectableRepeat_ = false;  // the server repeats a held key's press without releases
  Time lastUserTime_ = CurrentTime;
  std::unique_ptr<ConnectionHealth> health_;
  WindowTable<WindowRecord> windows_;
  WindowId nextId_ = 1;
  EventQueue events_;
  PollLoop loop_{*this, events_};
  // The request of the last event EndXlibReplyWait sent the program.
  unsigned long followed_ = 0;
  bool mappedOnce_ = false;  // a window of ours reached the screen: the bridge may start
  // Declared last: its connections leave the loop before it goes.
  AccessibilityHost accessibility_{loop_, events_, [this] { return ShownWindows(); }};
};

}  // namespace backend
