// Where a top-level window stands with the window manager (ICCCM): withdrawn
// (hidden by the program), mapping (shown, not on the screen yet or taken
// off it), normal (on the screen) or iconic (minimised), and whether it is
// maximised. Each transition, for what the program asks and for what the
// server reports, returns the requests the backend then makes, in order;
// nothing here talks to X, so the rules are tested without a server.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace backend {

enum class WmRequest : std::uint8_t {
  HintNormal,         // WM_HINTS with NormalState: read by a manager when the window leaves withdrawn
  HintIconic,         // WM_HINTS with IconicState
  StateMaximized,     // the _NET_WM_STATE property, read when the window leaves withdrawn
  StateNotMaximized,  //
  AllowedActions,     // what a manager may offer, from the maximised flag
  Map,                // from withdrawn; or, for a window iconic or on its way there, a request to restore it
  Iconify,            // XIconifyWindow: asks the manager to minimise
  Unmap,              // no manager: a minimised window leaves the screen
  Withdraw,           // hidden: the manager forgets the window
  AskMaximized,       // _NET_WM_STATE message to the manager
  AskNotMaximized,    //
  KeepNormalBounds,   // the present bounds are where the window goes back to
  TakeScreen,         // no manager: the window maximises itself
  GiveBackBounds,     // no manager: and goes back to its normal bounds
  Activate,           // the program's Activate
  Focus,              // input focus and raise, now that the window is viewable
  ReportExposed,      // the whole window needs presenting
  ReportMinimized,
  ReportRestored,
};

// A few requests in order; a transition makes at most seven.
class WmRequests {
 public:
  void Add(WmRequest request) { items_[count_++] = request; }
  const WmRequest* begin() const { return items_.data(); }
  const WmRequest* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }

 private:
  std::array<WmRequest, 12> items_{};
  std::size_t count_ = 0;
};

class WindowManagerState {
 public:
  enum class Phase { Withdrawn, Mapping, Normal, Iconic };

  Phase Current() const { return phase_; }
  bool Viewable() const { return phase_ == Phase::Normal; }
  bool Maximized() const { return maximized_; }

  // The program's requests; `managed`: a window manager runs.
  WmRequests Show(bool managed, bool maximize);
  WmRequests Minimize(bool managed);
  WmRequests Hide();
  // The focus without a manager, given once the window is viewable.
  WmRequests Focus();

  // What the server reports: MapNotify, UnmapNotify and the WM_STATE
  // property (nullopt when it is gone).
  WmRequests Mapped();
  WmRequests Unmapped();
  WmRequests WmStateChanged(std::optional<long> state);

 private:
  // A manager reads the initial state and _NET_WM_STATE only when a window
  // leaves the withdrawn state, so both are written before every such map.
  void MapFromWithdrawn(WmRequests& requests, WmRequest hint, bool maximize);
  void BecomeIconic(WmRequests& requests);
  void Restored(WmRequests& requests);

  Phase phase_ = Phase::Withdrawn;
  bool maximized_ = false;
  // Minimising was asked and the window has not been shown since.
  bool iconifyRequested_ = false;
  // The focus was asked for before the window was viewable.
  bool focusWhenMapped_ = false;
};

}  // namespace backend
