// What a failure box shows.
#pragma once

#include <string>
#include <string_view>

#include "os/FailureOrigin.h"

// The message with a full stop appended when its last character starts with a
// byte above the full stop's code; an empty message stays empty.
std::string FailureBoxText(std::string_view message);

// The text shown for a failure that is not one of the program's own:
// "Exception <type> in module <module> at <address>.\r\n\r\n", or
// "Exception <type>.\r\n\r\n" when where it was raised is not known.
std::string ApplicationErrorText(const os::FailureOrigin& origin);
