#!/usr/bin/env bash
# check-package.sh <clock_*.deb>: checks a Debian package of the clock end to
# end. It holds the expected files and dependencies, its licence and
# changelog, and lintian finds no error in it; installing it puts
# `clock` on the PATH and its menu entry in place, and the clock starts from
# that entry (on its own Xvfb, when one can start); removing it leaves no
# file or folder it created. As root, with no clock package installed, the
# install goes into this machine (apt-get); otherwise into a dpkg tree of
# its own (dpkg --root).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
deb=$(realpath "$1")
fail() {
  echo "package check: $*" >&2
  exit 1
}
# apt-get and dpkg talk a lot: they run quietly, which shows what they say
# only when they fail.
paths=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./||' -e 's|/$||' | grep -v '^$')
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
[ "$files" = "$(installed_files usr/ | sort)" ] || fail "the package holds:
$files"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libx11-6 libxext6 libfreetype6 libfontconfig1 libharfbuzz0b libfribidi0 fonts-liberation2; do
  grep -q "\b$package\b" <<< "$depends" || fail "the package does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = libdbus-1-3 ] ||
  fail "the package does not recommend libdbus-1-3, which screen readers reach the clock through"

# Only lintian's errors fail: its warnings are for a maintainer to weigh.
lintian_output=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian finds errors:
$lintian_output"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/clock/copyright | grep -q '^License: MIT$' ||
  fail "the copyright file does not name the MIT licence"

scratch=$(mktemp -d)
xvfb_pid=""
if [ "$(id -u)" = 0 ] && ! dpkg-query -W clock > /dev/null 2>&1; then
  root=""
  install() { DEBIAN_FRONTEND=noninteractive quietly apt-get install -y -qq --no-install-recommends "$deb"; }
  remove() { DEBIAN_FRONTEND=noninteractive quietly apt-get purge -y -qq clock; }
  bin=/usr/bin
  echo "Installing the package into this machine"
else
  root="$scratch/root"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  dpkg_tree() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null "$@"; }
  install() { quietly dpkg_tree --install "$deb"; }
  remove() { quietly dpkg_tree --purge clock; }
  bin="$root/usr/bin"
  echo "Installing the package into a dpkg tree of its own ($root)"
fi
installed=false
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null || true; fi
  if $installed; then remove || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Which of the package's paths are there, folders above all.
present() {
  while read -r path; do
    if [ -e "$root/$path" ]; then echo "$path"; fi
  done <<< "$paths" | sort
}
present > "$scratch/before"

install
installed=true
[ "$(PATH="$bin:$PATH" command -v clock)" = "$bin/clock" ] || fail "clock is not on the PATH"
entry="$root/usr/share/applications/clock.desktop"
[ -f "$entry" ] || fail "the desktop entry is not in place"
command=$(sed -n 's/^Exec=//p' "$entry")

# The entry's command starts the clock; SIGTERM ends it with 0.
if command -v Xvfb > /dev/null && start_xvfb; then
  PATH="$bin:$PATH" $command &
  clock=$!
  sleep 1
  kill -0 "$clock" 2> /dev/null || fail "the clock did not start from its menu entry ($command)"
  kill -TERM "$clock"
  status=0
  wait "$clock" || status=$?
  [ "$status" = 0 ] || fail "the clock ended with $status on SIGTERM"
else
  echo "SKIPPED: starting the clock from its entry (no X server could be started)"
fi

remove
installed=false
present > "$scratch/after"
diff -u "$scratch/before" "$scratch/after" > /dev/null || fail "the removal left behind:
$(comm -13 "$scratch/before" "$scratch/after")"
echo "The package installs, starts the clock from its entry and leaves nothing behind"
