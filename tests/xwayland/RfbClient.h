// The smallest VNC (RFB 3.8) client that can act as the user: it connects
// without authentication and sends pointer and key events, never asking for
// the screen.
#pragma once

#include <cstdint>
#include <string>

namespace xwaylandtest {

class RfbClient {
 public:
  explicit RfbClient(int port);
  ~RfbClient();
  RfbClient(const RfbClient&) = delete;
  RfbClient& operator=(const RfbClient&) = delete;

  // Empty when connected; otherwise why not.
  const std::string& Error() const { return error_; }

  // The pointer at x, y on the screen, with the left button held or not.
  void Pointer(int x, int y, bool leftHeld);
  void Click(int x, int y);
  // A press at `from`, `steps` even moves to `from + by`, and the release.
  void Drag(int fromX, int fromY, int byX, int byY, int steps);
  // A key pressed and released, by its X keysym.
  void Tap(std::uint32_t keysym);

 private:
  bool Send(const void* data, std::size_t size);
  bool Receive(void* data, std::size_t size);
  void Handshake();

  int fd_ = -1;
  std::string error_;
};

}  // namespace xwaylandtest
