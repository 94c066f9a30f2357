// Keys offered to assistive technologies before the program acts on them,
// as GTK 3 and Qt offer them: a screen reader hears each press and release
// through the registry (DeviceEventController.NotifyListenersSync) and may
// take it for itself ("where am I" on the keypad is not the program's Enter).
//
// The loop never waits for the answer: a key is held until its answer comes,
// and keys go on to the program in the order they were typed. One whose
// answer is late, or whose bus goes away, goes on as if nobody took it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "backend/atspi/BusConnection.h"

namespace atspi {

// What a screen reader reads of a key, as the window system reported it.
struct KeyStroke {
  bool pressed = true;      // a press; false: a release
  std::int32_t keysym = 0;  // the key's symbol, as X numbers them
  std::uint16_t keycode = 0;
  std::uint16_t modifiers = 0;  // X's state bits
  std::uint32_t time = 0;       // the window system's time of the key, in ms
  std::string text;             // what it types, or the symbol's name for a key that types nothing
  bool isText = false;          // `text` is printable
};

class KeyOffers {
 public:
  // Called once per key with whether a listener consumed it.
  using Done = std::function<void(bool consumed)>;
  // Long enough for a screen reader to decide, short enough not to be felt.
  static constexpr std::chrono::milliseconds kTimeout{250};

  // Sends the key to the registry; false, and `done` not kept, when it could
  // not be sent.
  bool Offer(BusConnection& bus, const KeyStroke& key, Done done);
  // Hands on every key still waiting, unconsumed: the bus is going.
  void Release();

 private:
  struct Waiting {
    std::uint64_t number = 0;
    std::optional<bool> consumed;  // set when its answer came
    Done done;
  };
  void Answered(std::uint64_t number, bool consumed);

  std::deque<Waiting> waiting_;
  std::uint64_t next_ = 0;
};

}  // namespace atspi
