// The bridge to screen readers (AT-SPI over D-Bus, backend/atspi) as a POSIX
// backend hosts it: its connections join the backend's loop, what a reader
// asks of the program joins the backend's event queue, and it answers from
// the library's model. Started once, by the backend, the first time its loop
// rests after a window of the program reached the screen, so that nothing of
// it is paid on the way there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/EventQueue.h"
#include "backend/atspi/Bridge.h"
#include "backend/posix/PollLoop.h"

namespace backend {

class AccessibilityHost final : private atspi::BridgeHost {
 public:
  // `shownWindows` names the program's windows on the screen, the
  // application's children.
  AccessibilityHost(PollLoop& loop, EventQueue& events, std::function<std::vector<WindowId>()> shownWindows)
      : loop_(loop), events_(events), shownWindows_(std::move(shownWindows)) {}

  // Backend::SetAccessibleModel and Backend::AccessibleChanged.
  void SetModel(AccessibleModel* model) { model_ = model; }
  void Changed(WindowId window, AccessibleId node, AccessibleChange change) {
    if (bridge_) bridge_->Changed(window, node, change);
  }

  // Starts the bridge, once; `busProperty` reads the address the window
  // system itself holds for the bus, when it comes to that (atspi::Bridge).
  void Start(const atspi::Bridge::RootProperty& busProperty);
  bool Started() const { return started_; }

  // While a screen reader is served, offers it the key first and calls
  // `answered` with whether a listener took it (atspi::Bridge::OfferKey);
  // false when no reader is served and the key is the program's at once.
  bool OfferKey(const atspi::KeyStroke& stroke, std::function<void(bool consumed)> answered) {
    return bridge_ && bridge_->Active() && bridge_->OfferKey(stroke, std::move(answered));
  }

 private:
  WakeSourceId AddWakeSource(int descriptor, short events, std::function<void()> onReady) override {
    return loop_.AddWakeSource(descriptor, std::move(onReady), events);
  }
  void RemoveWakeSource(WakeSourceId source) override { loop_.RemoveWakeSource(source); }
  AccessibleModel* Model() override { return model_; }
  std::vector<WindowId> ShownWindows() override { return shownWindows_(); }
  void Request(const Event& event) override;

  PollLoop& loop_;
  EventQueue& events_;
  std::function<std::vector<WindowId>()> shownWindows_;
  AccessibleModel* model_ = nullptr;
  bool started_ = false;
  // Last: its connections leave the loop's wake sources before it goes.
  std::unique_ptr<atspi::Bridge> bridge_;
};

}  // namespace backend
