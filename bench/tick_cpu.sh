#!/usr/bin/env bash
# The processor time of each tick, for programs run side by side, each on
# its own Xvfb with no window manager, so that all of them meet the same
# machine in the same minutes (measured one after the other, the same
# binary's CPU a minute moves by a fifth on these machines):
#
#   bash bench/tick_cpu.sh                       the clock and the least clock
#   bash bench/tick_cpu.sh name=command ...      those programs
#
# Prints, per program, the median of its ticks' CPU time (from the end of a
# wait in poll to the next wait, see bench/TickCpu.cpp) and of the part
# before its requests are written, over the TICKS (60) ticks that follow its
# first WARMUP (65), for programs that tick once a second. The waits themselves (the kernel putting the program to sleep
# and waking it) are not in it; they cost every clock the same.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/xvfb.sh

WARMUP=${WARMUP:-65}
TICKS=${TICKS:-60}

cmake --preset compare > /dev/null
cmake --build build/compare --target clock least_clock tick_cpu > /dev/null
SHIM=$(realpath build/compare/bench/libtick_cpu.so)
if [[ $# -eq 0 ]]; then
  set -- "clock=$(realpath build/compare/app/clock)" "least=$(realpath build/compare/bench/least_clock)"
fi

output=$(mktemp -d)
pids=()
cleanup() {
  kill "${pids[@]}" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$output"
}
trap cleanup EXIT

for program in "$@"; do
  start_server
  pids+=("$server_pid")
  # shellcheck disable=SC2086 # the command is split into its words on purpose
  env TICK_CPU_OUT="$output/${program%%=*}" LD_PRELOAD="$SHIM" ${program#*=} > /dev/null 2>&1 &
  pids+=($!)
done
sleep $((WARMUP + TICKS + 1))

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }
printf "%-10s %6s %14s %18s\n" program ticks "tick µs (med)" "before write (med)"
for program in "$@"; do
  name=${program%%=*}
  # The ticks of the warm-up are left out.
  ticks=$(awk -v warm="$WARMUP" 'NR > warm' "$output/$name" 2> /dev/null || true)
  if [[ -z $ticks ]]; then
    printf "%-10s no ticks recorded (did it start, does it wait in poll?)\n" "$name"
    continue
  fi
  # A tick that wrote nothing has no "before write" figure (-1).
  printf "%-10s %6d %14s %18s\n" "$name" "$(wc -l <<< "$ticks")" "$(cut -d' ' -f1 <<< "$ticks" | median)" \
    "$(awk '$2 >= 0 { print $2 }' <<< "$ticks" | median)"
done
