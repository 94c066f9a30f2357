#!/usr/bin/env bash
# Runs each fuzz target <name>_fuzz of a fuzz build over its seeds in
# tests/fuzz/corpus/<name> (with tests/fuzz/<name>.dict when there is one) and
# a fixed number of generated inputs: FUZZ_RUNS, or the number in
# tests/fuzz/<name>.runs for a target whose inputs are slow. New inputs go to
# a scratch folder, never into the seeds.
set -euo pipefail
build=$1
runs=${FUZZ_RUNS:-20000}
for target in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  target_runs=$runs
  if [ -f "tests/fuzz/$name.runs" ]; then target_runs=$(cat "tests/fuzz/$name.runs"); fi
  options=(-runs="$target_runs")
  if [ -f "tests/fuzz/$name.dict" ]; then options+=(-dict="tests/fuzz/$name.dict"); fi
  scratch=$(mktemp -d)
  echo "Fuzzing $name for $target_runs inputs"
  "$target" "${options[@]}" "$scratch" "tests/fuzz/corpus/$name"
  rm -rf "$scratch"
done
