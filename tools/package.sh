#!/usr/bin/env bash
# package.sh [build folder]: installs what is missing, builds the release in
# build/release (or finishes the build in the given folder), checks its
# install and packs it there as a Debian package and as an RPM. Their paths
# go into packages.txt in the build folder (deb=..., rpm=...; tools/lib.sh
# reads it with `named`) and on standard output. Nothing is packed when a
# tool is missing or a check fails. The packages' times are
# SOURCE_DATE_EPOCH, by default the last commit's: the same build packs to
# the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib.sh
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
rpmbuild rpm
TOOLS
if [ ${#missing[@]} -gt 0 ]; then
  echo "Cannot make the package; missing:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

build=${1:-build/release}
if [ "$build" = build/release ]; then
  cmake --preset release > /dev/null
fi
cmake --build "$build" --target clock clock_desktop_files >&2
# The install into a folder of its own, its validators and its uninstall.
# Their output shows only when they fail.
quietly ctest --test-dir "$build" -R '^Install\.' --output-on-failure
export_source_date_epoch
rm -f "$build"/clock_*.deb "$build"/clock-*.rpm "$build/packages.txt"
quietly cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build"
quietly cpack -G RPM --config "$build/CPackConfig.cmake" -B "$build"
build=$(realpath "$build")
{
  echo "deb=$(ls "$build"/clock_*.deb)"
  echo "rpm=$(ls "$build"/clock-*.rpm)"
} > "$build/packages.txt"
cat "$build/packages.txt"
