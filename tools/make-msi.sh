#!/usr/bin/env bash
# make-msi.sh <clock.exe> <version> <output.msi>: packs clock.exe, its icon
# and the licence into the per-user Windows installer (package/windows/clock.wxs)
# with wixl. The same input makes the same file, byte for byte: the file
# times and the installer's own times are SOURCE_DATE_EPOCH (the last
# commit's date by default), and its codes are derived from the version and
# the program instead of drawn at random.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
exe=$(realpath "$1")
version=$2
output=$(realpath -m "$3")
export_source_date_epoch
# The UpgradeCode of clock.wxs names the codes of every version.
upgradeCode=$(upgrade_code)
code() { uuidgen --sha1 --namespace "$upgradeCode" --name "$1" | tr a-f A-F; }
productCode=$(code "product $version")
packageCode=$(code "package $version $(sha256sum < "$exe" | cut -d' ' -f1)")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/clock.exe"
cp "$clock_root/clock/MAINICON.ico" "$stage/clock.ico"
cp "$clock_root/LICENSE" "$stage/LICENSE.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
# The clock stands still at that time: a faked clock that runs on would
# stamp a slow build a second later.
frozen=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
(cd "$stage" && TZ=UTC faketime -f "$frozen" wixl -a x64 -D Version="$version" -D ProductCode="$productCode" \
   -D Manufacturer="$(identity maintainer)" -D Homepage="$(identity homepage)" \
   -o "$stage/clock.msi" "$clock_root/package/windows/clock.wxs")
# wixl draws the package code at random: the derived one replaces it. The
# template names the platform and language.
msibuild "$stage/clock.msi" -s "Clock $version" "$(identity maintainer)" "x64;1033" "{$packageCode}"
mv "$stage/clock.msi" "$output"
echo "{$productCode}"
