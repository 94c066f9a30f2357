#include "ui/core/Window.h"

#include <algorithm>
#include <cassert>

#include "ui/core/BackendRect.h"
#include "ui/core/WindowSystem.h"

namespace core {

namespace {
// A top-level window's buffer holds four bytes a pixel; beyond this size a
// window from a damaged description would take gigabytes.
constexpr int kMaxTopLevelSize = 8192;

TRect Limited(const TRect& bounds) {
  return TRect::FromSize(bounds.Left, bounds.Top, std::clamp(bounds.Width(), 0, kMaxTopLevelSize),
                         std::clamp(bounds.Height(), 0, kMaxTopLevelSize));
}
}  // namespace

Window::Window(WindowSystem& system, WindowProcedure& procedure, Window* parent, const WindowParams& params)
    : system_(system),
      procedure_(procedure),
      parent_(parent),
      bounds_(parent ? params.bounds : Limited(params.bounds)) {
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    backend::WindowRequest request{
        .bounds = ToBackendRect(bounds_),
        .title = params.title,
        .kind = params.kind,
        .owner = params.owner ? params.owner->BackendId() : 0,
        .frameless = params.frameless,
        .icon = params.icon,
    };
    backendId_ = system_.Backend().CreateWindow(request);
    surface_ =
        std::make_unique<core::Surface>(system_.Backend(), backendId_, bounds_.Width(), bounds_.Height());
  }
  system_.Register(*this);
}

Window::~Window() {
  assert(children_.empty());
  if (parent_) std::erase(parent_->children_, this);
  system_.Unregister(*this);
  if (backendId_) system_.Backend().DestroyWindow(backendId_);
}

Window& Window::TopLevel() { return parent_ ? parent_->TopLevel() : *this; }

TRect Window::RectInTopLevel() const {
  if (!parent_) return {0, 0, bounds_.Width(), bounds_.Height()};
  TRect parentRect = parent_->RectInTopLevel();
  return bounds_.Offset(parentRect.Left, parentRect.Top);
}

void Window::SetBounds(const TRect& requested) {
  TRect bounds = parent_ ? requested : Limited(requested);
  if (bounds == bounds_) return;
  if (parent_) {
    if (visible_) parent_->Invalidate(bounds_, true);
    bounds_ = bounds;
    if (visible_) Invalidate(true);
    return;
  }
  system_.WindowMoves(*this, bounds_, bounds);
  bounds_ = bounds;
  surface_->Resize(bounds_.Width(), bounds_.Height());
  system_.Backend().SetBounds(backendId_, ToBackendRect(bounds_));
}

void Window::Show(backend::ShowState state) {
  bool wasVisible = visible_;
  visible_ = true;
  if (parent_) {
    if (!wasVisible) Invalidate(true);
    return;
  }
  // Compose before the window reaches the screen, so it never shows a blank frame.
  if (!wasVisible) Invalidate(true);
  system_.UpdateWindow(*this);
  system_.Backend().Show(backendId_, state);
}

void Window::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (parent_) {
    parent_->Invalidate(bounds_, true);
  } else {
    system_.Backend().Hide(backendId_);
  }
}

void Window::RecordBounds(const TRect& reported) {
  bounds_ = Limited(reported);
  surface_->Resize(bounds_.Width(), bounds_.Height());
}

bool Window::TakesInput() const { return enabled_ && (!parent_ || parent_->TakesInput()); }

void Window::Invalidate(const TRect& rect, bool erase) {
  TRect area = rect.Intersect({0, 0, bounds_.Width(), bounds_.Height()});
  if (area.IsEmpty()) return;
  if (!parent_) {
    surface_->Invalidate(area, erase);
    return;
  }
  // A child paints over what its parent draws, so the parent need not erase.
  const TRect own = RectInTopLevel();
  TopLevel().Surface().Invalidate(area.Offset(own.Left, own.Top), false);
}

Window& Window::ChildAt(TPoint point) {
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    Window& candidate = **child;
    if (candidate.visible_ && candidate.bounds_.Contains(point)) {
      return candidate.ChildAt({point.X - candidate.bounds_.Left, point.Y - candidate.bounds_.Top});
    }
  }
  return *this;
}

void Window::PaintTree(Canvas& canvas, bool erase) {
  procedure_.PaintArea(canvas, erase);
  for (Window* child : children_) {
    if (!child->visible_) continue;
    Canvas childCanvas = canvas.Sub(child->bounds_);
    if (!childCanvas.ClipRect().IsEmpty()) child->PaintTree(childCanvas, true);
  }
}

}  // namespace core
