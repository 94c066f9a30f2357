#!/usr/bin/env bash
# check-rpm.sh <clock-*.rpm>: checks the clock's RPM as far as a Debian
# machine can: it holds the same files as the Debian package, its licence
# is real, it requires the libraries the program links (found by rpm
# itself), the font and HarfBuzz by the names RPM distributions give them,
# and it installs into a scratch root and is removed from it again without
# leaving a file behind.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rpm=$(realpath "$1")
fail() {
  echo "RPM check: $*" >&2
  exit 1
}
mapfile -t expected < <(installed_files /usr/)

# rpm -qp on Debian warns that Debian packages are not made with rpm.
query() { rpm -qp "$@" "$rpm" 2> /dev/null; }
files=$(query --qf '[%{FILENAMES} %{FILEMODES:perms}\n]' | awk '$2 !~ /^d/ {print $1}' | sort)
[ "$files" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "the package holds:
$files"
# The package owns its own folders only, none that the system shares.
owned=$(query --qf '[%{FILENAMES} %{FILEMODES:perms}\n]' | awk '$2 ~ /^d/ {print $1}')
[ "$owned" = /usr/share/doc/clock ] || fail "the package owns the folders: $owned"
[ "$(query --qf '%{LICENSE}')" = MIT ] || fail "the licence is $(query --qf '%{LICENSE}')"
requires=$(query -R)
for name in 'libX11.so.6()(64bit)' 'libXext.so.6()(64bit)' 'libfreetype.so.6()(64bit)' 'libfontconfig.so.1()(64bit)' \
            'libfribidi.so.0()(64bit)' 'libharfbuzz.so.0()(64bit)' 'libc.so.6()(64bit)' liberation-sans-fonts; do
  grep -qxF "$name" <<< "$requires" || fail "the package does not require $name:
$requires"
done

# Dependencies cannot be resolved here: the install skips them.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
rpm_root() { rpm --root "$root" --dbpath /rpmdb "$@" 2> /dev/null; }
rpm_root --initdb
rpm_root -i --nodeps "$rpm" || fail "the install into $root failed"
for file in "${expected[@]}"; do
  [ -f "$root$file" ] || fail "the install did not put down $file"
done
[ -x "$root/usr/bin/clock" ] || fail "the installed clock cannot be run"
rpm_root -e clock || fail "the removal failed"
left=$(cd "$root" && find . -mindepth 1 -not -path './rpmdb*' -not -type d)
[ -z "$left" ] || fail "the removal left behind: $left"
[ ! -e "$root/usr/share/doc/clock" ] || fail "the removal left /usr/share/doc/clock"
echo "The RPM holds the clock's files, requires its libraries and font, installs and leaves nothing behind"
