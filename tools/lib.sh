# Sourced by the scripts of tools/ and bench/: what more than one of them
# needs, said once.

# The repository's root, wherever the sourcing script was started from.
clock_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# identity <key>: a value of package/identity.txt (who makes the clock, how
# catalogues know it, its summary and description).
identity() { sed -n "s/^$1=//p" "$clock_root/package/identity.txt"; }

# installed_files <prefix>: every file an install puts down, one a line,
# each under <prefix> (usr/ in a .deb, /usr/ in an RPM), from
# package/installed-files.txt.
installed_files() {
  grep -v '^#' "$clock_root/package/installed-files.txt" |
    sed -e "s|@APPSTREAM_ID@|$(identity appstream_id)|" -e "s|^|$1|"
}

# export_source_date_epoch: the times packages carry, SOURCE_DATE_EPOCH when
# given, by default the last commit's date, so that the same commit packs
# to the same files.
export_source_date_epoch() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$clock_root" log -1 --format=%ct 2> /dev/null || date +%s)
  fi
  export SOURCE_DATE_EPOCH
}

# The UpgradeCode of package/windows/clock.wxs, which names the codes of
# every version of the Windows installer.
upgrade_code() { grep -o 'UpgradeCode="[^"]*"' "$clock_root/package/windows/clock.wxs" | cut -d'"' -f2; }

# quietly <command>...: runs it, showing what it says only when it fails.
quietly() {
  local output
  if ! output=$("$@" 2>&1); then
    echo "$output" >&2
    return 1
  fi
}

# start_xvfb [Xvfb option...]: an Xvfb of its own, on a display number it
# picks itself; exports DISPLAY and sets xvfb_pid (to be killed by the
# caller). Fails when no server is up within 10 seconds.
start_xvfb() {
  local fifo number=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -nolisten tcp "$@" 3> "$fifo" 2> /dev/null &
  xvfb_pid=$!
  read -r -t 10 number < "$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
}

# named <key> <file>: the value of a line key=value in a file of results,
# such as the packages.txt that tools/package.sh and tools/package-windows.sh
# write beside what they make.
named() { sed -n "s/^$1=//p" "$2"; }
