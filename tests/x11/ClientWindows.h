// What the tests of whole programs need to see beyond the inspector: every
// top-level window of a title (a program's window and its dialog share the
// application title), where the keyboard focus is, and the request a
// taskbar sends to bring a window back. Its own connection keeps X headers
// out of the tests.
#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace x11test {

class ClientWindows {
 public:
  using Handle = unsigned long;

  explicit ClientWindows(const std::string& displayName);
  ~ClientWindows();
  ClientWindows(const ClientWindows&) = delete;
  ClientWindows& operator=(const ClientWindows&) = delete;

  bool Connected() const { return display_ != nullptr; }
  // The viewable client windows whose _NET_WM_NAME is `title`, framed or not.
  std::vector<Handle> Viewable(const std::string& title);
  Handle Focus();
  // What a taskbar does when the user picks an entry: ask the manager to
  // activate the window, restoring it when it is minimised.
  void RequestActivation(Handle window);

 private:
  _XDisplay* display_;
};

}  // namespace x11test
