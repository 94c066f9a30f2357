#!/usr/bin/env bash
# Runs each fuzz target <name>_fuzz of a fuzz build over its seeds in
# tests/fuzz/corpus/<name> (with tests/fuzz/<name>.dict when there is one,
# and more seeds from tests/fuzz/<name>-seeds.sh, which writes them into the
# folder it is given) and a fixed number of generated inputs: FUZZ_RUNS, or
# the number in tests/fuzz/<name>.runs for a target whose inputs are slow.
# An input that takes longer than the seconds in tests/fuzz/<name>.timeout
# is a finding. New inputs go to a scratch folder, never into the seeds.
set -euo pipefail
build=$1
runs=${FUZZ_RUNS:-20000}
for target in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  target_runs=$runs
  if [ -f "tests/fuzz/$name.runs" ]; then target_runs=$(cat "tests/fuzz/$name.runs"); fi
  options=(-runs="$target_runs")
  if [ -f "tests/fuzz/$name.dict" ]; then options+=(-dict="tests/fuzz/$name.dict"); fi
  if [ -f "tests/fuzz/$name.timeout" ]; then options+=(-timeout="$(cat "tests/fuzz/$name.timeout")"); fi
  scratch=$(mktemp -d)
  seeds=("tests/fuzz/corpus/$name")
  if [ -f "tests/fuzz/$name-seeds.sh" ]; then
    mkdir "$scratch/more-seeds"
    bash "tests/fuzz/$name-seeds.sh" "$scratch/more-seeds"
    seeds+=("$scratch/more-seeds")
  fi
  mkdir "$scratch/new"
  echo "Fuzzing $name for $target_runs inputs"
  "$target" "${options[@]}" "$scratch/new" "${seeds[@]}"
  rm -rf "$scratch"
done
