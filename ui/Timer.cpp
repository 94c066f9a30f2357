#include "ui/Timer.h"

#include <chrono>

#include "base/Exceptions.h"
#include "ui/Host.h"
#include "ui/PropertyReader.h"
#include "ui/core/WindowSystem.h"

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {}

TTimer::~TTimer() { Stop(); }

void TTimer::Stop() {
  if (timerId_) system_->TimerTable().Stop(timerId_);
  timerId_ = 0;
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  Stop();
  if (!enabled_ || interval_ == 0 || !onTimer_) return;
  // The timers are the application's window system's; without an application
  // there is no timer to be had.
  ui::Host* host = Host();
  if (host) {
    system_ = &host->System();
    timerId_ =
        system_->TimerTable().Start(*this, std::chrono::milliseconds(interval_), system_->Backend().Now());
  }
  if (!timerId_) throw EOutOfResources("Not enough timers available");
}

void TTimer::OnTimer(int) {
  // A failing tick is reported; the timer keeps running and the next tick tries again.
  try {
    onTimer_(this);
  } catch (...) {
    ReportFailure();
  }
}

bool TTimer::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  if (name == "Enabled") {
    SetEnabled(reader.Boolean());
  } else if (name == "Interval") {
    SetInterval(static_cast<unsigned>(reader.Integer(0, 0x7FFFFFFF)));
  } else if (name == "OnTimer") {
    SetOnTimer(reader.Handler<TNotifyEvent>());
  } else if (name == "Left" || name == "Top") {
    reader.Integer(-32768, 32767);  // a place for design tools only
  } else {
    return TComponent::ReadProperty(name, reader);
  }
  return true;
}
