// Windows gives its texts as UTF-16; the clock keeps every text as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace os {

// An unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
// Each malformed byte sequence becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

}  // namespace os
