/*
 * Translates the program's accessible nodes and text into the numbers, names and offsets that
 * AT-SPI uses. The functions keep no state, and the property lists are constants, so the spans
 * handed out stay good for the whole run. Text positions are counted in characters on the AT-SPI
 * side and in bytes here.
 */
#include "backend/atspi/NodeFacts.h"

#include <array>

#include "base/Utf8.h"

namespace atspi {

namespace {
// Bit numbers of AT-SPI's states (atspi-constants.h).
enum : unsigned {
  kActive = 1,
  kEnabled = 8,
  kFocusable = 11,
  kFocused = 12,
  kMultiLine = 17,
  kSensitive = 24,
  kShowing = 25,
  kSingleLine = 26,
  kVisible = 30,
};

// The one is 64 bits wide before the shift, so bit numbers up to 63 work.
constexpr std::uint64_t Bit(unsigned number) { return std::uint64_t{1} << number; }

constexpr std::array<std::string_view, 6> kAccessibleProperties{"Name",       "Description", "Parent",
                                                                "ChildCount", "Locale",      "AccessibleId"};
constexpr std::array<std::string_view, 4> kApplicationProperties{"ToolkitName", "Version", "AtspiVersion",
                                                                 "Id"};
constexpr std::array<std::string_view, 1> kActionProperties{"NActions"};
constexpr std::array<std::string_view, 2> kTextProperties{"CharacterCount", "CaretOffset"};
}  // namespace

std::uint32_t RoleNumber(backend::AccessibleRole role) {
  switch (role) {
    case backend::AccessibleRole::Dialog:
      return 16;
    case backend::AccessibleRole::Label:
      return 29;
    case backend::AccessibleRole::PushButton:
      return 43;
    case backend::AccessibleRole::Frame:
      break;
  }
  // Frame ends here, and so would a role value outside the enumeration; RoleName() falls back the
  // same way, which keeps number and name in step.
  return 23;
}

std::string_view RoleName(backend::AccessibleRole role) {
  switch (role) {
    case backend::AccessibleRole::Dialog:
      return "dialog";
    case backend::AccessibleRole::Label:
      return "label";
    case backend::AccessibleRole::PushButton:
      return "push button";
    case backend::AccessibleRole::Frame:
      break;
  }
  return "frame";
}

std::uint64_t StateBits(const backend::AccessibleNode& node) {
  const unsigned states = node.states;
  std::uint64_t bits = 0;
  if (states & backend::kAccessibleShowing) bits |= Bit(kShowing);
  if (states & backend::kAccessibleVisible) bits |= Bit(kVisible);
  // One flag sets two bits, 8 and 24, giving 0x1000100.
  if (states & backend::kAccessibleEnabled) bits |= Bit(kEnabled) | Bit(kSensitive);
  if (states & backend::kAccessibleFocusable) bits |= Bit(kFocusable);
  if (states & backend::kAccessibleFocused) bits |= Bit(kFocused);
  if (states & backend::kAccessibleActive) bits |= Bit(kActive);
  // Only labels report a line mode, and they get exactly one of the two bits.
  if (node.role == backend::AccessibleRole::Label)
    bits |= (states & backend::kAccessibleMultiLine) ? Bit(kMultiLine) : Bit(kSingleLine);
  return bits;
}

// Matches the full interface name, case included; an unknown one gives an empty span.
std::span<const std::string_view> PropertyNames(std::string_view interface) {
  if (interface == "org.a11y.atspi.Accessible") return kAccessibleProperties;
  if (interface == "org.a11y.atspi.Application") return kApplicationProperties;
  if (interface == "org.a11y.atspi.Action") return kActionProperties;
  if (interface == "org.a11y.atspi.Text") return kTextProperties;
  return {};
}

std::int32_t CharacterCount(std::string_view text) {
  return static_cast<std::int32_t>(base::CountCharacters(text));
}

// A negative index, or one at or past the character count, gives the end of the text. In "aéb",
// index 2 gives byte 3, because "é" takes two bytes.
std::size_t ByteOffset(std::string_view text, std::int32_t index) {
  if (index < 0) return text.size();
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // The count goes up only on a byte that starts a character, as && skips the increment for the
    // others.
    if (base::StartsCharacter(text[pos]) && chars++ == static_cast<std::size_t>(index)) return pos;
  }
  return text.size();
}

}  // namespace atspi
