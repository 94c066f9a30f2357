// The backend's life: the window classes, the system functions looked up
// once, the application window, and what the system tells about the screen
// and the program's start.
#include "backend/win32/Win32Backend.h"

#include "backend/win32/OpenWin32Backend.h"
#include "backend/win32/WindowClasses.h"
#include "os/win32/WideText.h"

namespace backend {
namespace {

constexpr int kDefaultDpi = 96;

}  // namespace

std::unique_ptr<Backend> OpenWin32Backend() {
  return std::make_unique<Win32Backend>(GetModuleHandleW(nullptr));
}

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance) {
  RegisterWindowClasses(instance_);
  // Explorer sends this to every top-level window when it starts again,
  // with the settings a new session of it may have brought.
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // Looked up by name, once: without it the clock is a plain rectangle
  // rather than a program that cannot start.
  if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
    setLayeredAttributes_ = reinterpret_cast<SetLayeredWindowAttributesFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
  }
}

Win32Backend::~Win32Backend() {
  for (auto& [id, record] : windows_) {
    SetWindowLongPtrW(record.handle, GWLP_USERDATA, 0);
    ::DestroyWindow(record.handle);
    FreePixels(record);
  }
  if (application_ != nullptr) {
    SetWindowLongPtrW(application_, GWLP_USERDATA, 0);
    ::DestroyWindow(application_);
  }
}

int Win32Backend::ScreenDpi() const {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return kDefaultDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

ShowState Win32Backend::StartupShowState() const {
  // A shortcut set to "Minimized" or "Maximized" says so here.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) return ShowState::Normal;
  switch (startup.wShowWindow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      return ShowState::Minimized;
    case SW_SHOWMAXIMIZED:
      return ShowState::Maximized;
    default:
      return ShowState::Normal;
  }
}

Win32Backend::WindowRecord* Win32Backend::Find(WindowId window) { return FindRecord(windows_, window); }

WindowId Win32Backend::IdOf(HWND handle) const { return IdOfHandle(windows_, handle); }

void Win32Backend::GrabPointer(WindowId window) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) return;
  // Taking capture from another of our windows is our own doing too.
  releasingCapture_ = true;
  SetCapture(record->handle);
  releasingCapture_ = false;
  grabbed_ = window;
  FinishPressReleasedMeanwhile(window);
}

void Win32Backend::FinishPressReleasedMeanwhile(WindowId window) {
  // A press, its motions and its release that come at once (under load, or
  // as a test sends them) may all be queued before the press is read and the
  // pointer captured. Wine then gives the motions, merged into one, and the
  // release to the window under the pointer when they came: past the
  // clock's edge, another one. A press whose button is already up with no
  // release of ours waiting ends where the pointer is now, which is where
  // the button went up.
  MSG release;
  if (!leftPressed_ || (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ||
      PeekMessageW(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD))
    return;
  POINT pointer{};
  if (!GetCursorPos(&pointer)) return;
  Event event;
  event.window = window;
  event.x = pointer.x;
  event.y = pointer.y;
  event.type = Event::Type::PointerMove;
  event.modifiers = kLeftButton;
  Queue(event);
  event.type = Event::Type::PointerRelease;
  event.modifiers = 0;
  Queue(event);
  leftPressed_ = false;
}

void Win32Backend::UngrabPointer() {
  grabbed_ = 0;
  releasingCapture_ = true;
  ReleaseCapture();
  releasingCapture_ = false;
}

void Win32Backend::ShowMessageBox(const std::string& text, const std::string& caption, WindowId owner) {
  const WindowRecord* record = Find(owner);
  // Without an owner the box is modal for every window of the program.
  const UINT style = MB_OK | MB_ICONERROR | (record != nullptr ? 0u : MB_TASKMODAL);
  MessageBoxW(record != nullptr ? record->handle : nullptr, os::WideFromUtf8(text).c_str(),
              os::WideFromUtf8(caption).c_str(), style);
}

void Win32Backend::AccessibleChanged(WindowId window, AccessibleId node, AccessibleChange change) {
  if (const WindowRecord* record = Find(window)) accessibility_.Changed(record->handle, window, node, change);
}

}  // namespace backend
