#include "backend/x11/WindowManagerState.h"

namespace backend {
namespace {

// The values of WM_STATE (ICCCM 4.1.3.1).
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

}  // namespace

void WindowManagerState::MapFromWithdrawn(WmRequests& requests, WmRequest hint, bool maximize) {
  requests.Add(hint);
  requests.Add(maximize ? WmRequest::StateMaximized : WmRequest::StateNotMaximized);
  maximized_ = maximize;
  requests.Add(WmRequest::AllowedActions);
  phase_ = Phase::Mapping;
  requests.Add(WmRequest::Map);
}

WmRequests WindowManagerState::Show(bool managed, bool maximize) {
  WmRequests requests;
  const bool changing = maximized_ != maximize;
  if (changing && maximize) requests.Add(WmRequest::KeepNormalBounds);
  if (!managed && changing) requests.Add(maximize ? WmRequest::TakeScreen : WmRequest::GiveBackBounds);
  if (phase_ == Phase::Withdrawn) {
    MapFromWithdrawn(requests, WmRequest::HintNormal, maximize);
  } else {
    // A manager maximises only a window it may resize: it hears that before
    // the request, and of the one size again once it has put the window back.
    maximized_ = maximize;
    if (changing && maximize) requests.Add(WmRequest::AllowedActions);
    if (changing && managed) requests.Add(maximize ? WmRequest::AskMaximized : WmRequest::AskNotMaximized);
    if (changing && !maximize) requests.Add(WmRequest::AllowedActions);
    // Mapping an iconic window is how ICCCM asks for it back.
    if (phase_ != Phase::Normal || iconifyRequested_) requests.Add(WmRequest::Map);
  }
  iconifyRequested_ = false;
  requests.Add(WmRequest::Activate);
  return requests;
}

WmRequests WindowManagerState::Minimize(bool managed) {
  WmRequests requests;
  iconifyRequested_ = true;
  if (managed && phase_ == Phase::Withdrawn) {
    MapFromWithdrawn(requests, WmRequest::HintIconic, false);
  } else if (managed) {
    requests.Add(WmRequest::Iconify);
  } else {
    // Nobody keeps an icon without a manager: the window leaves the screen
    // and is reported minimised until it is shown again.
    requests.Add(WmRequest::Unmap);
    BecomeIconic(requests);
  }
  return requests;
}

WmRequests WindowManagerState::Hide() {
  WmRequests requests;
  // Withdrawing (not just unmapping) tells the manager the window is gone
  // rather than iconified.
  requests.Add(WmRequest::Withdraw);
  phase_ = Phase::Withdrawn;
  iconifyRequested_ = false;
  focusWhenMapped_ = false;
  return requests;
}

WmRequests WindowManagerState::Focus() {
  WmRequests requests;
  // Focusing a window that is not viewable yet fails with BadMatch.
  if (Viewable())
    requests.Add(WmRequest::Focus);
  else
    focusWhenMapped_ = true;
  return requests;
}

WmRequests WindowManagerState::Mapped() {
  WmRequests requests;
  // A map asked for before the window was hidden again.
  if (phase_ == Phase::Withdrawn) return requests;
  const bool wasIconic = phase_ == Phase::Iconic;
  phase_ = Phase::Normal;
  requests.Add(WmRequest::ReportExposed);
  if (focusWhenMapped_) {
    focusWhenMapped_ = false;
    requests.Add(WmRequest::Focus);
  }
  if (wasIconic) Restored(requests);
  return requests;
}

WmRequests WindowManagerState::Unmapped() {
  // Off the screen without being minimised (a manager's desktop switch, a
  // withdraw on its way): showing it again maps it.
  if (phase_ == Phase::Normal) phase_ = Phase::Mapping;
  return {};
}

WmRequests WindowManagerState::WmStateChanged(std::optional<long> state) {
  WmRequests requests;
  if (phase_ == Phase::Withdrawn) return requests;
  if (!state) {
    // Withdrawn by the manager: no longer iconic, but not a restore either.
    if (phase_ == Phase::Iconic) phase_ = Phase::Mapping;
  } else if (*state == kIconicState) {
    BecomeIconic(requests);
  } else if (*state == kNormalState && phase_ == Phase::Iconic) {
    // Restored; on the screen once its MapNotify comes.
    phase_ = Phase::Mapping;
    Restored(requests);
  }
  return requests;
}

void WindowManagerState::BecomeIconic(WmRequests& requests) {
  if (phase_ == Phase::Iconic) return;
  phase_ = Phase::Iconic;
  requests.Add(WmRequest::ReportMinimized);
}

void WindowManagerState::Restored(WmRequests& requests) {
  iconifyRequested_ = false;
  requests.Add(WmRequest::ReportRestored);
}

}  // namespace backend
