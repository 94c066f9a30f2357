#include "tests/wine/AccessibilityClient.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace winetest {
namespace {

ClientLine Parse(const std::string& text) {
  ClientLine line;
  std::stringstream fields(text);
  std::getline(fields, line.kind, '\t');
  int place = 0;
  for (std::string field; std::getline(fields, field, '\t');) {
    const auto equals = field.find('=');
    if (equals == std::string::npos)
      line.fields[std::to_string(++place)] = field;
    else
      line.fields[field.substr(0, equals)] = field.substr(equals + 1);
  }
  return line;
}

}  // namespace

AccessibilityClient::AccessibilityClient(const std::string& displayName, const std::string& arguments) {
  const char* launcher = std::getenv("ACCESSIBILITY_CLIENT_LAUNCHER");
  if (launcher == nullptr) {
    ended_ = true;
    return;
  }
  const std::string command = "DISPLAY='" + displayName + "' '" + launcher + "' " + arguments;
  reader_ = std::thread([this, command] { Read(command); });
}

AccessibilityClient::~AccessibilityClient() { Finish(); }

void AccessibilityClient::Read(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::optional<int> status;
  if (pipe != nullptr) {
    std::string text;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (c != '\n') {
        if (c != '\r') text += static_cast<char>(c);
        continue;
      }
      const std::lock_guard lock(mutex_);
      lines_.push_back(Parse(text));
      output_ += text + "\n";
      text.clear();
      changed_.notify_all();
    }
    const int result = pclose(pipe);
    if (result != -1 && WIFEXITED(result)) status = WEXITSTATUS(result);
  }
  const std::lock_guard lock(mutex_);
  status_ = status;
  ended_ = true;
  changed_.notify_all();
}

bool AccessibilityClient::WaitFor(const std::string& kind, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  bool found = false;
  changed_.wait_for(lock, timeout, [&] {
    for (const ClientLine& line : lines_) found = found || line.kind == kind;
    return found || ended_;
  });
  return found;
}

std::optional<int> AccessibilityClient::Finish() {
  if (reader_.joinable()) reader_.join();
  const std::lock_guard lock(mutex_);
  return status_;
}

std::vector<ClientLine> AccessibilityClient::Lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<ClientLine> AccessibilityClient::Lines(const std::string& kind) const {
  std::vector<ClientLine> found;
  for (const ClientLine& line : Lines())
    if (line.kind == kind) found.push_back(line);
  return found;
}

ClientLine AccessibilityClient::Line(const std::string& kind) const {
  const auto found = Lines(kind);
  return found.size() == 1 ? found.front() : ClientLine{};
}

ClientLine AccessibilityClient::Node(int number) const {
  for (const ClientLine& line : Lines("node"))
    if (line["1"] == std::to_string(number)) return line;
  return {};
}

std::string AccessibilityClient::Output() const {
  const std::lock_guard lock(mutex_);
  return output_;
}

}  // namespace winetest
