#include "backend/win32/WindowClasses.h"

#include "backend/win32/Win32Backend.h"

namespace backend {

void RegisterWindowClasses(HINSTANCE instance) {
  // The program's icon, from its resources; the system's default without one.
  HICON icon = LoadIconW(instance, L"MAINICON");
  if (icon == nullptr) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  WNDCLASSEXW application{};
  application.cbSize = sizeof application;
  application.lpfnWndProc = Win32Backend::ApplicationProcedure;
  application.hInstance = instance;
  application.hIcon = icon;
  application.lpszClassName = kApplicationClass;
  RegisterClassExW(&application);

  // No CS_DBLCLKS: the library tells double clicks itself, from plain presses.
  // No background brush: every pixel is the library's, and erasing first
  // would flash.
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  window.lpfnWndProc = Win32Backend::WindowProcedure;
  window.hInstance = instance;
  window.hIcon = icon;
  window.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window.lpszClassName = kWindowClass;
  RegisterClassExW(&window);
}

}  // namespace backend
