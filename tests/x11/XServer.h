// A private X server for end-to-end tests: Xvfb on a display number it picks
// itself, so test processes running side by side never collide, optionally
// with openbox managing its windows.
#pragma once

#include <sys/types.h>

#include <string>

namespace x11test {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Whether the screen offers windows a 32-bit visual with alpha, as
  // Xvfb does with its Composite extension, or only the screen's depth.
  enum class Visuals { WithAlpha, WithoutAlpha };

  // Returns an empty string once the server (and the window manager, when
  // asked for) runs; otherwise why not, for the test to skip with.
  // `depth` is the screen's colour depth.
  std::string Start(bool withWindowManager, int depth = 24, Visuals visuals = Visuals::WithAlpha);
  // Starts a compositing manager (picom, drawing with XRender) on the
  // running server; returns an empty string once it composites the screen.
  std::string StartCompositor();
  const std::string& DisplayName() const { return displayName_; }
  // Ends the server abruptly, as a crash would.
  void Kill();
  // Stops the server where it is, as a hung one; Resume lets it go on.
  void Pause();
  void Resume();
  // Stops the window manager where it is, as a busy one, its requests
  // waiting; ResumeWindowManager lets it go on.
  void PauseWindowManager();
  void ResumeWindowManager();

 private:
  std::string StartServer(const std::string& path, int depth, Visuals visuals);
  std::string StartWindowManager(const std::string& path);

  pid_t serverPid_ = -1;
  pid_t windowManagerPid_ = -1;
  pid_t compositorPid_ = -1;
  std::string displayName_;
};

}  // namespace x11test
