#!/usr/bin/env bash
# Installs what is missing, builds the clock and starts it on $DISPLAY.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel > /dev/null
cmake --build build/release --target clock
exec build/release/app/clock
