/*
 * Runs one private libdbus connection from the host's loop. Open starts a detached thread that
 * connects and passes the pointer back over a socket pair; Connected takes it, and Adopt hooks it
 * to the loop and says Hello. After that, watches and a single timer lead to Work, which
 * dispatches messages through Filter: replies go to the handler kept under their serial,
 * everything else to the owner's handler. Whatever changes a deadline or leaves work over must
 * call Rearm, or the loop may not wake for it. Close ends it and tells the owner last.
 */
#include "backend/atspi/BusConnection.h"

#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>

#include "backend/atspi/BusAddress.h"
#include "backend/atspi/MessageIo.h"

namespace atspi {

namespace {

// What the connecting thread sends back: the connection, or null.
using Handover = DBusConnection*;

// Connects, then hands the connection over; when nobody waits for it any
// more (the socket pair is shut), the connection is closed here.
void ConnectOnThread(const DBusLibrary* d, std::string address, int answer) {
  // Connecting can block, which is why it happens here. The thread may outlast the BusConnection,
  // so it holds only the library and its own copy of the address. A null result is sent too, so
  // that the loop hears of the failure at once instead of at the deadline.
  Handover connection = d->connection_open_private(address.c_str(), nullptr);
  // The pointer travels as plain bytes, as both ends are in one process. MSG_NOSIGNAL turns a
  // write to a closed peer into an error instead of a SIGPIPE that would end the program.
  if (send(answer, &connection, sizeof connection, MSG_NOSIGNAL) != sizeof connection && connection) {
    d->connection_close(connection);
    d->connection_unref(connection);
  }
  close(answer);
}

// Splits a time into whole seconds and the rest: 12.345 s gives tv_sec 12 and tv_nsec 345000000.
// Rearm hands it to a CLOCK_MONOTONIC timer as an absolute time, so Clock has to count from the
// same zero.
timespec At(BusConnection::Clock::time_point when) {
  const auto since = when.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  return {.tv_sec = static_cast<time_t>(seconds.count()),
          .tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
}

}  // namespace

BusConnection::BusConnection(const DBusLibrary& d, BridgeHost& host) : d_(d), host_(host) {}

// Unlike Close, this calls neither the waiting reply handlers nor onClosed.
BusConnection::~BusConnection() { Release(); }

// True means that connecting has begun; what happens next is told through onReady or onClosed. On
// false neither is kept or called. An object that is connecting or connected refuses a second
// Open.
bool BusConnection::Open(const std::string& address, Handler handler, std::function<void()> onReady,
                         ClosedHandler onClosed) {
  const auto local = LocalSocketAddress(address);
  if (!local || connecting_ >= 0 || connection_) return false;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
  timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timer_ < 0) {
    close(pair[0]);
    close(pair[1]);
    return false;
  }
  // The thread takes no signal: they stay with the loop, which handles them.
  sigset_t all, before;
  sigfillset(&all);
  // A new thread inherits its creator's mask, so everything is blocked just around the start and
  // put back whether or not it succeeded.
  pthread_sigmask(SIG_SETMASK, &all, &before);
  bool started = true;
  try {
    // Once started, the thread owns pair[1] and closes it; if it did not start, both ends are
    // closed below.
    std::thread(ConnectOnThread, &d_, *local, pair[1]).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (!started) {
    close(pair[0]);
    close(pair[1]);
    Release();
    return false;
  }
  connecting_ = pair[0];
  handler_ = std::move(handler);
  onReady_ = std::move(onReady);
  onClosed_ = std::move(onClosed);
  // One deadline for connecting and for the reply to Hello together.
  openDeadline_ = Clock::now() + kOpenTimeout;
  connectingSource_ = host_.AddWakeSource(connecting_, POLLIN, [this] { Connected(); });
  timerSource_ = host_.AddWakeSource(timer_, POLLIN, [this] {
    std::uint64_t expirations = 0;
    // Reading resets the timer's descriptor; unread, it would stay readable and wake the loop
    // again and again.
    [[maybe_unused]] const auto got = read(timer_, &expirations, sizeof expirations);
    Expire();
    Work();
  });
  Rearm();
  return true;
}

void BusConnection::Connected() {
  Handover connection = nullptr;
  // Received before StopConnecting, which would otherwise take the connection for a late one and
  // close it.
  const bool handed = recv(connecting_, &connection, sizeof connection, MSG_DONTWAIT) == sizeof connection;
  StopConnecting();
  if (!handed || !connection) return Close("cannot connect to the bus");
  Adopt(connection);
  Work();
}

void BusConnection::StopConnecting() {
  if (connecting_ < 0) return;
  host_.RemoveWakeSource(connectingSource_);
  // Shut first: from then on the thread cannot hand over, and closes what it made.
  shutdown(connecting_, SHUT_RD);
  // A pointer sent before the shutdown is still in the socket and is closed here; one sent after
  // it fails in the thread, which closes it there. Either way exactly one side does it.
  Handover late = nullptr;
  if (recv(connecting_, &late, sizeof late, MSG_DONTWAIT) == sizeof late && late) {
    d_.connection_close(late);
    d_.connection_unref(late);
  }
  close(connecting_);
  connecting_ = -1;
}

void BusConnection::Adopt(DBusConnection* connection) {
  connection_ = connection;
  // Set before anything is dispatched: the first limits what may pile up unhandled, the second the
  // size of a single message.
  d_.connection_set_max_received_size(connection_, kMaxIncomingBytes);
  d_.connection_set_max_message_size(connection_, kMaxIncomingBytes);
  d_.connection_set_watch_functions(connection_, &BusConnection::AddWatch, &BusConnection::RemoveWatch,
                                    &BusConnection::ToggleWatch, this, nullptr);
  // Deadlines are kept here; libdbus's own timeouts are for calls it tracks, and it tracks none.
  d_.connection_set_timeout_functions(
      connection_, [](DBusTimeout*, void*) -> dbus_bool_t { return TRUE; }, [](DBusTimeout*, void*) {},
      [](DBusTimeout*, void*) {}, nullptr, nullptr);
  d_.connection_set_dispatch_status_function(connection_, &BusConnection::DispatchStatusChanged, this, nullptr);
  d_.connection_add_filter(connection_, &BusConnection::Filter, this, nullptr);
  // A bus expects Hello before any other message. It is sent as an ordinary call because libdbus's
  // own bus registration would block for the reply.
  DBusMessage* hello =
      d_.message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
  Send(hello, [this](DBusMessage* reply) {
    const auto name = IsReturn(reply) ? Reader(d_, reply).String() : std::nullopt;
    if (!name || name->empty()) return;  // the deadline gives up on it
    name_ = *name;
    d_.bus_set_unique_name(connection_, name_.c_str());
    // The open deadline counts only until Ready(), so the timer is set anew without it.
    Rearm();
    if (onReady_) onReady_();
  });
}

// Takes over the message, sent or not; the caller must not use it afterwards. When this returns
// true, onReply is called at most once: with the reply or error, or with null at the deadline or
// on Close.
bool BusConnection::Send(DBusMessage* message, ReplyHandler onReply, std::chrono::milliseconds timeout) {
  if (!message) return false;
  dbus_uint32_t serial = 0;
  // An event nobody takes from us is worth nothing later: dropped, not queued.
  const bool over = d_.message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL && connection_ &&
                    d_.connection_get_outgoing_size(connection_) > kMaxOutgoingBytes;
  const bool sent = connection_ && !over && d_.connection_send(connection_, message, &serial);
  d_.message_unref(message);
  if (sent && onReply) {
    // The serial exists only after sending. Storing the handler this late is early enough, since
    // replies are dispatched from Work and not from within the send.
    pending_[serial] = {.onReply = std::move(onReply), .deadline = Clock::now() + timeout};
    Rearm();
  }
  return sent;
}

void BusConnection::AddMatch(const std::string& rule) {
  DBusMessage* call =
      d_.message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "AddMatch");
  Writer(d_, call).String(rule);
  // Without a reply to wait for, the rule needs no entry in pending_.
  d_.message_set_no_reply(call, TRUE);
  Send(call);
}

void BusConnection::Expire() {
  const auto now = Clock::now();
  while (true) {
    // Searched from the start each round, because a handler may send again and change pending_.
    // `now` stays fixed, so a call sent by a handler gets a later deadline and does not keep the
    // loop going. The entry is erased before its handler runs, so it cannot be called twice.
    const auto late = std::ranges::find_if(pending_, [&](const auto& entry) { return entry.second.deadline <= now; });
    if (late == pending_.end()) break;
    ReplyHandler onReply = std::move(late->second.onReply);
    pending_.erase(late);
    onReply(nullptr);
  }
}

void BusConnection::Work() {
  if (!connection_) {
    if (connecting_ >= 0 && Clock::now() >= openDeadline_) Close("the bus did not answer in time");
    return;
  }
  if (!Ready() && Clock::now() >= openDeadline_) return Close("the bus did not answer in time");
  workLeft_ = false;
  DBusDispatchStatus status = d_.connection_get_dispatch_status(connection_);
  // The budget keeps a flood of messages from holding up the loop; what is left is taken up at the
  // next timer wake.
  for (int budget = kMessagesPerWake; budget > 0 && status == DBUS_DISPATCH_DATA_REMAINS; --budget) {
    // Our answers wait to go out: nothing more is taken in until they have.
    if (d_.connection_get_outgoing_size(connection_) > kMaxOutgoingBytes) break;
    status = d_.connection_dispatch(connection_);
  }
  if (status == DBUS_DISPATCH_DATA_REMAINS) {
    // While too much waits to go out this stays false, or the timer would fire without pause and
    // achieve nothing. The socket becoming writable brings us back here.
    workLeft_ = d_.connection_get_outgoing_size(connection_) <= kMaxOutgoingBytes;
  } else if (!d_.connection_get_is_connected(connection_)) {
    // Reached only with the queue empty, so messages that came in before the connection dropped
    // are still handled. Null tells the owner that the bus had been working.
    return Close(Ready() ? nullptr : "the bus refused the connection");
  }
  Rearm();
}

void BusConnection::Close(const char* failure) {
  // Released first, so that a handler that tries to send again gets false. The handlers are moved
  // out before they run, as they may reach back into this object.
  Release();
  std::map<dbus_uint32_t, Pending> unanswered = std::move(pending_);
  pending_.clear();
  for (auto& [serial, pending] : unanswered) pending.onReply(nullptr);
  const ClosedHandler onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  if (onClosed) onClosed(failure);  // last: it may destroy this object
}

// May be called at any stage and more than once. pending_ is left alone, as Close still has to
// answer it.
void BusConnection::Release() {
  StopConnecting();
  if (connection_) {
    d_.connection_close(connection_);
    d_.connection_unref(connection_);
    connection_ = nullptr;
  }
  // Takes off the loop whatever libdbus has not already withdrawn through RemoveWatch.
  for (const auto& [watch, source] : watches_) host_.RemoveWakeSource(source);
  watches_.clear();
  if (timer_ >= 0) {
    host_.RemoveWakeSource(timerSource_);
    close(timer_);
    timer_ = -1;
  }
  name_.clear();
  workLeft_ = false;
}

// One timer serves all deadlines, set to the soonest: with replies due at 12.5 s and 14 s it fires
// at 12.5 s. With nothing to wait for, the zero value disarms it.
void BusConnection::Rearm() {
  if (timer_ < 0) return;
  itimerspec when{};
  if (workLeft_) {
    // 1 and not 0, which would disarm the timer. The deadlines can be left out here, as the wake
    // runs Expire first and Work then arms anew.
    when.it_value.tv_nsec = 1;  // at once, relative: after the loop has seen to everything else
    timerfd_settime(timer_, 0, &when, nullptr);
    return;
  }
  std::optional<Clock::time_point> next;
  if (!Ready()) next = openDeadline_;
  for (const auto& [serial, pending] : pending_)
    if (!next || pending.deadline < *next) next = pending.deadline;
  if (next) when.it_value = At(*next);
  timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
}

// Drops the old wake source and adds a new one if the watch is enabled, so adding, removing and
// toggling all come through here and a watch never has two.
void BusConnection::Watch(DBusWatch* watch, bool wanted) {
  wanted = wanted && d_.watch_get_enabled(watch);
  const auto found = watches_.find(watch);
  if (found != watches_.end()) {
    host_.RemoveWakeSource(found->second);
    watches_.erase(found);
  }
  if (!wanted) return;
  const unsigned flags = d_.watch_get_flags(watch);
  const short events = static_cast<short>(((flags & DBUS_WATCH_READABLE) ? POLLIN : 0) |
                                          ((flags & DBUS_WATCH_WRITABLE) ? POLLOUT : 0));
  watches_[watch] = host_.AddWakeSource(d_.watch_get_unix_fd(watch), events, [this, watch, flags] {
    // This only moves bytes between socket and queues; Work then dispatches the messages they made
    // up.
    d_.watch_handle(watch, flags);
    Work();
  });
}

dbus_bool_t BusConnection::AddWatch(DBusWatch* watch, void* self) {
  static_cast<BusConnection*>(self)->Watch(watch, true);
  // FALSE would tell libdbus that memory ran out.
  return TRUE;
}

void BusConnection::RemoveWatch(DBusWatch* watch, void* self) {
  static_cast<BusConnection*>(self)->Watch(watch, false);
}

void BusConnection::ToggleWatch(DBusWatch* watch, void* self) {
  // True even for a watch just switched off: Watch asks libdbus itself whether it is enabled.
  static_cast<BusConnection*>(self)->Watch(watch, true);
}

void BusConnection::DispatchStatusChanged(DBusConnection*, DBusDispatchStatus status, void* self) {
  // Messages can arrive while we write, with no wake of the socket to tell.
  if (status != DBUS_DISPATCH_DATA_REMAINS) return;
  auto& connection = *static_cast<BusConnection*>(self);
  // Only noted here, since libdbus forbids dispatching from within this callback; the timer brings
  // Work in from the loop.
  connection.workLeft_ = true;
  connection.Rearm();
}

DBusHandlerResult BusConnection::Filter(DBusConnection*, DBusMessage* message, void* self) {
  auto& connection = *static_cast<BusConnection*>(self);
  const DBusLibrary& d = connection.d_;
  const int type = d.message_get_type(message);
  if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
    const auto found = connection.pending_.find(d.message_get_reply_serial(message));
    // A reply that comes after its deadline finds no entry and is dropped, as its handler has
    // already been given null.
    if (found == connection.pending_.end()) return DBUS_HANDLER_RESULT_HANDLED;
    ReplyHandler onReply = std::move(found->second.onReply);
    connection.pending_.erase(found);
    onReply(message);
    return DBUS_HANDLER_RESULT_HANDLED;
  }
  if (connection.handler_) connection.handler_(message);
  // Handled in every case, so libdbus does not go on to its own default answer, such as an
  // unknown-method error to a call.
  return DBUS_HANDLER_RESULT_HANDLED;
}

}  // namespace atspi
