// A plain window of another program, below every other window, that
// records the presses it receives. Its own connection keeps X headers out of
// the tests.
#pragma once

#include <cstdint>
#include <string>

#include "tests/x11/Inspector.h"

struct _XDisplay;

namespace x11test {

class WindowBeneath {
 public:
  enum class Placement {
    Exact,      // where asked, unmanaged and below every window
    ByManager,  // a normal window: the manager places it (a tiling one over the screen)
  };
  WindowBeneath(const std::string& displayName, Point position, Point size, std::uint32_t colour,
                Placement placement = Placement::Exact);
  ~WindowBeneath();
  WindowBeneath(const WindowBeneath&) = delete;
  WindowBeneath& operator=(const WindowBeneath&) = delete;

  bool Created() const { return display_ != nullptr; }
  // The presses received since the last call.
  int Presses();
  // Takes the keyboard focus from whichever window has it.
  void TakeFocus();

 private:
  _XDisplay* display_;
  unsigned long window_ = 0;
};

}  // namespace x11test
