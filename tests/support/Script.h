// What the user does to a program on the headless backend, step by step. A
// step runs when the program has nothing left to do, before virtual time moves
// on, so the program reacts to each step before the next; a wait lets it run
// on its own for a while. Once the script is done and some virtual time has
// passed since, the session ends: a program that does not finish by itself
// still does, and no test can hang.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "backend/headless/HeadlessBackend.h"

namespace testing_support {

class Script {
 public:
  using Step = std::function<void(backend::HeadlessBackend&)>;

  explicit Script(backend::HeadlessBackend& backend) : backend_(backend) {
    backend_.SetIdleHook([this](std::optional<backend::TimePoint> deadline) { return Idle(deadline); });
  }
  ~Script() { backend_.SetIdleHook(nullptr); }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  void Then(Step step) {
    steps_.push_back(std::move(step));
    doneAt_.reset();
  }
  // Lets the program run on its own for this long before the next step.
  void WaitFor(std::chrono::milliseconds duration) {
    Then([this, duration](backend::HeadlessBackend& backend) { holdUntil_ = backend.Now() + duration; });
  }
  // How long after the last step the session ends (10 s unless set).
  void EndSessionAfter(std::chrono::milliseconds idle) { sessionLimit_ = idle; }
  bool SessionEnded() const { return sessionEnded_; }

 private:
  std::optional<backend::TimePoint> Idle(std::optional<backend::TimePoint> deadline) {
    // A wait that has run its course holds nothing back: a later limit in
    // the past would stop virtual time.
    if (holdUntil_ && backend_.Now() >= *holdUntil_) holdUntil_.reset();
    if (!steps_.empty() && !holdUntil_) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      step(backend_);
      return backend_.Now();
    }
    // The script is done after its last step and the wait that may follow it.
    if (steps_.empty() && !holdUntil_ && !doneAt_) doneAt_ = backend_.Now();
    // Without a deadline nothing would ever wake the program again.
    if (doneAt_ && !sessionEnded_ && (!deadline || *deadline - *doneAt_ >= sessionLimit_)) {
      sessionEnded_ = true;
      backend_.Send({.type = backend::Event::Type::EndSession});
      return backend_.Now();
    }
    return holdUntil_;
  }

  backend::HeadlessBackend& backend_;
  std::deque<Step> steps_;
  std::optional<backend::TimePoint> holdUntil_;
  std::optional<backend::TimePoint> doneAt_;
  std::chrono::milliseconds sessionLimit_{10000};
  bool sessionEnded_ = false;
};

}  // namespace testing_support
