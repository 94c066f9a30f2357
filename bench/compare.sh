#!/usr/bin/env bash
# Compares the running costs of our clock with the clocks users would pick
# instead, xclock and oclock, each on its own Xvfb with no window manager:
#   - start-up: from exec to the window mapped (median of RUNS runs)
#   - resident and private memory 5 s after start (smaps_rollup)
#   - CPU per minute of the program and of its X server over INTERVAL seconds,
#     WARMUP seconds after start (the steady state of a program that runs all
#     day: the clock's first minute also loads its glyphs and sends each
#     digit's pixels once)
#   - wakeups per second (voluntary + involuntary context switches), the same
#   - system calls per second (strace -c over a second interval, since
#     tracing itself costs wakeups and CPU)
#   - X requests and bytes per second, as xtrace sees them pass between the
#     program and its server, over an interval after WARMUP seconds (a third
#     run of the program, since the trace must stand between it and the server
#     from the start)
# and, as the floor every clock stands on, bench/LeastClock.cpp: a program
# that only wakes once a second and sends a few digits' pixels. Then the
# clock's own instructions under callgrind (deterministic, unlike the times):
# from exec to its first flush, which sends the map, per tick on the
# headless backend with and without a change of text (bench/TickInstructions.cpp),
# and per tick of the real program on X after its first minute.
#
#   bench/compare.sh            builds the clock as tools/run.sh does, in build/compare
#   CLOCK=path bench/compare.sh measures that clock binary instead
# Needs xvfb, x11-apps, x11-utils (xev), strace, xtrace and valgrind; not run by the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/xvfb.sh

RUNS=${RUNS:-7}
INTERVAL=${INTERVAL:-60}
# Long enough for the clock to have sent every patch of a minute's ticks once.
# At least 5 s, when the memory is read.
WARMUP=${WARMUP:-65}

cmake --preset compare > /dev/null
cmake --build build/compare --target clock least_clock tick_instructions > /dev/null
CLOCK=$(realpath "${CLOCK:-build/compare/app/clock}")
LEAST=$(realpath build/compare/bench/least_clock)
TICKS=$(realpath build/compare/bench/tick_instructions)

server_pid=""
xev_pid=""
program_pid=""
cleanup() {
  for pid in $program_pid $xev_pid $server_pid; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
}
trap cleanup EXIT

stop() {
  kill "$1" 2> /dev/null || true
  wait "$1" 2> /dev/null || true
}

# Nanoseconds the process has run on a CPU, from the scheduler's account
# (finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }

switches() {
  awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum }' "/proc/$1/status"
}

kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup"; }

# Milliseconds from exec to the first window mapped on the root, seen by
# xev; one line per run.
startup_runs() {
  local -a command=("$@")
  exec 4< <(stdbuf -oL xev -root -event substructure 2> /dev/null)
  xev_pid=$!
  sleep 0.5
  for _ in $(seq "$RUNS"); do
    local start=$EPOCHREALTIME line
    "${command[@]}" > /dev/null 2>&1 &
    program_pid=$!
    while read -r line <&4; do
      if [[ $line == MapNotify* ]]; then break; fi
    done
    local end=$EPOCHREALTIME
    stop "$program_pid"
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
    sleep 0.3
  done
  stop "$xev_pid"
  exec 4<&-
}

# A display number no server or proxy uses, for xtrace's own.
free_display() {
  local number=50
  while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done
  echo "$number"
}

