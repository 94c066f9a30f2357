#include "ui/text/freetype/DefaultFontDirectories.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/text/freetype/Fontconfig.h"

namespace text {

namespace {

// The directories of fontconfig's stock fonts.conf.
constexpr char kDirectories[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="outline"><bool>false</bool></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

bool HasOwnFontConfiguration() {
  if (std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr) return true;
  if (Exists("/etc/fonts/local.conf")) return true;
  const char* home = std::getenv("HOME");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string personal;
  if (configHome != nullptr && *configHome != '\0') {
    personal = std::string(configHome) + "/fontconfig";
  } else if (home != nullptr) {
    personal = std::string(home) + "/.config/fontconfig";
  }
  if (!personal.empty() && (Exists(personal + "/fonts.conf") || Exists(personal + "/conf.d"))) return true;
  return home != nullptr &&
         (Exists(std::string(home) + "/.fonts.conf") || Exists(std::string(home) + "/.fonts.conf.d"));
}

FcConfig* LoadDefaultFontDirectories() {
  FcConfig* config = Fc().ConfigCreate();
  if (config == nullptr) return nullptr;
  if (!Fc().ConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kDirectories), FcFalse) ||
      !Fc().ConfigBuildFonts(config)) {
    Fc().ConfigDestroy(config);
    return nullptr;
  }
  return config;
}

}  // namespace text
