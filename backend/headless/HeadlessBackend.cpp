/*
 * Plays the window system in memory: windows with their pixels and shapes, a stacking order, the
 * active window and a virtual clock. Window calls and simulated input queue events, and Pump or
 * Poll delivers them through Route. Route picks the target of pointer and key events only at
 * delivery, so they go by the stacking, grab and active window of that moment. Time moves only in
 * Pump, and only when nothing is queued. Present fills the pixels that ScreenPixel reads, using
 * the shape SetShape stored before it.
 */
#include "backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "backend/PremultipliedPixels.h"

namespace backend {

namespace {
// Virtual time starts well away from the clock's epoch, like a machine that has been up a while.
constexpr auto kStart = TimePoint{} + std::chrono::hours(1);

bool IsPointer(Event::Type type) {
  return type == Event::Type::PointerPress || type == Event::Type::PointerRelease ||
         type == Event::Type::PointerMove;
}
}  // namespace

HeadlessBackend::HeadlessBackend(int dpi, ShowState startup) : now_(kStart), dpi_(dpi), startup_(startup) {}

WindowId HeadlessBackend::CreateWindow(const WindowRequest& request) {
  WindowId id = nextId_++;
  WindowState& state = windows_[id];
  state.request = request;
  // The kept copy outlives this call, so it does not hold on to the caller's icon.
  state.request.icon = nullptr;
  state.bounds = request.bounds;
  state.pixels.assign(static_cast<std::size_t>(request.bounds.width) * request.bounds.height, 0);
  return id;
}

// Every place that names the window is cleared: WindowAt looks up each stacked id with at(), which
// throws for a missing one, and Route would send input to a dead active or grabbing window. Unlike
// Hide, it queues no Deactivated.
void HeadlessBackend::DestroyWindow(WindowId window) {
  windows_.erase(window);
  std::erase(stacking_, window);
  events_.Forget(window);
  if (active_ == window) active_ = 0;
  if (grab_ == window) grab_ = 0;
}

void HeadlessBackend::Show(WindowId window, ShowState state) {
  WindowState& w = windows_.at(window);
  // Read before the state is overwritten below, since it decides whether Restored is due.
  bool wasMinimized = w.mapped && w.state == ShowState::Minimized;
  w.mapped = true;
  w.state = state;
  // Removed before it is added, so that a window is stacked once; the back of the list is the top.
  std::erase(stacking_, window);
  stacking_.push_back(window);
  if (state == ShowState::Minimized) {
    Queue({.type = Event::Type::Minimized, .window = window});
    if (active_ == window) {
      active_ = 0;
      Queue({.type = Event::Type::Deactivated, .window = window});
    }
    return;
  }
  // Before the Expose, whose size is read from the bounds this call sets.
  if (state == ShowState::Maximized) SetBounds(window, {0, 0, kScreenWidth, kScreenHeight});
  if (wasMinimized) Queue({.type = Event::Type::Restored, .window = window});
  Queue({.type = Event::Type::Expose, .window = window, .rect = {0, 0, w.bounds.width, w.bounds.height}});
  Activate(window);
}

void HeadlessBackend::Hide(WindowId window) {
  windows_.at(window).mapped = false;
  std::erase(stacking_, window);
  if (active_ == window) {
    active_ = 0;
    Queue({.type = Event::Type::Deactivated, .window = window});
  }
}

void HeadlessBackend::SetBounds(WindowId window, const Rect& bounds) {
  WindowState& w = windows_.at(window);
  if (bounds.width != w.bounds.width || bounds.height != w.bounds.height) {
    // Present and ScreenPixel index the pixels by the window's current width, so the buffer has to
    // change size together with the bounds.
    w.pixels.resize(static_cast<std::size_t>(bounds.width) * bounds.height);
  }
  w.bounds = bounds;
  // Counts every call, also one that changes only the size or nothing at all.
  ++w.moves;
  Queue({.type = Event::Type::Moved, .window = window, .rect = bounds});
}

// Keeps at most one window active, and the old one hears of its loss before the new one hears of
// its gain. The stacking is left alone; Show is what raises.
void HeadlessBackend::Activate(WindowId window) {
  if (active_ == window) return;
  if (active_) Queue({.type = Event::Type::Deactivated, .window = active_});
  active_ = window;
  Queue({.type = Event::Type::Activated, .window = window});
}

// Copies only the dirty rectangles, each clipped to both the view and the window. One at x -5 with
// width 20 copies columns 0 to 14. The rectangles are remembered as given, before clipping.
void HeadlessBackend::Present(WindowId window, const PixelView& view, std::span<const Rect> dirty) {
  WindowState& w = windows_.at(window);
  ++w.presents;
  w.lastPresented.assign(dirty.begin(), dirty.end());
  for (const Rect& r : dirty) {
    const int left = std::max(r.x, 0);
    const int right = std::min({r.x + r.width, view.width, w.bounds.width});
    if (right <= left) continue;
    const int bottom = std::min({r.y + r.height, view.height, w.bounds.height});
    for (int y = std::max(r.y, 0); y < bottom; ++y) {
      // The two buffers have row lengths of their own: the view steps by its stride, the window by
      // its width.
      const std::uint32_t* from = view.pixels + static_cast<std::size_t>(y) * view.stride + left;
      std::uint32_t* to = w.pixels.data() + static_cast<std::size_t>(y) * w.bounds.width + left;
      if (!alpha_) {
        std::copy_n(from, right - left, to);
        continue;
      }
      // As the X11 backend does, from the shape as last set.
      const bool shaped = w.shape && w.shapeWidth == w.bounds.width && w.shape->size() == w.pixels.size();
      // A shape whose size differs from the window's is not used: the row then goes without a mask
      // until SetShape brings one that fits.
      const std::uint8_t* mask =
          shaped ? w.shape->data() + static_cast<std::size_t>(y) * w.bounds.width + left : nullptr;
      PremultiplyRow(from, mask, w.shapeKey, w.shapeInk, right - left, to);
    }
  }
}

void HeadlessBackend::SetShape(WindowId window, const Shape& shape) {
  WindowState& w = windows_.at(window);
  ++w.shapeUpdates;
  // Without a key or a mask the window becomes a full rectangle again.
  if (!shape.key || shape.mask == nullptr) {
    w.shape.reset();
    return;
  }
  w.shapeKey = *shape.key;
  w.shapeInk = shape.ink;
  const auto width = static_cast<std::size_t>(shape.width);
  const std::size_t size = width * static_cast<std::size_t>(shape.height);
  // With no earlier mask of the same size to update, the whole mask is copied and the changed part
  // is ignored.
  if (!w.shape || w.shape->size() != size || w.shapeWidth != shape.width) {
    w.shape.emplace(shape.mask, shape.mask + size);
    w.shapeWidth = shape.width;
    return;
  }
  // Like the X11 backend, only the part said to have changed is read, so a
  // wrong promise shows in the shape.
  const int left = std::max(shape.changed.x, 0);
  const int right = std::min(shape.changed.x + shape.changed.width, shape.width);
  const int bottom = std::min(shape.changed.y + shape.changed.height, shape.height);
  for (int y = std::max(shape.changed.y, 0); y < bottom && left < right; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left);
    std::copy_n(shape.mask + at, right - left, w.shape->begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// Delivers what is queued, or first lets time pass when nothing is. The clock then jumps to the
// earlier of the deadline and the idle handler's limit: 2 s for a deadline of 5 s and a limit of 2
// s. With neither, it stands still.
void HeadlessBackend::Pump(std::optional<TimePoint> deadline) {
  ++wakeups_;
  if (events_.Empty()) {
    std::optional<TimePoint> wake = deadline;
    if (idle_) {
      const std::optional<TimePoint> limit = idle_(deadline);
      if (limit && (!wake || *limit < *wake)) wake = limit;
    }
    // Asked again because the idle handler may have queued something, which must be delivered at
    // the present time. The max keeps a deadline already past from turning the clock back.
    if (events_.Empty() && wake) now_ = std::max(now_, *wake);
  }
  Poll();
}

void HeadlessBackend::Poll() {
  events_.Deliver([this](Event& event) { return Route(event); });
}

// Gives an event its window and time; false means that nobody is there to receive it.
bool HeadlessBackend::Route(Event& event) {
  if (IsPointer(event.type)) {
    // A grab takes pointer events wherever they are, even outside its window.
    event.window = grab_ ? grab_ : WindowAt(event.x, event.y);
    if (!event.window) {
      ++beneath_;
      return false;
    }
  }
  // Keys go to the window that has the keyboard, as the server decides.
  if (event.type == Event::Type::KeyDown || event.type == Event::Type::KeyUp) {
    event.window = active_;
    if (!event.window) return false;
  }
  // A time set by the sender is kept; otherwise the event gets the time of its delivery.
  if (event.time == TimePoint{}) event.time = now_;
  return true;
}

// The topmost window at a screen point, or 0. Minimized windows keep their place in the stacking
// and are skipped here, and a point where the mask is 0 falls through to the window beneath.
WindowId HeadlessBackend::WindowAt(int x, int y) const {
  for (auto id = stacking_.rbegin(); id != stacking_.rend(); ++id) {
    const WindowState& w = windows_.at(*id);
    if (!w.mapped || w.state == ShowState::Minimized) continue;
    int lx = x - w.bounds.x, ly = y - w.bounds.y;
    if (lx < 0 || ly < 0 || lx >= w.bounds.width || ly >= w.bounds.height) continue;
    if (w.shape && !(*w.shape)[static_cast<std::size_t>(ly) * w.bounds.width + lx]) continue;
    return *id;
  }
  return 0;
}

std::uint32_t HeadlessBackend::ScreenPixel(int x, int y, std::uint32_t background) const {
  WindowId id = WindowAt(x, y);
  if (!id) return background;
  const WindowState& w = windows_.at(id);
  // WindowAt has checked the point against these bounds, so the index is inside the buffer. The
  // pixel comes as stored, not blended with the background.
  return w.pixels[static_cast<std::size_t>(y - w.bounds.y) * w.bounds.width + (x - w.bounds.x)];
}

// The position is on the screen and no window is set; Route finds it.
void HeadlessBackend::Pointer(Event::Type type, int x, int y, MouseButton button, unsigned modifiers) {
  Queue({.type = type, .x = x, .y = y, .button = button, .modifiers = modifiers});
}

void HeadlessBackend::Press(int x, int y, MouseButton button, unsigned modifiers) {
  Pointer(Event::Type::PointerPress, x, y, button, modifiers);
}

void HeadlessBackend::Release(int x, int y, MouseButton button, unsigned modifiers) {
  Pointer(Event::Type::PointerRelease, x, y, button, modifiers);
}

void HeadlessBackend::MoveTo(int x, int y, unsigned modifiers) {
  Pointer(Event::Type::PointerMove, x, y, MouseButton::Left, modifiers);
}

void HeadlessBackend::KeyDown(Key key, unsigned modifiers) {
  Queue({.type = Event::Type::KeyDown, .modifiers = modifiers, .key = key});
}

void HeadlessBackend::KeyUp(Key key, unsigned modifiers) {
  Queue({.type = Event::Type::KeyUp, .modifiers = modifiers, .key = key});
}

void HeadlessBackend::Tap(Key key, unsigned modifiers) {
  KeyDown(key, modifiers);
  KeyUp(key, modifiers);
}

void HeadlessBackend::Send(Event event) { Queue(event); }

// Null for an unknown window. The pointer leads into the backend's own record, so it must not be
// used after DestroyWindow.
const HeadlessBackend::WindowState* HeadlessBackend::Window(WindowId id) const {
  auto found = windows_.find(id);
  return found == windows_.end() ? nullptr : &found->second;
}

// Hidden and minimized windows are listed too, as only DestroyWindow removes one.
std::vector<WindowId> HeadlessBackend::Windows() const {
  std::vector<WindowId> ids;
  for (const auto& [id, state] : windows_) ids.push_back(id);
  return ids;
}

}  // namespace backend
