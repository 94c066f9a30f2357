#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, quietly and in the build's
# own prefix, so that the tests neither touch the user's ~/.wine nor wait on
# Wine's install dialogs:
#   run-under-wine.sh PREFIX PROGRAM.exe [ARGUMENT...]   runs the program
#   run-under-wine.sh PREFIX --start                     makes or updates the prefix
#   run-under-wine.sh PREFIX --stop                      ends the prefix's server
# Exits with 77 when Wine is not installed, which ctest reports as skipped;
# with CLOCK_REQUIRE_WINE=1 (the test command, which installs Wine) a missing
# Wine fails instead.
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if ! command -v wine > /dev/null; then
  if [ "${CLOCK_REQUIRE_WINE:-0}" = 1 ]; then
    echo "Wine is not installed"
    exit 1
  fi
  echo "Wine is not installed: skipped (tools/install-deps.sh test installs it)"
  exit 77
fi

case "$1" in
  --start)
    mkdir -p "$WINEPREFIX"
    # A server that a broken earlier run left behind goes first.
    wineserver -k 2> /dev/null || true
    # One server and one set of Wine's services for the whole run: when they
    # ended with each program, every program would wait seconds for them to
    # start again. The server outlives its last program by a minute, so that
    # an interrupted run leaves nothing behind for long. Neither may hold the
    # output of this command open, or ctest would wait for them to end.
    wineserver -p60 < /dev/null > /dev/null 2>&1
    log="$WINEPREFIX/wineboot.log"
    if ! wineboot -i < /dev/null > "$log" 2>&1; then
      cat "$log"
      exit 1
    fi ;;
  # Only this prefix's server, not Wine programs of other prefixes; none
  # running any more is as good.
  --stop) wineserver -k 2> /dev/null || true ;;
  *) exec wine "$@" ;;
esac
