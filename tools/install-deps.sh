#!/usr/bin/env bash
# Installs the Debian packages the clock needs, skipping those already there.
#   install-deps.sh run      what building and running needs
#   install-deps.sh package  that, and what making and checking the Debian package needs
#   install-deps.sh test     all that, and what the tests, sanitizers and fuzzers need
#   install-deps.sh windows  what cross-compiling clock.exe for Windows needs, alone
#   install-deps.sh windows-package  that, and what making its installer and zip needs
# Only installing needs root: when everything is there it runs as any user.
set -euo pipefail

run_packages=(g++ cmake ninja-build pkg-config libx11-dev libxext-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev
              libfribidi-dev zlib1g-dev fontconfig fonts-liberation2
              # the headers of libdbus-1, which the bridge to screen readers loads by name when needed
              libdbus-1-dev)
# the package's dependencies (dpkg-shlibdeps), its validators, dpkg-deb and
# lintian; rpmbuild for the RPM; hardening-check (devscripts) for the program
package_packages=(dpkg-dev appstream desktop-file-utils dpkg gzip lintian rpm devscripts)
# the win32 thread model alone, as for the tests
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-win32)
# that, and the Windows installer's maker and tools (wixl, msibuild), its
# codes (uuidgen), fixed times (faketime), the zip, and signing
windows_package_packages=(wixl msitools uuid-runtime faketime zip osslsigncode)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb openbox libxtst-dev x11-utils xdotool imagemagick x11-apps strace xtrace
               # a compositing manager for the see-through window's tests
               picom
               # the locales of the time display's tests, and fonts with letters for their
               # Tamil, Amharic, Arabic, Hebrew, Chinese and Korean AM/PM strings
               locales-all fonts-lohit-taml fonts-sil-abyssinica fonts-dejavu-core fonts-wqy-microhei
               # the time display shown at a fixed time of day, end to end
               faketime libfaketime
               # the clock under a compositing manager, and on Wayland through XWayland under
               # sway, driven through a VNC server (its window tree read as JSON)
               picom sway swaybg xwayland wayvnc grim nlohmann-json3-dev
               # the Windows build and its tests under Wine (the win32 thread model alone:
               # the g++-mingw-w64-x86-64 metapackage would install both)
               g++-mingw-w64-x86-64-win32 wine wine64
               # the Windows packages, made and installed under Wine
               "${windows_package_packages[@]}"
               # the clock read by assistive technologies: a private D-Bus session with the
               # accessibility bus, read through libatspi from Python; hostile peers and
               # stand-in services made with dbus-python
               dbus at-spi2-core python3-gi gir1.2-atspi-2.0 python3-dbus)

packages=("${run_packages[@]}")
case "${1:-run}" in
  run) ;;
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  windows-package) packages=("${windows_packages[@]}" "${windows_package_packages[@]}") ;;
  *) echo "usage: $0 [run|package|test|windows|windows-package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root (sudo apt-get install ${missing[*]}), then run this again as yourself." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  # Another apt or dpkg (the system updating itself) may hold the package
  # manager's lock for a while: wait for it up to five minutes instead of
  # failing. apt-get update does not wait for its list lock: try it again.
  for attempt in $(seq 30); do
    apt-get -o DPkg::Lock::Timeout=300 update -qq && break
    [ "$attempt" = 30 ] && exit 1
    echo "apt-get update failed; trying again in 10 s (another apt may hold its lock)" >&2
    sleep 10
  done
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi
