// What the system tells the program's windows, queued as events for the
// sink. Nothing here calls the library: it hears of it from Pump.
#include <windowsx.h>

#include "backend/win32/KeyTranslation.h"
#include "backend/win32/Win32Backend.h"

namespace backend {
namespace {

Win32Backend* BackendOf(HWND handle) {
  return reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

MouseButton ButtonOfMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

}  // namespace

LRESULT CALLBACK Win32Backend::ApplicationProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Win32Backend* backend = BackendOf(handle))
    return backend->OnApplicationMessage(handle, message, wParam, lParam);
  return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Win32Backend* backend = BackendOf(handle))
    return backend->OnWindowMessage(handle, message, wParam, lParam);
  return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT Win32Backend::OnApplicationMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == taskbarCreated_ && taskbarCreated_ != 0) {
    Queue(Event::Type::SettingsChanged, 0);
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      // The taskbar's Close closes the clock as its own window would be closed.
      if (mainWindow_ != 0) Queue(Event::Type::CloseRequest, mainWindow_);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          MinimizeApplication();
          return 0;
        case SC_RESTORE:
          RestoreApplication();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      // The application window is never the one to be active: its main window is.
      if (LOWORD(wParam) != WA_INACTIVE && !minimized_) {
        if (WindowRecord* main = Find(mainWindow_); main != nullptr && IsWindowVisible(main->handle))
          SetFocus(main->handle);
      }
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != 0) Queue(Event::Type::EndSession, 0);
      return 0;
    case WM_SETTINGCHANGE:
      // Sent to every top-level window; the application window alone passes it on.
      Queue(Event::Type::SettingsChanged, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT Win32Backend::OnWindowMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowId id = IdOf(handle);
  if (id == 0) return DefWindowProcW(handle, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      Paint(windows_[id]);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the library paints every pixel
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      QueuePointer(id, handle, message, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      QueueKey(id, message, wParam);
      // Alt+F4 and the system menu's keys stay the system's.
      if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) break;
      return 0;
    case WM_CLOSE:
      Queue(Event::Type::CloseRequest, id);
      return 0;
    case WM_SYSCOMMAND:
      // Minimising the clock minimises the application, as its taskbar entry does.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && application_ != nullptr) {
        MinimizeApplication();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      Queue(LOWORD(wParam) == WA_INACTIVE ? Event::Type::Deactivated : Event::Type::Activated, id);
      break;
    case WM_GETOBJECT:
      // Some program, a screen reader most likely, asks what the window holds.
      if (const auto answer = accessibility_.Answer(handle, id, wParam, lParam)) return *answer;
      break;
    case WM_CANCELMODE:
      Queue(Event::Type::CancelMode, id);
      break;
    case WM_CAPTURECHANGED:
      // Capture taken by the system (another program, a menu), not given back by us.
      if (!releasingCapture_ && grabbed_ == id) {
        grabbed_ = 0;
        Queue(Event::Type::CaptureLost, id);
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!settingBounds_ && !(position->flags & SWP_NOMOVE && position->flags & SWP_NOSIZE) &&
          !IsIconic(handle)) {
        Event moved;
        moved.type = Event::Type::Moved;
        moved.window = id;
        moved.rect = ClientBounds(handle);
        Queue(moved);
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

void Win32Backend::QueuePointer(WindowId id, HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(handle, &point);
  Event event;
  event.window = id;
  event.x = point.x;
  event.y = point.y;
  event.modifiers = ModifiersOfMouse(wParam, Held(VK_MENU));
  switch (message) {
    case WM_MOUSEMOVE:
      event.type = Event::Type::PointerMove;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      event.type = Event::Type::PointerPress;
      break;
    default:
      event.type = Event::Type::PointerRelease;
      break;
  }
  event.button = ButtonOfMessage(message);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) leftPressed_ = message == WM_LBUTTONDOWN;
  Queue(event);
}

void Win32Backend::QueueKey(WindowId id, UINT message, WPARAM wParam) {
  // A held key repeats its WM_KEYDOWN (lParam's bit 30 set), never its
  // WM_KEYUP: each repeat is one more press, and the key goes up once.
  Event event;
  event.type = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
  event.window = id;
  event.key = KeyOfVirtualKey(wParam);
  // GetKeyState gives the keys as they were when this message was sent.
  event.modifiers = ModifiersOf({.shift = Held(VK_SHIFT),
                                 .ctrl = Held(VK_CONTROL),
                                 .alt = Held(VK_MENU),
                                 .left = Held(VK_LBUTTON),
                                 .right = Held(VK_RBUTTON),
                                 .middle = Held(VK_MBUTTON)});
  Queue(event);
}

}  // namespace backend
