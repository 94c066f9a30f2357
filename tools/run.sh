#!/usr/bin/env bash
# Installs what is missing, builds the clock and starts it on $DISPLAY.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh run
cmake --preset release > /dev/null
cmake --build build/release --target clock
exec build/release/app/clock
