// One connection to a message bus, made through libdbus and driven by the
// backend's loop, which it never holds up, whatever the other side does:
//  - the socket is connected on a thread of its own (a listener whose
//    backlog is full would block connect() for good), handed over when done;
//  - reading and writing happen when the loop finds the socket ready;
//  - a bus that has not authenticated us and said Hello within a few
//    seconds is given up;
//  - each wake dispatches a bounded number of messages, then goes back to
//    the loop; nothing more is taken in while our answers wait to go out,
//    and libdbus reads no more while what it holds is over a cap;
//  - an event signal is dropped while the outgoing queue is over its cap.
// Calls carry a deadline: their reply handler gets the reply, an error, or
// nothing once the deadline passed or the connection closed.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "backend/atspi/BridgeHost.h"
#include "backend/atspi/DBusLibrary.h"

namespace atspi {

class BusConnection {
 public:
  using Clock = std::chrono::steady_clock;
  // Handles a method call or a signal that arrived; a call must be answered.
  using Handler = std::function<void(DBusMessage* message)>;
  // The reply or error; null when none came in time or the connection closed.
  using ReplyHandler = std::function<void(DBusMessage* reply)>;
  // Why the connection ended, to tell the user; null when the bus went away.
  using ClosedHandler = std::function<void(const char* failure)>;

  static constexpr std::chrono::seconds kOpenTimeout{5};
  static constexpr std::chrono::seconds kCallTimeout{25};  // libdbus's own default
  static constexpr int kMessagesPerWake = 32;
  static constexpr long kMaxIncomingBytes = 4 << 20;  // also the largest message taken
  static constexpr long kMaxOutgoingBytes = 1 << 20;

  BusConnection(const DBusLibrary& d, BridgeHost& host);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  // Starts connecting to `address` (only a local socket, see BusAddress.h)
  // and says Hello. `onReady` runs once the bus named the connection;
  // `onClosed` once, when it failed or closed: it may destroy this object.
  // False, and nothing started, when the address is refused.
  bool Open(const std::string& address, Handler handler, std::function<void()> onReady,
            ClosedHandler onClosed);
  bool Ready() const { return connection_ && !name_.empty(); }
  // The unique name the bus gave us; empty until then.
  const std::string& Name() const { return name_; }

  // Queues a message (and releases it); false when it was dropped. A call's
  // answer goes to `onReply`, if given.
  bool Send(DBusMessage* message, ReplyHandler onReply = nullptr,
            std::chrono::milliseconds timeout = kCallTimeout);
  // Asks the bus for the signals matching `rule`.
  void AddMatch(const std::string& rule);
  // A method's return value, rather than an error or nothing.
  bool IsReturn(DBusMessage* reply) const {
    return reply && d_.message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
  }

  const DBusLibrary& Library() const { return d_; }

 private:
  struct Pending {
    ReplyHandler onReply;
    Clock::time_point deadline;
  };

  void Connected();  // the connecting thread handed its result over
  void Adopt(DBusConnection* connection);
  void Expire();
  // Dispatches what came in, within the budget; closes a connection that
  // went away. The last thing a wake does, since closing may destroy this.
  void Work();
  void Close(const char* failure);
  void Release();
  void Rearm();
  void StopConnecting();

  static dbus_bool_t AddWatch(DBusWatch* watch, void* self);
  static void RemoveWatch(DBusWatch* watch, void* self);
  static void ToggleWatch(DBusWatch* watch, void* self);
  static void DispatchStatusChanged(DBusConnection*, DBusDispatchStatus status, void* self);
  static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* self);
  void Watch(DBusWatch* watch, bool wanted);

  const DBusLibrary& d_;
  BridgeHost& host_;
  DBusConnection* connection_ = nullptr;
  Handler handler_;
  std::function<void()> onReady_;
  ClosedHandler onClosed_;
  std::string name_;
  Clock::time_point openDeadline_;
  std::map<dbus_uint32_t, Pending> pending_;
  std::map<DBusWatch*, backend::WakeSourceId> watches_;
  int connecting_ = -1;  // our end of the socket pair the connecting thread answers on
  backend::WakeSourceId connectingSource_ = 0;
  int timer_ = -1;  // a timerfd for deadlines, and for a wake when work is left
  backend::WakeSourceId timerSource_ = 0;
  bool workLeft_ = false;
};

}  // namespace atspi
