// The seam implemented on X11: one connection, top-level windows described
// to the window manager through ICCCM and EWMH properties, XShape for the
// see-through mask and XPutImage for presenting the library's pixels.
// Events are translated into a queue and handed to the sink only from Pump
// and Poll.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

#include "backend/Backend.h"
#include "backend/EventQueue.h"
#include "backend/WindowTable.h"
#include "backend/atspi/Bridge.h"
#include "backend/x11/Atoms.h"
#include "backend/x11/ConnectionHealth.h"
#include "backend/x11/Presenter.h"
#include "backend/x11/WakeSources.h"
#include "backend/x11/WindowManagerState.h"
#include "backend/x11/XHeaders.h"
#include "os/MonotonicClock.h"

namespace backend {

class X11Backend final : public Backend, private atspi::BridgeHost {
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

  void Pump(std::optional<TimePoint> deadline) override;
  void Poll() override;
  WakeSourceId AddWakeSource(int descriptor, std::function<void()> onReadable) override {
    return sources_.Add(descriptor, std::move(onReadable));
  }
  void RemoveWakeSource(WakeSourceId source) override { sources_.Remove(source); }
  void SetAccessibleModel(AccessibleModel* model) override { accessibleModel_ = model; }
  void AccessibleChanged(WindowId window, AccessibleId node, AccessibleChange change) override {
    if (bridge_) bridge_->Changed(window, node, change);
  }

  // Protocol errors seen on the connection; they are recorded, never fatal.
  unsigned long ErrorCount() const { return health_->errorCount; }

 private:
  // What every window of ours listens to. Not exposures: the server paints
  // them itself from the window's frame (see Present.cpp).
  static constexpr long kWindowEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                        KeyPressMask | KeyReleaseMask | FocusChangeMask |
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
  AccessibleModel* Model() override { return accessibleModel_; }
  std::vector<WindowId> ShownWindows() override;
  void Request(const Event& event) override { Queue(event); }
  void StartAccessibility();
  // Xlib asks again for the last reply it read until a later response
  // arrives (only then can xcb tell the request complete), so a round trip
  // made while nothing else happens leaves every flush reading the
  // connection twice, a system call a tick, until the next event. An event
  // the backend sends itself is that later response.
  void FollowRoundTrip();

  bool Usable() const { return !health_->lost; }
  WindowRecord* Find(WindowId window);
  WindowId IdOf(Window handle) const;
  void Queue(const Event& event) { events_.Push(event, Now()); }
  void Queue(Event::Type type, WindowId window) { events_.Push(type, window, Now()); }

  // Loop
  bool DeliverAvailable();
  bool WaitForInput(std::optional<TimePoint> deadline);
  bool InputReady(int timeoutMs);
  // Something can be delivered now, found without a failed read.
  bool AnythingWaiting();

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

  // Drags handed to the window manager
  // Follows the left button; a release that reaches us after a hand-over
  // ends the manager's move.
  void NotePress(const XButtonEvent& event, WindowId id);
  // Whether the manager moves the window instead of the program's move to
  // `wanted`: the move of a drag, as the program asks for it.
  bool MoveGoesToManager(WindowRecord& record, WindowId id, const Rect& wanted);
  void EndManagerMove();
  bool ManagerMovesWindows();
  // Where the pointer is on the screen while the left button is held.
  std::optional<std::pair<int, int>> LeftButtonHeldAt();

  Display* display_;
  int screen_;
  Window root_;
  Window leader_ = None;
  Atoms atoms_;
  // The program's own descriptors that the loop also waits on.
  WakeSources sources_;
  WindowId grabbed_ = 0;  // the window holding our pointer grab
  // The left button's press on one of our windows, while it is held.
  struct Press {
    WindowId window = 0;
    int grabbedX = 0, grabbedY = 0;  // the pressed point in the window
    int originX = 0, originY = 0;    // where the window was
    bool decided = false;            // whether the manager takes the drag is known
  };
  Press press_;
  WindowId managerMoving_ = 0;  // the window whose drag the manager has taken over
  // The window whose drag went to the manager last, until the left button's
  // next press or release or the manager's first move of it: a release we
  // see meanwhile is one the manager missed. (Under sway the clock sees every
  // release, but only after sway moved the window.)
  WindowId handedOver_ = 0;
  // The windows' pixels and shapes; their visual is a 32-bit one with alpha
  // where a compositor runs and the screen has one, else the default.
  std::unique_ptr<Presenter> presenter_;
  bool detectableRepeat_ = false;             // the server repeats a held key's press without releases
  Time lastUserTime_ = CurrentTime;
  bool lostReported_ = false;
  std::unique_ptr<ConnectionHealth> health_;
  WindowTable<WindowRecord> windows_;
  WindowId nextId_ = 1;
  EventQueue events_;
  AccessibleModel* accessibleModel_ = nullptr;
  bool mappedOnce_ = false;  // a window of ours reached the screen: the bridge may start
  bool accessibilityStarted_ = false;
  // Declared last: its connections leave the wake sources before they go.
  std::unique_ptr<atspi::Bridge> bridge_;
};

}  // namespace backend
