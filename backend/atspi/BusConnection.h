// One connection to a message bus, made through libdbus and driven by the
// backend's loop: its socket is a wake source, and whatever arrives is
// dispatched from there. Nothing ever blocks on a reply: `Hello` and every
// call are sent at once and their replies handled when they come.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/atspi/BridgeHost.h"
#include "backend/atspi/DBusLibrary.h"

namespace atspi {

class BusConnection {
 public:
  // Handles a method call or a signal that arrived; a call must be answered.
  using Handler = std::function<void(DBusMessage* message)>;
  using ReplyHandler = std::function<void(DBusMessage* reply)>;  // a reply or an error

  BusConnection(const DBusLibrary& d, BridgeHost& host);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  // Connects to the bus at `address` and says Hello; `onReady` runs once the
  // bus gave the connection its name. False when the address does not work.
  bool Open(const std::string& address, Handler handler, std::function<void()> onReady);
  bool Connected() const;
  // The unique name the bus gave us; empty until then.
  const std::string& Name() const { return name_; }

  // Sends a message (and releases it); a reply goes to `onReply`, if given.
  void Send(DBusMessage* message, ReplyHandler onReply = nullptr);
  // Asks the bus for the signals matching `rule`.
  void AddMatch(const std::string& rule);
  // Moves what is queued to the socket and hands what came in to the handlers.
  void Process();

  const DBusLibrary& Library() const { return d_; }

 private:
  static dbus_bool_t AddWatch(DBusWatch* watch, void* self);
  static void RemoveWatch(DBusWatch* watch, void* self);
  static void ToggleWatch(DBusWatch* watch, void* self);
  static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* self);
  void Watch(DBusWatch* watch, bool wanted);

  const DBusLibrary& d_;
  BridgeHost& host_;
  DBusConnection* connection_ = nullptr;
  Handler handler_;
  std::string name_;
  std::map<dbus_uint32_t, ReplyHandler> replies_;
  std::map<DBusWatch*, backend::WakeSourceId> watches_;
  bool processing_ = false;
};

}  // namespace atspi
