// Environment variables set for as long as a test holds them. What was there
// before comes back afterwards, so that a test that changes TZ or the locale
// variables leaves no trace in the next one.
#pragma once

#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  ~ScopedEnvironment() {
    for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) Put(saved->first, saved->second);
    // The C library's time zone follows TZ again.
    tzset();
  }

  // Sets the variable, or removes it for nullopt.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    bool seen = false;
    for (const auto& saved : saved_) seen = seen || saved.first == name;
    if (!seen) {
      const char* before = std::getenv(name.c_str());
      saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    }
    Put(name, value);
  }

 private:
  static void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support
