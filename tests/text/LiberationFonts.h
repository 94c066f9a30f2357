// The measured sizes in these tests belong to the Liberation fonts; without
// them the tests are skipped rather than failed.
#pragma once

#include <string>

#include "ui/text/FontMatch.h"

namespace text {

inline bool LiberationSansInstalled() {
  return MatchFontFile({"Liberation Sans", -12}).path.find("LiberationSans-") != std::string::npos;
}

#define SKIP_WITHOUT_LIBERATION_SANS() \
  if (!::text::LiberationSansInstalled()) GTEST_SKIP() << "the Liberation Sans fonts are not installed"

}  // namespace text
