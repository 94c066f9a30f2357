// Copying the library's composed pixels and its see-through mask to
// windows. Each window's pixels go into its frame, a pixmap that is also the
// window's background; the changed area is then cleared to it, so the
// server repaints every exposure itself, even where the shape just grew,
// and never has to wake the program for one.
//
// Windows with an alpha channel (under a compositor) get every pixel of a
// change written, with alpha 0 where they are see-through: a shape that
// loses pixels loses them only after they were cleared, and a window is
// shown rectangular until all of it was painted, since the server paints a
// window only inside its shape and a compositor that ignores the shape
// would otherwise show whatever those pixels held before.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "backend/Backend.h"
#include "backend/x11/PatchCache.h"
#include "backend/x11/ShapeRows.h"
#include "backend/x11/XHeaders.h"

namespace backend {

// The visual the windows are made with.
struct WindowFormat {
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = None;  // the alpha visual's own, else None
  bool alpha = false;        // 32-bit with alpha (see PremultipliedPixels.h)
  bool direct = false;       // takes 0x00RRGGBB (or premultiplied) words as they are
};

// One window's picture as the server holds it.
struct WindowPicture {
  Pixmap frame = None;  // None until the first present
  int width = 0, height = 0;
  ShapeRows shape;
  std::uint32_t key = 0, ink = 0;  // of the shape, for the alpha of letters
  // The server's shape of the window: whether it is set at all, and, with
  // alpha, whether it waits for the window's pixels to be painted.
  bool shaped = false;
  bool shapeWaits = false;
  bool hiddenWaits = false;  // the pixels the shape lost, to subtract once cleared
};

class Presenter {
 public:
  Presenter(Display* display, Window root, const WindowFormat& format, bool hasShape);
  // The connection must still be open.
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  const WindowFormat& Format() const { return format_; }
  bool Shapes() const { return hasShape_; }

  // Copies the dirty rectangles of the buffer to the window's frame, and to
  // the window itself when it is viewable.
  void Present(Window handle, WindowPicture& picture, bool viewable, const PixelView& pixels,
               std::span<const Rect> dirty);
  void SetShape(Window handle, WindowPicture& picture, bool viewable, const Shape& shape);
  // Before a map: with alpha, the window is mapped rectangular, so that the
  // server paints all of it from the frame.
  void BeforeMap(Window handle, WindowPicture& picture);
  // The window is on screen. Returns whether its pixels are wanted: nothing
  // has been presented yet.
  bool Mapped(Window handle, WindowPicture& picture);
  void Forget(WindowPicture& picture);

 private:
  // The pixels of `area` at x, y of `target`, which are in the windows' format.
  void Put(Drawable target, const PixelView& pixels, const Rect& area, int x, int y);
  // The pixels of `area` as the window takes them: the library's own, or
  // with the window's alpha, at 0,0 of a scratch buffer (`area` moves there).
  PixelView InWindowFormat(const WindowPicture& picture, const PixelView& pixels, Rect& area);
  void PresentPatch(WindowPicture& picture, const PixelView& pixels, const Rect& area);
  // Makes the frame as large as `pixels`; true when it is new.
  bool FitFrame(Window handle, WindowPicture& picture, const PixelView& pixels);
  void Combine(Window handle, const std::vector<XRectangle>& rectangles, int operation);
  // With alpha: the shape's parts that wait for the pixels, once they are painted.
  void FinishShape(Window handle, WindowPicture& picture);

  Display* display_;
  WindowFormat format_;
  bool hasShape_;
  GC gc_ = nullptr;
  PatchCache patches_;
  std::vector<std::uint32_t> premultiplied_;  // scratch of InWindowFormat, kept so a tick allocates nothing
};

}  // namespace backend
