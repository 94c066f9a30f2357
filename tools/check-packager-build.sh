#!/usr/bin/env bash
# check-packager-build.sh [build folder]: builds the clock the way Debian's
# packagers do (build/packager by default): CMAKE_BUILD_TYPE=None with the
# flags of dpkg-buildflags, every hardening on, warnings as errors. The
# program must build without a warning and come out hardened: position
# independent, with the stack protector and the checked functions of the C
# library, and a read-only relocation table bound at start (hardening-check).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/packager}
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: debhelper hands them over with the compiler's
# flags, and so does the preset, from the environment set here.
cmake --preset packager -B "$build" > /dev/null
cmake --build "$build" --target clock > /dev/null
# Control-flow protection (CET) is not among Debian 12's flags.
if ! report=$(hardening-check --nocfprotection "$build/app/clock"); then
  echo "The packager's build of the clock is not hardened:" >&2
  echo "$report" >&2
  exit 1
fi
echo "The packager's build of the clock has no warning and is hardened"
