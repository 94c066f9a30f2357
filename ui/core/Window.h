// A window of the core: a top-level window, backed by a window of the
// backend and owning the pixel buffer it is composed in, or a child window
// drawn inside its top-level window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "base/PixelBuffer.h"
#include "ui/core/Message.h"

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
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowSystem& System() const { return system_; }
  WindowProcedure& Procedure() const { return procedure_; }
  Window* Parent() const { return parent_; }
  Window& TopLevel();
  bool IsTopLevel() const { return parent_ == nullptr; }
  const std::vector<Window*>& Children() const { return children_; }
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
  void SetTitle(const std::string& title);

  // Marks an area (own coordinates) for repainting; erase asks for the
  // background to be filled first.
  void Invalidate(const TRect& rect, bool erase);
  void Invalidate(bool erase) { Invalidate({0, 0, bounds_.Width(), bounds_.Height()}, erase); }

  // Top-level only: the see-through colour, applied through the backend's shape.
  void SetColorKey(std::optional<TColor> key);

  // The topmost visible child window at a point of the client area, or this.
  Window& ChildAt(TPoint point);

 private:
  friend class WindowSystem;

  WindowSystem& system_;
  WindowProcedure& procedure_;
  Window* parent_;
  std::vector<Window*> children_;
  TRect bounds_;
  bool visible_ = false;
  bool enabled_ = true;
  backend::WindowId backendId_ = 0;

  // Top-level only: composition state.
  base::PixelBuffer buffer_;
  TRect invalid_;
  bool eraseInvalid_ = false;
  std::optional<TColor> colorKey_;
  std::vector<std::uint8_t> mask_;
  bool shapeSent_ = false;
  // The screen has been given the whole buffer since its size last changed.
  bool presentedWhole_ = false;
};

}  // namespace core
