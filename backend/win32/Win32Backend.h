// The seam implemented on Windows. A hidden application window carries the
// taskbar entry and the title and owns the program's windows, as Windows
// programs of the clock's kind have it; the clock window is a frameless
// layered popup whose key colour the system hides and lets clicks through.
// Window procedures only queue events; they reach the sink from Pump and
// Poll.
#pragma once

#include <cstdint>
#include <string>

#include "backend/Backend.h"
#include "backend/EventQueue.h"
#include "backend/WindowTable.h"
#include "backend/win32/AccessibilityBridge.h"
#include "backend/win32/WinHeaders.h"
#include "os/MonotonicClock.h"

namespace backend {

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(HINSTANCE instance);
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  void SetSink(EventSink* sink) override { events_.SetSink(sink); }
  // The clock of the library's timers, so that a deadline and the wait for it agree.
  TimePoint Now() const override { return TimePoint(os::MonotonicNow()); }
  int ScreenDpi() const override;
  ShowState StartupShowState() const override;

  WindowId CreateWindow(const WindowRequest& request) override;
  void DestroyWindow(WindowId window) override;
  void Show(WindowId window, ShowState state) override;
  void Hide(WindowId window) override;
  void SetBounds(WindowId window, const Rect& bounds) override;
  void Activate(WindowId window) override;
  void Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) override;
  Shaping WindowShaping() const override {
    return setLayeredAttributes_ != nullptr ? Shaping::ColorKey : Shaping::Rectangular;
  }
  void SetShape(WindowId window, const Shape& shape) override;
  void GrabPointer(WindowId window) override;
  void UngrabPointer() override;
  bool HasMessageBox() const override { return true; }
  void ShowMessageBox(const std::string& text, const std::string& caption, WindowId owner) override;
  void SetAccessibleModel(AccessibleModel* model) override { accessibility_.SetModel(model); }
  void AccessibleChanged(WindowId window, AccessibleId node, AccessibleChange change) override;

  void Pump(std::optional<TimePoint> deadline) override;
  void Poll() override;

  // The window procedures of both classes, which find the backend through
  // the window's user data.
  static LRESULT CALLBACK ApplicationProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct WindowRecord {
    HWND handle = nullptr;
    bool dialog = false;
    // The composed pixels as last presented, drawn again whenever the
    // system asks for them.
    HBITMAP pixels = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
  };

  WindowRecord* Find(WindowId window);
  WindowId IdOf(HWND handle) const;
  void Queue(const Event& event) { events_.Push(event, Now()); }
  void Queue(Event::Type type, WindowId window) { events_.Push(type, window, Now()); }
  void CreateApplicationWindow(const WindowRequest& request);
  // The window's client area in screen coordinates.
  static Rect ClientBounds(HWND handle);
  Rect DialogBounds(const WindowRequest& request) const;

  // Message handling
  LRESULT OnApplicationMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnWindowMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  void QueuePointer(WindowId id, HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  void QueueKey(WindowId id, UINT message, WPARAM wParam);
  // Ends a captured press whose release went to another window before the
  // capture was taken.
  void FinishPressReleasedMeanwhile(WindowId window);
  void MinimizeApplication();
  void RestoreApplication();

  // Presenting
  void KeepPixels(WindowRecord& record, const PixelView& pixels, const Rect& area);
  void Paint(WindowRecord& record);
  static void FreePixels(WindowRecord& record);

  // Loop
  // Dispatches every message waiting; true when that queued an event.
  bool DispatchWaiting();

  using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

  HINSTANCE instance_;
  HWND application_ = nullptr;
  WindowId mainWindow_ = 0;  // the first main window: the one the taskbar's Close closes
  UINT taskbarCreated_ = 0;
  SetLayeredWindowAttributesFunction setLayeredAttributes_ = nullptr;
  WindowId grabbed_ = 0;
  bool leftPressed_ = false;       // the left button's press was queued and its release not yet
  bool releasingCapture_ = false;  // our own release, not the system's
  bool settingBounds_ = false;     // our own move, which the library knows of
  bool minimized_ = false;
  WindowTable<WindowRecord> windows_;
  WindowId nextId_ = 1;
  EventQueue events_;
  AccessibilityBridge accessibility_{events_};
};

}  // namespace backend
