// What assistive technologies (screen readers) learn about a program's
// windows, and how a backend's bridge to them talks with the library.
//
// The library implements `AccessibleModel` and answers it from its live
// controls whenever a bridge asks: nothing is built in advance, and a
// backend with no assistive technology to serve never asks at all. Changes
// go down as `Backend::AccessibleChanged` notifications, which a bridge
// forwards as events or drops when nobody listens. Requests of an assistive
// technology come back up as `Event`s delivered from inside `Pump`, like
// any input, never as calls into the library from inside the bridge's own
// request handling.
#pragma once

#include <string>
#include <vector>

#include "backend/Backend.h"

namespace backend {

// Node 0 of a top-level window is the window itself; the library numbers
// the others, and a number stays with its control while the control lives.
constexpr AccessibleId kWindowNode = 0;

enum class AccessibleRole {
  Frame,       // a top-level window
  Label,       // a text the user reads
  PushButton,  // a button
};

// What an assistive technology can ask a node to do; each bridge names it
// as its platform's own controls do.
enum class AccessibleAction {
  Press,  // the same as a click on it
};

// What is true of a node now, as bits.
enum AccessibleState : unsigned {
  kAccessibleShowing = 1u << 0,    // visible and in a window that is shown
  kAccessibleVisible = 1u << 1,    // visible itself
  kAccessibleEnabled = 1u << 2,    // takes input (sensitive)
  kAccessibleFocusable = 1u << 3,  // can take the keyboard focus
  kAccessibleFocused = 1u << 4,    // has the keyboard focus in the active window
  kAccessibleActive = 1u << 5,     // window node: the window is the active one
  kAccessibleMultiLine = 1u << 6,  // its text has more than one line
};

struct AccessibleNode {
  AccessibleRole role = AccessibleRole::Frame;
  std::string name;                    // UTF-8, as the user reads it: mnemonic markers resolved
  bool hasText = false;                // it shows a text to read by character, word and line
  std::string text;                    // UTF-8, that text; empty when it has none
  unsigned states = 0;                 // AccessibleState bits
  Rect extents;                        // in screen pixels, from the window's actual position
  AccessibleId parent = 0;             // not meaningful for the window node
  std::vector<AccessibleId> children;  // in reading order
  std::vector<AccessibleAction> actions;  // what it can be asked to do, its default first
  std::string keyBinding;              // UTF-8, the mnemonic character; empty when there is none
};

// Whether the node would do an action now: one that is hidden or takes no
// input refuses, as a click on it would do nothing.
inline bool CanAct(const AccessibleNode& node) {
  constexpr unsigned kNeeded = kAccessibleShowing | kAccessibleEnabled;
  return !node.actions.empty() && (node.states & kNeeded) == kNeeded;
}

class AccessibleModel {
 public:
  // The program's name, as assistive technologies list it among applications.
  virtual std::string ApplicationName() = 0;
  // Fills `node` (reusing its storage) with what node `id` of the window is
  // now; false when the window exposes no such node.
  virtual bool Describe(WindowId window, AccessibleId id, AccessibleNode& node) = 0;
  // Fills `boxes` with where each character of the node's text is drawn, in
  // screen pixels (a line break or tab: an empty box where it begins);
  // false when the node has no text.
  virtual bool CharacterBoxes(WindowId window, AccessibleId id, std::vector<Rect>& boxes) = 0;

 protected:
  ~AccessibleModel() = default;
};

// What changed about a node; its new value is asked with Describe.
enum class AccessibleChange : int {
  Name,     // its name or text
  Bounds,   // its place or size on the screen (the window's node: the window moved)
  Focus,    // it gained or lost the keyboard focus
  Active,   // window node: the window became active or inactive
  Enabled,  // it began or ceased to take input
  Shown,    // it appeared or disappeared (the window's node: the window was shown or hidden)
};

}  // namespace backend
