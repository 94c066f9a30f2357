// Presenting: the composed pixels are kept in a DIB section of the window
// and drawn from there, now for what changed and again whenever the system
// asks in WM_PAINT.
#include <algorithm>
#include <cstring>

#include "backend/win32/Win32Backend.h"
#include "os/win32/PixelBitmap.h"

namespace backend {

void Win32Backend::FreePixels(WindowRecord& record) {
  if (record.pixels != nullptr) DeleteObject(record.pixels);
  record.pixels = nullptr;
  record.bits = nullptr;
  record.width = record.height = 0;
}

void Win32Backend::KeepPixels(WindowRecord& record, const PixelView& pixels, const Rect& area) {
  if (record.width != pixels.width || record.height != pixels.height) {
    FreePixels(record);
    record.pixels = os::CreatePixelBitmap(nullptr, pixels.width, pixels.height, record.bits);
    if (record.pixels == nullptr) return;
    record.width = pixels.width;
    record.height = pixels.height;
  }
  const int left = std::clamp(area.x, 0, record.width),
            right = std::clamp(area.x + area.width, 0, record.width);
  const int top = std::clamp(area.y, 0, record.height),
            bottom = std::clamp(area.y + area.height, 0, record.height);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    std::memcpy(record.bits + static_cast<std::size_t>(y) * record.width + left,
                pixels.pixels + static_cast<std::size_t>(y) * pixels.stride + left,
                static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
  }
}

void Win32Backend::Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) {
  WindowRecord* record = Find(window);
  if (record == nullptr || pixels.pixels == nullptr) return;
  for (const Rect& area : dirty) {
    KeepPixels(*record, pixels, area);
    const RECT invalid{area.x, area.y, area.x + area.width, area.y + area.height};
    InvalidateRect(record->handle, &invalid, FALSE);
  }
  // Painted at once, not when the loop next looks: the library presents
  // what it means the screen to show now.
  UpdateWindow(record->handle);
}

void Win32Backend::Paint(WindowRecord& record) {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(record.handle, &paint);
  if (target != nullptr && record.pixels != nullptr) {
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(source, record.pixels);
    const RECT& area = paint.rcPaint;
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left,
           area.top, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
  }
  EndPaint(record.handle, &paint);
}

}  // namespace backend
