#!/usr/bin/env bash
# package.sh [build folder]: installs what is missing, builds the release in
# build/release (or finishes the build in the given folder), checks its
# install and packs it as a Debian package there; prints the package's path,
# the only line on standard output. Nothing is packed when a tool is missing
# or a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh package >&2

missing=()
while read -r tool package; do
  command -v "$tool" > /dev/null || missing+=("$tool (apt-get install $package)")
done << 'TOOLS'
cpack cmake
dpkg-deb dpkg
dpkg-shlibdeps dpkg-dev
appstreamcli appstream
desktop-file-validate desktop-file-utils
gzip gzip
TOOLS
if [ ${#missing[@]} -gt 0 ]; then
  echo "Cannot make the package; missing:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

build=${1:-build/release}
if [ "$build" = build/release ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel > /dev/null
fi
cmake --build "$build" --target clock clock_desktop_files >&2
# The install into a folder of its own, its validators and its uninstall.
# Their output shows only when they fail.
quietly() {
  local output
  if ! output=$("$@" 2>&1); then
    echo "$output" >&2
    exit 1
  fi
}
quietly ctest --test-dir "$build" -R '^Install\.' --output-on-failure
rm -f "$build"/clock_*.deb
quietly cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build"
ls "$(realpath "$build")"/clock_*.deb
