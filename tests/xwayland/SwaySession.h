// A private sway session for end-to-end tests: the wlroots compositor on its
// headless backend with XWayland, as most Wayland desktops run an X program,
// and wayvnc on the loopback address for the pointer and keys. sway refuses
// to run as root, so a test run as root runs it as the unprivileged user
// "nobody", in a temporary folder of its own.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace xwaylandtest {

// A window's place on the screen.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// A screenshot, 0x00RRGGBB pixels row after row.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

class SwaySession {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  SwaySession() = default;
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // Returns an empty string once sway, its X server and the VNC server run
  // and this process may connect to the X server; otherwise why not, for
  // the test to skip with.
  std::string Start();
  const std::string& DisplayName() const { return displayName_; }
  int VncPort() const { return vncPort_; }

  // Where sway shows the X window of that title, if it does.
  std::optional<Area> WindowArea(const std::string& title);
  // The screen as sway composes it; empty when it cannot be taken.
  Picture Screenshot();

 private:
  std::string StartSway();
  std::string OpenDisplayToUs();
  std::string StartVnc();
  // Runs a program as the session's user with the session's environment,
  // in the background or to the end; the end returns its standard output.
  pid_t Spawn(const std::vector<std::string>& command, bool quiet);
  std::optional<std::string> Output(const std::vector<std::string>& command);
  void BecomeUser() const;

  std::string folder_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  pid_t swayPid_ = -1;
  pid_t vncPid_ = -1;
  std::string displayName_;
  int vncPort_ = 0;
};

}  // namespace xwaylandtest
