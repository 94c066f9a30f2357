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
linux=$1
windows=$2
fail() {
  echo "reproducibility: $*" >&2
  exit 1
}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2> /dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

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
ours=$(bash tools/package.sh "$linux")
theirs=$(bash "$copy/tools/package.sh" "$copy/$linux")
same "the .deb" "$(grep '\.deb$' <<< "$ours")" "$(grep '\.deb$' <<< "$theirs")"
same "the .rpm" "$(grep '\.rpm$' <<< "$ours")" "$(grep '\.rpm$' <<< "$theirs")"

rebuild "$windows" clock
same clock.exe "$windows/app/clock.exe" "$copy/$windows/app/clock.exe"
ours=$(bash tools/package-windows.sh "$windows" 2> /dev/null | tail -3)
theirs=$(bash "$copy/tools/package-windows.sh" "$copy/$windows" 2> /dev/null | tail -3)
same "the MSI" "$(sed -n 1p <<< "$ours")" "$(sed -n 1p <<< "$theirs")"
same "the zip" "$(sed -n 2p <<< "$ours")" "$(sed -n 2p <<< "$theirs")"
