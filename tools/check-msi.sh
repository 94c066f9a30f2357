#!/usr/bin/env bash
# check-msi.sh <clock.exe> <version>: the Windows installer end to end
# under Wine, in a Wine prefix and on an Xvfb of its own. It makes the MSI
# of <clock.exe> twice (the same file both times) and one of a higher
# version, then: a silent install puts the program, the licence and the
# Start-menu shortcut in place and registers the Apps & features entry
# (without modify and repair); the shortcut starts the clock; the upgrade
# leaves one entry; a downgrade is refused; a silent uninstall removes the
# program, the shortcut and the entry, and leaves nothing of the clock's;
# a folder chosen at install is remembered and emptied at uninstall.
# Exits with 77 (skipped) when Wine or the MSI tools are missing, unless
# CLOCK_REQUIRE_WINE=1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
exe=$(realpath "$1")
version=$2
for tool in wine Xvfb xdotool wixl msibuild uuidgen faketime; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed: skipped (tools/install-deps.sh test installs it)"
    [ "${CLOCK_REQUIRE_WINE:-0}" = 1 ] && exit 1
    exit 77
  fi
done
fail() {
  echo "MSI check: $*" >&2
  exit 1
}
work=$(mktemp -d)
xvfb_pid=""
export WINEPREFIX=$work/prefix
cleanup() {
  "$clock_root/tools/run-under-wine.sh" "$WINEPREFIX" --stop
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# One time for every MSI made here, whatever happens to the repository meanwhile.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
make_msi() { bash "$clock_root/tools/make-msi.sh" "$exe" "$1" "$2"; }
product=$(make_msi "$version" "$work/clock.msi")
make_msi "$version" "$work/again.msi" > /dev/null
cmp -s "$work/clock.msi" "$work/again.msi" || fail "the MSI differs when made again"
newer="$(( ${version%%.*} + 1 )).0"
newerProduct=$(make_msi "$newer" "$work/newer.msi")

start_xvfb || fail "Xvfb did not start"
"$clock_root/tools/run-under-wine.sh" "$WINEPREFIX" --start > /dev/null
wine() { "$clock_root/tools/run-under-wine.sh" "$WINEPREFIX" "$@"; }
msiexec() { wine msiexec "$@" > /dev/null 2>&1; }

drive=$WINEPREFIX/drive_c
user=$(find "$drive/users" -mindepth 1 -maxdepth 1 -not -name Public -printf '%f\n' | head -1)
folder=$drive/users/$user/AppData/Local/Programs/Clock
shortcut="$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Clock.lnk"
# Wine keeps a per-user MSI's entry under HKLM, Windows under HKCU: either.
entry() { # entry <product code> <value>: the value of the product's Apps & features entry
  local hive
  for hive in HKCU HKLM; do
    wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" /v "$2" 2> /dev/null |
      tr -d '\r' | awk -v name="$2" '$1 == name {print $NF}'
  done | head -1
}
listing() { (cd "$drive" && find . | LC_ALL=C sort); }
listing > "$work/before"

msiexec /i "$work/clock.msi" /qn || fail "the install failed"
cmp -s "$folder/clock.exe" "$exe" || fail "clock.exe is not installed in $folder"
[ -f "$folder/LICENSE.txt" ] || fail "the licence is not installed"
[ -f "$shortcut" ] || fail "the Start-menu shortcut is missing"
strings "$shortcut" | grep -q 'AppData\\Local\\Programs\\Clock\\clock.exe' || fail "the shortcut does not start clock.exe"
[ "$(entry "$product" DisplayVersion)" = "$version" ] || fail "no Apps & features entry for $version"
if [ "$(entry "$product" NoModify)" != 0x1 ] || [ "$(entry "$product" NoRepair)" != 0x1 ]; then
  fail "the entry offers to modify or repair"
fi

wine start "$(winepath -w "$shortcut" 2> /dev/null)" > /dev/null 2>&1
for _ in $(seq 60); do xdotool search --classname clock.exe > /dev/null 2>&1 && break; sleep 0.5; done
xdotool search --classname clock.exe > /dev/null 2>&1 || fail "the shortcut did not start the clock"
wine taskkill /im clock.exe > /dev/null 2>&1 || true
for _ in $(seq 60); do pgrep -f 'Programs\\Clock\\clock.exe' > /dev/null || break; sleep 0.5; done
! pgrep -f 'Programs\\Clock\\clock.exe' > /dev/null || fail "the clock did not end"

msiexec /i "$work/newer.msi" /qn || fail "the upgrade to $newer failed"
[ "$(entry "$newerProduct" DisplayVersion)" = "$newer" ] || fail "no Apps & features entry for $newer"
[ -z "$(entry "$product" DisplayVersion)" ] || fail "the entry for $version is still there after the upgrade"
if msiexec /i "$work/clock.msi" /qn; then fail "the downgrade to $version was not refused"; fi
[ "$(entry "$newerProduct" DisplayVersion)" = "$newer" ] || fail "the refused downgrade removed $newer"

msiexec /x "$work/newer.msi" /qn || fail "the uninstall failed"
[ ! -e "$folder" ] || fail "the uninstall left $folder"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
[ -z "$(entry "$newerProduct" DisplayVersion)" ] || fail "the uninstall left the Apps & features entry"
! wine reg query 'HKCU\Software\Clock' > /dev/null 2>&1 || fail "the uninstall left HKCU\\Software\\Clock"

# A folder of the user's choice: the uninstall finds it again.
msiexec /i "$work/clock.msi" /qn 'INSTALLDIR=C:\Apps\Clock' || fail "the install into C:\\Apps\\Clock failed"
[ -f "$drive/Apps/Clock/clock.exe" ] || fail "clock.exe is not in the chosen folder"
msiexec /x "$work/clock.msi" /qn || fail "the uninstall from C:\\Apps\\Clock failed"
[ ! -e "$drive/Apps/Clock" ] || fail "the uninstall left C:\\Apps\\Clock"
rmdir "$drive/Apps"

# What Windows Installer keeps for itself may stay; nothing of the clock's.
listing > "$work/after"
left=$(comm -13 "$work/before" "$work/after" |
       grep -vxE '\./users/[^/]+/AppData/Local/Programs|\./users/[^/]+/AppData/Roaming/Microsoft/Installer|\./windows/Installer' ||
       true)
[ -z "$left" ] || fail "the uninstall left behind:
$left"
echo "The MSI installs, starts the clock from its shortcut, upgrades, refuses a downgrade and uninstalls cleanly"
