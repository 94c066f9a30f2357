// Creating, showing and placing the program's windows.
#include <algorithm>

#include "backend/DialogPlacement.h"
#include "backend/win32/Win32Backend.h"
#include "backend/win32/WindowClasses.h"
#include "os/win32/WideText.h"

namespace backend {
namespace {

constexpr DWORD kFramelessStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// The application window is never seen, only its taskbar entry and menu.
constexpr DWORD kApplicationStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

Rect OuterOf(const Rect& client, DWORD style) {
  RECT outer{client.x, client.y, client.x + client.width, client.y + client.height};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace

void Win32Backend::CreateApplicationWindow(const WindowRequest& request) {
  // Placed in the middle of the screen with no size, as it would be seen
  // if anything showed it.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  application_ = CreateWindowExW(0, kApplicationClass, os::WideFromUtf8(request.title).c_str(),
                                 kApplicationStyle, x, y, 0, 0, nullptr, nullptr, instance_, nullptr);
  if (application_ == nullptr) return;
  SetWindowLongPtrW(application_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Its system menu offers what the application can do: minimise, restore, close.
  HMENU menu = GetSystemMenu(application_, FALSE);
  DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
}

Rect Win32Backend::ClientBounds(HWND handle) {
  RECT client{};
  GetClientRect(handle, &client);
  POINT origin{0, 0};
  ClientToScreen(handle, &origin);
  return {origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

Rect Win32Backend::DialogBounds(const WindowRequest& request) const {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  Rect area{0, 0, screenWidth, screenHeight};
  const auto owner = windows_.find(request.owner);
  if (owner != windows_.end() && IsWindowVisible(owner->second.handle))
    area = ClientBounds(owner->second.handle);
  return backend::DialogBounds(request.bounds, area, screenWidth, screenHeight);
}

WindowId Win32Backend::CreateWindow(const WindowRequest& request) {
  if (application_ == nullptr) CreateApplicationWindow(request);
  const bool dialog = request.kind == WindowKind::Dialog;
  const bool framed = dialog || !request.frameless;
  const DWORD style = framed ? kDialogStyle : kFramelessStyle;
  const Rect client = dialog ? DialogBounds(request) : request.bounds;
  const Rect outer = framed ? OuterOf(client, style) : client;
  const auto owner = windows_.find(request.owner);
  HWND ownerHandle = owner != windows_.end() ? owner->second.handle : application_;
  const WindowId id = nextId_++;
  WindowRecord& record = windows_[id];
  record.dialog = dialog;
  record.handle =
      CreateWindowExW(0, kWindowClass, os::WideFromUtf8(request.title).c_str(), style, outer.x, outer.y,
                      outer.width, outer.height, ownerHandle, nullptr, instance_, nullptr);
  if (record.handle == nullptr) {
    windows_.erase(id);
    return 0;
  }
  SetWindowLongPtrW(record.handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (!dialog && mainWindow_ == 0) mainWindow_ = id;
  return id;
}

void Win32Backend::DestroyWindow(WindowId window) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return;
  if (grabbed_ == window) grabbed_ = 0;
  // What the window says while it goes is of no interest any more.
  SetWindowLongPtrW(record->handle, GWLP_USERDATA, 0);
  ::DestroyWindow(record->handle);
  FreePixels(*record);
  windows_.erase(window);
  if (mainWindow_ == window) mainWindow_ = 0;
  events_.Forget(window);
  accessibility_.Forget(window);
}

void Win32Backend::Show(WindowId window, ShowState state) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return;
  if (window == mainWindow_ && application_ != nullptr && !IsWindowVisible(application_)) {
    // The taskbar entry comes with the main window.
    ShowWindow(application_, SW_SHOWNOACTIVATE);
  }
  if (state == ShowState::Minimized && window == mainWindow_) {
    ShowWindow(record->handle, SW_SHOWNOACTIVATE);
    MinimizeApplication();
    return;
  }
  ShowWindow(record->handle, SW_SHOWNORMAL);
  SetForegroundWindow(record->handle);
}

void Win32Backend::Hide(WindowId window) {
  if (WindowRecord* record = Find(window)) ShowWindow(record->handle, SW_HIDE);
  if (window == mainWindow_ && application_ != nullptr) ShowWindow(application_, SW_HIDE);
}

void Win32Backend::SetBounds(WindowId window, const Rect& bounds) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(record->handle, GWL_STYLE));
  const Rect outer = (style & WS_CAPTION) == WS_CAPTION ? OuterOf(bounds, style) : bounds;
  // The library moved the window itself: the move is not news to it.
  settingBounds_ = true;
  SetWindowPos(record->handle, nullptr, outer.x, outer.y, outer.width, outer.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  settingBounds_ = false;
}

void Win32Backend::Activate(WindowId window) {
  if (WindowRecord* record = Find(window)) SetForegroundWindow(record->handle);
}

// The system finds the key colour's pixels itself: the mask is not needed.
void Win32Backend::SetShape(WindowId window, const Shape& shape) {
  WindowRecord* record = Find(window);
  if (record == nullptr || setLayeredAttributes_ == nullptr) return;
  const std::optional<std::uint32_t> key = shape.key;
  LONG_PTR exStyle = GetWindowLongPtrW(record->handle, GWL_EXSTYLE);
  if (!key) {
    SetWindowLongPtrW(record->handle, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    return;
  }
  // Layered only from here on, before it is first shown: a window created
  // layered shows nothing until its attributes are set.
  SetWindowLongPtrW(record->handle, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  const COLORREF colour = RGB((*key >> 16) & 0xFF, (*key >> 8) & 0xFF, *key & 0xFF);
  setLayeredAttributes_(record->handle, colour, 255, LWA_COLORKEY);
}

void Win32Backend::MinimizeApplication() {
  if (minimized_ || application_ == nullptr) return;
  minimized_ = true;
  // The owned windows go with their owner, and come back with it (hidden
  // here explicitly: not every system hides them with the owner).
  ShowOwnedPopups(application_, FALSE);
  ShowWindow(application_, SW_MINIMIZE);
  if (mainWindow_ != 0) Queue(Event::Type::Minimized, mainWindow_);
}

void Win32Backend::RestoreApplication() {
  if (!minimized_ || application_ == nullptr) return;
  minimized_ = false;
  ShowWindow(application_, SW_RESTORE);
  ShowOwnedPopups(application_, TRUE);
  if (WindowRecord* main = Find(mainWindow_)) {
    SetForegroundWindow(main->handle);
    Queue(Event::Type::Restored, mainWindow_);
  }
}

}  // namespace backend
