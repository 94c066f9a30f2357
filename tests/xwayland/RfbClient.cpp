/*
 * Plays a user's pointer and keys into a VNC server on the loopback address. The constructor
 * connects and runs the handshake at once; a failure leaves its reason in error_, so callers look
 * at Error() before sending input. Click and Drag are sequences of Pointer calls, while Tap builds
 * key messages itself. All traffic goes through Send and Receive, which loop until the whole size
 * has moved. The sleeps after events set the pace, so a gesture blocks its caller until it is
 * played out.
 */
#include "tests/xwayland/RfbClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace xwaylandtest {
namespace {

using namespace std::chrono_literals;

// The server turns each event into input for the compositor at once; a
// short pause lets the compositor and its clients see the steps one by one,
// as from a hand.
constexpr auto kBetweenEvents = 10ms;
constexpr auto kAroundButtons = 60ms;

constexpr std::uint8_t kSecurityNone = 1;
constexpr std::uint8_t kKeyEvent = 4;
constexpr std::uint8_t kPointerEvent = 5;
constexpr std::size_t kMaxServerName = 4096;

}  // namespace

RfbClient::RfbClient(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error_ = "cannot connect to the VNC server on port " + std::to_string(port);
    return;
  }
  Handshake();
}

RfbClient::~RfbClient() {
  if (fd_ >= 0) close(fd_);
}

// Follows the order RFB fixes: version, security type, its result, then the screen's description.
// A failing step sets error_ and returns, leaving the socket for the destructor to close.
void RfbClient::Handshake() {
  std::array<char, 12> version{};
  if (!Receive(version.data(), version.size()) || std::string(version.data(), 4) != "RFB ") {
    error_ = "not a VNC server";
    return;
  }
  std::uint8_t count = 0;
  std::array<std::uint8_t, 255> types{};
  // A count of zero is the server's refusal, so no list of types follows it.
  if (!Send("RFB 003.008\n", 12) || !Receive(&count, 1) || count == 0 || !Receive(types.data(), count)) {
    error_ = "the VNC server offers no security type";
    return;
  }
  bool open = false;
  for (std::size_t i = 0; i < count; ++i) open = open || types[i] == kSecurityNone;
  std::array<std::uint8_t, 4> result{};
  // The result is four bytes, all zero on success, hence the comparison with a zeroed array.
  if (!open || !Send(&kSecurityNone, 1) || !Receive(result.data(), result.size()) ||
      result != decltype(result){}) {
    error_ = "the VNC server wants a password";
    return;
  }
  const std::uint8_t shared = 1;
  std::array<std::uint8_t, 24> init{};
  if (!Send(&shared, 1) || !Receive(init.data(), init.size())) {
    error_ = "the VNC server did not describe its screen";
    return;
  }
  // The name's length is the last four of the 24 bytes, highest first: 0, 0, 1, 4 gives 260.
  const std::uint32_t nameLength =
      std::uint32_t{init[20]} << 24 | std::uint32_t{init[21]} << 16 | std::uint32_t{init[22]} << 8 | init[23];
  std::array<char, kMaxServerName> name{};
  if (nameLength > name.size() || !Receive(name.data(), nameLength))
    error_ = "the VNC server's name is too long";
}

bool RfbClient::Send(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (fd_ >= 0 && size > 0) {
    // MSG_NOSIGNAL makes a closed connection an error here; otherwise SIGPIPE could end the test
    // process.
    const ssize_t sent = send(fd_, bytes, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return size == 0;
}

bool RfbClient::Receive(void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (fd_ >= 0 && size > 0) {
    const ssize_t got = recv(fd_, bytes, size, 0);
    // Zero means the server closed the connection, so a partly filled buffer counts as failure.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return size == 0;
}

void RfbClient::Pointer(int x, int y, bool leftHeld) {
  const auto ux = static_cast<std::uint16_t>(x);
  const auto uy = static_cast<std::uint16_t>(y);
  // Coordinates go out high byte first: x = 900 becomes 3 and 132.
  const std::uint8_t event[6] = {kPointerEvent,
                                 static_cast<std::uint8_t>(leftHeld ? 1 : 0),
                                 static_cast<std::uint8_t>(ux >> 8),
                                 static_cast<std::uint8_t>(ux),
                                 static_cast<std::uint8_t>(uy >> 8),
                                 static_cast<std::uint8_t>(uy)};
  Send(event, sizeof event);
  std::this_thread::sleep_for(kBetweenEvents);
}

void RfbClient::Click(int x, int y) {
  Pointer(x, y, false);
  std::this_thread::sleep_for(kAroundButtons);
  Pointer(x, y, true);
  Pointer(x, y, false);
}

void RfbClient::Drag(int fromX, int fromY, int byX, int byY, int steps) {
  Pointer(fromX, fromY, false);
  std::this_thread::sleep_for(kAroundButtons);
  Pointer(fromX, fromY, true);
  std::this_thread::sleep_for(kAroundButtons);
  // Multiplying before dividing spreads the rounding and makes the last step land exactly: 100
  // pixels in 3 steps gives 33, 66 and 100.
  for (int step = 1; step <= steps; ++step)
    Pointer(fromX + byX * step / steps, fromY + byY * step / steps, true);
  std::this_thread::sleep_for(kAroundButtons);
  Pointer(fromX + byX, fromY + byY, false);
}

void RfbClient::Tap(std::uint32_t keysym) {
  // Two messages, press then release, differ only in the down flag.
  for (const std::uint8_t down : {std::uint8_t{1}, std::uint8_t{0}}) {
    const std::uint8_t event[8] = {kKeyEvent,
                                   down,
                                   0,
                                   0,
                                   static_cast<std::uint8_t>(keysym >> 24),
                                   static_cast<std::uint8_t>(keysym >> 16),
                                   static_cast<std::uint8_t>(keysym >> 8),
                                   static_cast<std::uint8_t>(keysym)};
    Send(event, sizeof event);
    std::this_thread::sleep_for(kAroundButtons);
  }
}

}  // namespace xwaylandtest
