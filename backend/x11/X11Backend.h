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
#include "backend/x11/PatchCache.h"
#include "backend/x11/ShapeRows.h"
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
  Shaping WindowShaping() const override { return hasShape_ ? Shaping::Mask : Shaping::Rectangular; }
  void SetShape(WindowId window, const Shape& shape) override;
  void GrabPointer(WindowId window) override;
  void UngrabPointer() override;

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
    ShapeRows shape;
    // The window's background: the last presented pixels, which the server
    // paints wherever the window is exposed. None until the first present.
    Pixmap frame = None;
    int frameWidth = 0, frameHeight = 0;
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

  // Presenting
  // The pixels of `area` at x, y of `target`, which are in the windows' format.
  void Put(Drawable target, const PixelView& pixels, const Rect& area, int x, int y);
  // The pixels of `area` as the window takes them: the library's own, or
  // with the window's alpha, at 0,0 of a scratch buffer (`area` moves there).
  PixelView InWindowFormat(const WindowRecord& record, const PixelView& pixels, Rect& area);
  void PresentPatch(WindowRecord& record, const PixelView& pixels, const Rect& area);
  // Makes the record's frame as large as `pixels`; true when it is new.
  bool FitFrame(WindowRecord& record, const PixelView& pixels);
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
  GC gc_ = nullptr;
  PatchCache patches_;
  Atoms atoms_;
  bool hasShape_ = false;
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
  bool directPixels_ = false;  // the windows' visual takes 0x00RRGGBB pixels as they are
  // The windows' visual and depth: a 32-bit one with alpha (see
  // PremultipliedPixels.h) where the screen has it, else the default.
  Visual* visual_ = nullptr;
  int depth_ = 0;
  Colormap colormap_ = None;                  // the alpha visual's own, else None
  std::vector<std::uint32_t> premultiplied_;  // scratch of InWindowFormat, kept so a tick allocates nothing
  bool detectableRepeat_ = false;             // the server repeats a held key's press without releases
  Time lastUserTime_ = CurrentTime;
  std::unique_ptr<ConnectionHealth> health_;
  WindowTable<WindowRecord> windows_;
  WindowId nextId_ = 1;
  EventQueue events_;
  PollLoop loop_{*this, events_};
  // The serial of the last event read, and of the last reply that
  // EndXlibReplyWait followed with an event of the program's own.
  unsigned long lastEventSerial_ = 0;
  unsigned long followedReply_ = 0;
  bool mappedOnce_ = false;  // a window of ours reached the screen: the bridge may start
  // Declared last: its connections leave the loop before it goes.
  AccessibilityHost accessibility_{loop_, events_, [this] { return ShownWindows(); }};
};

}  // namespace backend
