#!/usr/bin/env bash
# check-reproducible.sh <Linux build folder> <Windows build folder>: builds
# the clock again from a copy of the source in a folder of another name, with
# the same settings as the given builds, packs both and checks that the
# .deb, the .rpm, clock.exe, the MSI and the zip are the same files, byte for
# byte. SOURCE_DATE_EPOCH is the same for both (by default the last
# commit's date). The build folders are given relative to the source's
# root; the copy is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib.sh
linux=$1
windows=$2
fail() {
  echo "reproducibility: $*" >&2
  exit 1
}
export_source_date_epoch

elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
copy=$elsewhere/another-clock-folder
mkdir "$copy"
# The files of the commit and those changed or added since, without what is ignored (build/).
git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
  tar -c --null -T - | tar -x -C "$copy"

cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
rebuild() { # rebuild <build folder> <target>...: the same build in the copy
  local build=$1
  shift
  local options=() setting value
  # The flags a packager gives may name the source folder (-ffile-prefix-map): the copy's, there.
  for setting in CMAKE_BUILD_TYPE CLOCK_WERROR CMAKE_TOOLCHAIN_FILE CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS; do
    value=$(cached "$build" "$setting")
    if [ -n "$value" ] || [ "$setting" = CMAKE_BUILD_TYPE ]; then options+=("-D$setting=${value//"$PWD"/$copy}"); fi
  done
  cmake -S "$copy" -B "$copy/$build" -G Ninja "${options[@]}" > /dev/null
  cmake --build "$copy/$build" --target "$@" > /dev/null
}
same() { # same <name> <file> <file>
  cmp -s "$2" "$3" || fail "$1 differs: $(sha256sum "$2" "$3")"
  echo "$1 is the same: $(sha256sum < "$2" | cut -c1-16)…"
}

rebuild "$linux" clock clock_desktop_files
bash tools/package.sh "$linux" > /dev/null
bash "$copy/tools/package.sh" "$copy/$linux" > /dev/null
for format in deb rpm; do
  same "the .$format" "$(named $format "$linux/packages.txt")" "$(named $format "$copy/$linux/packages.txt")"
done

rebuild "$windows" clock
same clock.exe "$windows/app/clock.exe" "$copy/$windows/app/clock.exe"
bash tools/package-windows.sh "$windows" > /dev/null 2>&1
bash "$copy/tools/package-windows.sh" "$copy/$windows" > /dev/null 2>&1
same "the MSI" "$(named msi "$windows/dist/packages.txt")" "$(named msi "$copy/$windows/dist/packages.txt")"
same "the zip" "$(named zip "$windows/dist/packages.txt")" "$(named zip "$copy/$windows/dist/packages.txt")"
