// A window of the core: a top-level window, backed by a window of the
// backend and owning the pixel buffer it is composed in, or a child window
// drawn inside its top-level window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "ui/core/Message.h"
#include "ui/core/Surface.h"

namespace core {

class WindowSystem;

struct WindowParams {
  TRect bounds;  // top-level: screen; child: parent's client coordinates
  std::string title;
  backend::WindowKind kind = backend::WindowKind::Main;
  Window* owner = nullptr;  // top-level windows: the window that owns this one
  bool frameless = true;
  const backend::Icon* icon = nullptr;
};

class Window {
 public:
  // parent null: a top-level window.
  Window(WindowSystem& system, WindowProcedure& procedure, Window* parent, const WindowParams& params);
  // A window's children must be destroyed before it (TWinControl destroys
  // the windows of its child controls first): a child without its parent
  // would look top-level and have no surface.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowSystem& System() const { return system_; }
  WindowProcedure& Procedure() const { return procedure_; }
  Window* Parent() const { return parent_; }
  Window& TopLevel();
  bool IsTopLevel() const { return parent_ == nullptr; }
  backend::WindowId BackendId() const { return backendId_; }

  // Top-level: screen rectangle; child: rectangle in the parent's client area.
  const TRect& Bounds() const { return bounds_; }
  void SetBounds(const TRect& requested);
  // The rectangle in the top-level window's coordinates.
  TRect RectInTopLevel() const;
  // The backend reported where the top-level window really is and how big.
  void RecordBounds(const TRect& reported);

  bool Visible() const { return visible_; }
  void Show(backend::ShowState state);
  void Hide();
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled itself and in every ancestor.
  bool TakesInput() const;

  // Marks an area (own coordinates) for repainting; erase asks for the
  // background to be filled first.
  void Invalidate(const TRect& rect, bool erase);
  void Invalidate(bool erase) { Invalidate({0, 0, bounds_.Width(), bounds_.Height()}, erase); }

  // Top-level only: the picture the window is composed in, and its see-through colour.
  core::Surface& Surface() { return *surface_; }
  void SetColorKey(std::optional<TColor> key) { surface_->SetColorKey(key); }

  // The topmost visible child window at a point of the client area, or this.
  Window& ChildAt(TPoint point);
  // Paints the window and then its visible children over it.
  void PaintTree(Canvas& canvas, bool erase);

 private:
  WindowSystem& system_;
  WindowProcedure& procedure_;
  Window* parent_;
  std::vector<Window*> children_;
  TRect bounds_;
  bool visible_ = false;
  bool enabled_ = true;
  backend::WindowId backendId_ = 0;
  std::unique_ptr<core::Surface> surface_;  // top-level only
};

}  // namespace core
