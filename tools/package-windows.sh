#!/usr/bin/env bash
# package-windows.sh [build folder]: installs what is missing, cross-compiles
# clock.exe (in build/windows-release, optimised for size, or finishes the
# given build folder) and makes, in the build folder's dist/:
#   clock-<version>-x64.msi          the per-user installer (tools/make-msi.sh)
#   clock-<version>-windows-x64.zip  clock.exe, LICENSE.txt and README.txt in
#                                    a folder of the same name, for Scoop and
#                                    for those who want no installer
#   SHA256SUMS                       the sums of both
#   winget/, scoop/                  the package managers' manifests for them
# Their paths go into packages.txt in dist/ (msi=..., zip=..., sums=...;
# tools/lib.sh reads it with `named`) and on standard output.
# Every file is the same, byte for byte, when made again from the same
# commit: the times in them are SOURCE_DATE_EPOCH (by default the last
# commit's date).
#
# Signing, when a code-signing certificate is given (osslsigncode):
#   CLOCK_SIGN_CERT=cert.pem CLOCK_SIGN_KEY=key.pem [CLOCK_SIGN_TIMESTAMP_URL=...]
# signs clock.exe before it is packed, then the MSI, and sums the signed files.
# The manifests' download addresses are under CLOCK_RELEASE_URL (by default
# the homepage's release of this version).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib.sh
bash tools/install-deps.sh windows-package >&2

build=${1:-build/windows-release}
if [ "$build" = build/windows-release ] && [ ! -f build/windows-release/CMakeCache.txt ]; then
  cmake --preset windows-release > /dev/null
fi
cmake --build "$build" --target clock >&2
build=$(realpath "$build")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
export_source_date_epoch
releaseUrl=${CLOCK_RELEASE_URL:-$(identity homepage)/releases/download/v$version}

dist=$build/dist
rm -rf "$dist"
mkdir -p "$dist"
sign() { # sign <file>: in place, when a certificate is given
  [ -n "${CLOCK_SIGN_CERT:-}" ] || return 0
  local timestamp=()
  if [ -n "${CLOCK_SIGN_TIMESTAMP_URL:-}" ]; then timestamp=(-ts "$CLOCK_SIGN_TIMESTAMP_URL"); fi
  osslsigncode sign -certs "$CLOCK_SIGN_CERT" -key "$CLOCK_SIGN_KEY" -h sha256 -n Clock -i "$(identity homepage)" \
               -time "$SOURCE_DATE_EPOCH" "${timestamp[@]}" -in "$1" -out "$1.signed" >&2
  mv "$1.signed" "$1"
}
exe=$dist/clock.exe
cp "$build/app/clock.exe" "$exe"
sign "$exe"

msi=clock-$version-x64.msi
productCode=$(bash tools/make-msi.sh "$exe" "$version" "$dist/$msi")
sign "$dist/$msi"

# A zip keeps local times: made in UTC, with the folder's entries sorted,
# it is the same file wherever it is made.
name=clock-$version-windows-x64
fill() { # fill <template>: the template with this release's values
  sed -e "s|@VERSION@|$version|g" -e "s|@HOMEPAGE@|$(identity homepage)|g" -e "s|@LICENSE@|$(identity license)|g" \
      -e "s|@MAINTAINER@|$(identity maintainer)|g" -e "s|@RELEASE_URL@|$releaseUrl|g" \
      -e "s|@SUMMARY@|$(identity summary)|g" -e "s|@DESCRIPTION@|$(identity description)|g" \
      -e "s|@PRODUCT_CODE@|$productCode|g" -e "s|@UPGRADE_CODE@|$(upgrade_code)|g" \
      -e "s|@MSI_SHA256@|${msiSum:-}|g" -e "s|@ZIP_SHA256@|${zipSum:-}|g" "$1"
}
mkdir "$dist/$name"
mv "$exe" "$dist/$name/clock.exe"
cp LICENSE "$dist/$name/LICENSE.txt"
fill package/windows/README.txt | sed 's/$/\r/' > "$dist/$name/README.txt"
find "$dist/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$dist" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 -@ "$name.zip")
rm -rf "${dist:?}/$name"

(cd "$dist" && sha256sum "$msi" "$name.zip" > SHA256SUMS)
msiSum=$(sha256sum < "$dist/$msi" | cut -d' ' -f1 | tr a-f A-F)
zipSum=$(sha256sum < "$dist/$name.zip" | cut -d' ' -f1)
mkdir "$dist/winget" "$dist/scoop"
for template in package/windows/winget/*.yaml.in; do
  fill "$template" > "$dist/winget/$(basename "${template%.in}")"
done
fill package/windows/scoop/clock.json.in > "$dist/scoop/clock.json"
echo "winget and Scoop manifests: $dist/winget $dist/scoop" >&2
{
  echo "msi=$dist/$msi"
  echo "zip=$dist/$name.zip"
  echo "sums=$dist/SHA256SUMS"
} > "$dist/packages.txt"
cat "$dist/packages.txt"
