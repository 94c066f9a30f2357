// Failures raised by the library and the program. `Exception` carries the
// text shown to the user; `EAbort` abandons an operation silently.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

class EAbort : public Exception {
 public:
  using Exception::Exception;
};

// A resource of the program is missing.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// A stored form description cannot be read.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// The system refused a resource such as a timer.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// Picture data that cannot be decoded.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
