#!/usr/bin/env bash
# Cross-compiles the Windows clock with mingw-w64, after installing what is
# missing, and prints the path of clock.exe: one file, which runs on 64-bit
# Windows with nothing else installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh windows

cmake --preset windows > /dev/null
cmake --build build/windows --target clock
echo "$PWD/build/windows/app/clock.exe"
