// The screen reader's stand-in, accessibility_client.exe, run under Wine
// beside the clock: its lines are read as they come, so that a test can act
// while the client listens for events.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace winetest {

// One line of the client: its first field, then the fields "key=value" by
// key and the others by their place ("1", "2"...).
struct ClientLine {
  std::string kind;
  std::map<std::string, std::string> fields;
  std::string operator[](const std::string& key) const {
    const auto found = fields.find(key);
    return found == fields.end() ? "" : found->second;
  }
};

class AccessibilityClient {
 public:
  // Starts the client (ACCESSIBILITY_CLIENT_LAUNCHER) with the arguments on the display.
  AccessibilityClient(const std::string& displayName, const std::string& arguments);
  // Waits for the client's end: every command of it ends by itself.
  ~AccessibilityClient();
  AccessibilityClient(const AccessibilityClient&) = delete;
  AccessibilityClient& operator=(const AccessibilityClient&) = delete;

  // Waits for a line of the kind.
  bool WaitFor(const std::string& kind, std::chrono::milliseconds timeout);
  // Waits for the client's end: its exit status, and then all its lines.
  std::optional<int> Finish();
  std::vector<ClientLine> Lines() const;
  std::vector<ClientLine> Lines(const std::string& kind) const;
  // The only line of the kind, or an empty one.
  ClientLine Line(const std::string& kind) const;
  // The node line for the child number.
  ClientLine Node(int number) const;
  // Everything it printed, for a failure's message.
  std::string Output() const;

 private:
  void Read(const std::string& command);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ClientLine> lines_;
  std::string output_;
  std::optional<int> status_;
  bool ended_ = false;
  std::thread reader_;
};

}  // namespace winetest
