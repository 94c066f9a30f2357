// Runs Parse on text that must be refused and returns the message of the
// EReadError, or a note saying that none was thrown.
#pragma once

#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "ui/description/Description.h"

namespace description {

inline std::string ReadErrorOf(std::string_view text) {
  try {
    Parse(text);
  } catch (const EReadError& error) {
    return error.what();
  }
  return "(parsed without error)";
}

}  // namespace description
