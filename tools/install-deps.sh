#!/usr/bin/env bash
# Installs the Debian packages the clock needs, skipping those already there.
#   install-deps.sh run    what building and running needs
#   install-deps.sh test   that, and what the tests, sanitizers and fuzzers need
set -euo pipefail

run_packages=(g++ cmake ninja-build pkg-config libx11-dev libxext-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev
              libfribidi-dev fontconfig fonts-liberation2)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb openbox libxtst-dev x11-utils xdotool imagemagick x11-apps strace
               # the locales of the time display's tests, and fonts with letters for their
               # Tamil, Amharic, Arabic and Hebrew AM/PM strings
               locales-all fonts-lohit-taml fonts-sil-abyssinica fonts-dejavu-core
               # the time display shown at a fixed time of day, end to end
               faketime libfaketime)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then packages+=("${test_packages[@]}"); fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
