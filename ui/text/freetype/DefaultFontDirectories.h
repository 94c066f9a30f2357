// A fontconfig configuration of the system's default font and cache
// directories alone, without the system's configuration files.
#pragma once

#include <fontconfig/fontconfig.h>

namespace text {

// Whether the user, the site or the environment gives fontconfig a
// configuration of its own (a personal fonts.conf, /etc/fonts/local.conf,
// FONTCONFIG_FILE or FONTCONFIG_PATH). Then the fonts are always chosen by
// the whole configuration, so that every choice the user made holds.
bool HasOwnFontConfiguration();

// The fonts that fontconfig's stock fonts.conf lists, from its caches,
// bitmap fonts left out as the stock configuration leaves them out. Reading
// the whole configuration costs twice the rest of the clock's start-up, and
// an installed family needs none of its rules. Null when it cannot be made.
FcConfig* LoadDefaultFontDirectories();

}  // namespace text
