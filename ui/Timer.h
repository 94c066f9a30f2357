// The timer component: calls OnTimer every Interval milliseconds while it is
// enabled and has a handler.
#pragma once

#include "ui/Component.h"
#include "ui/core/Timers.h"

namespace core {
class WindowSystem;
}

class TTimer : public TComponent, private core::TimerTarget {
 public:
  explicit TTimer(TComponent* Owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  // Every assignment restarts the timer, even of the same handler.
  void SetOnTimer(TNotifyEvent handler);

  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;

 private:
  void UpdateTimer();
  void Stop();
  void OnTimer(int timerId) override;

  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
  core::WindowSystem* system_ = nullptr;  // where the running timer is
  int timerId_ = 0;
};
