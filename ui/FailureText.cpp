/*
 * Builds the texts of failure boxes from a message or from the recorded origin of a failure.
 */
#include "ui/FailureText.h"

#include "base/Utf8.h"

std::string FailureBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  // "Failed" gains a stop and "Done!" does not, as '!' lies below '.'. The cast keeps bytes above
  // 127 from comparing as negative.
  if (static_cast<unsigned char>(text[base::LastCharacterStart(text)]) > '.') text += '.';
  return text;
}

std::string ApplicationErrorText(const os::FailureOrigin& origin) {
  std::string text = "Exception " + origin.typeName;
  if (origin.module) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    text.append(" in module ").append(*origin.module).append(" at ");
    // Eight digits, or sixteen for offsets beyond 32 bits: 0x1234 gives 00001234.
    for (int shift = origin.offset > 0xFFFFFFFFu ? 60 : 28; shift >= 0; shift -= 4)
      text += kHex[(origin.offset >> shift) & 0xF];
  }
  text.append(".\r\n\r\n");
  return text;
}