# Requests and bytes a second that the program sends its server, counted
# from xtrace's lines ("000:<:seq: length: Request...") over INTERVAL.
traffic() {
  local trace
  trace=$(mktemp)
  xtrace -n -d "$DISPLAY" -D ":$(free_display)" -o "$trace" -- "$@" > /dev/null 2>&1 &
  local xtrace_pid=$!
  sleep "$WARMUP"
  local before
  before=$(wc -l < "$trace")
  sleep "$INTERVAL"
  local counted
  counted=$(tail -n +"$((before + 1))" "$trace" | head -n -1 |
    awk -F: -v t="$INTERVAL" '$2 == "<" { n++; bytes += $4 } END { printf "%.2f %.0f", n / t, bytes / t }')
  pkill -P "$xtrace_pid" 2> /dev/null || true
  stop "$xtrace_pid"
  rm -f "$trace"
  echo "$counted"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
  local name=$1
  shift
  start_server
  local startup
  startup=$(startup_runs "$@" | median)

  "$@" > /dev/null 2>&1 &
  program_pid=$!
  sleep 5
  local rss private
  rss=$(kib "$program_pid" Rss)
  private=$(($(kib "$program_pid" Private_Clean) + $(kib "$program_pid" Private_Dirty)))
  # A minute's ticks as a program runs all day, after its caches filled.
  sleep $((WARMUP - 5))

  local cpu0 server0 switches0 cpu1 server1 switches1
  cpu0=$(cpu_ns "$program_pid")
  server0=$(cpu_ns "$server_pid")
  switches0=$(switches "$program_pid")
  sleep "$INTERVAL"
  cpu1=$(cpu_ns "$program_pid")
  server1=$(cpu_ns "$server_pid")
  switches1=$(switches "$program_pid")

  local trace
  trace=$(mktemp)
  strace -c -f -p "$program_pid" -o "$trace" 2> /dev/null &
  local strace_pid=$!
  sleep "$INTERVAL"
  kill -INT "$strace_pid"
  wait "$strace_pid" 2> /dev/null || true
  local calls
  calls=$(awk '$NF == "total" { print $4 }' "$trace")
  rm -f "$trace"

  stop "$program_pid"
  program_pid=""
  local requests bytes
  read -r requests bytes < <(traffic "$@")
  stop "$server_pid"
  server_pid=""

  awk -v name="$name" -v startup="$startup" -v rss="$rss" -v private="$private" -v t="$INTERVAL" \
    -v cpu=$((cpu1 - cpu0)) -v server=$((server1 - server0)) -v sw=$((switches1 - switches0)) \
    -v calls="${calls:-0}" -v requests="$requests" -v bytes="$bytes" 'BEGIN {
      printf "%-8s %10.1f %9.1f %9.1f %12.2f %12.2f %9.2f %10.2f %8.2f %7d\n", name, startup, rss / 1024,
             private / 1024, cpu / 1e6 * 60 / t, server / 1e6 * 60 / t, sw / t, calls / t, requests, bytes
    }'
}

printf "%-8s %10s %9s %9s %12s %12s %9s %10s %8s %7s\n" program "start ms" "RSS MiB" "priv MiB" "CPU ms/min" \
  "X ms/min" "wakeup/s" "syscall/s" "X req/s" "X B/s"
measure clock "$CLOCK"
measure xclock xclock -digital -update 1
measure xclock-t xclock -digital -strftime '%H:%M:%S' -update 1
measure oclock oclock
measure least "$LEAST"
echo "(${RUNS} start-up runs each, intervals of ${INTERVAL} s, $(nproc) cores)"

# Instructions from exec to the first XFlush (the window's map request
# leaves then), and of one tick.
start_server
profile=$(mktemp -d)
valgrind --tool=callgrind --callgrind-out-file="$profile/start" --dump-before=XFlush "$CLOCK" > /dev/null 2>&1 &
program_pid=$!
until [[ -s $profile/start.1 ]]; do sleep 0.2; done
stop "$program_pid"
program_pid=""
stop "$server_pid"
server_pid=""
startup=$(awk '/^summary:/ { print $2 }' "$profile/start.1")
tick() {
  local ticks
  ticks=$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$profile/$1" "$TICKS" "$1" 2> /dev/null)
  awk -v n="$ticks" '/^summary:/ { print int($2 / n) }' "$profile/$1"
}
printf "instructions: start-up to map %s, tick with new text %s, tick with the same text %s\n" "$startup" \
  "$(tick changed)" "$(tick unchanged)"

# The real program's tick on X, everything in the process counted (the
# backend, Xlib, the C library): instrumented for REAL_TICKS seconds after the
# first minute, divided by the ticks the clock's handler saw (so it needs the
# clock's symbols, as the build has them).
start_server
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$profile/real" "$CLOCK" > /dev/null 2>&1 &
program_pid=$!
sleep "$WARMUP"
callgrind_control -i on "$program_pid" > /dev/null 2>&1
sleep "${REAL_TICKS:-40}"
callgrind_control -i off "$program_pid" > /dev/null 2>&1
callgrind_control -d "$program_pid" > /dev/null 2>&1
stop "$program_pid"
program_pid=""
stop "$server_pid"
server_pid=""
real=$(ls "$profile"/real.* | head -1)
ticks=$(callgrind_annotate --tree=caller "$real" 2> /dev/null | grep -B1 '\*  .*TForm1::Timer1Timer' | head -1 |
  sed -E 's/.*\(([0-9,]+)x\).*/\1/' | tr -d ,)
awk -v n="$ticks" '/^totals:/ { printf "instructions: a tick on X, whole program, %d (over %d ticks)\n", $2 / n, n }' "$real"
rm -rf "$profile"
