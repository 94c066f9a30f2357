#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once as built
# normally, the Debian package made of that build end to end, the fuzz
# targets for a fixed number of inputs, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build's tests under Wine. Any
# failure fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh test

# Each stage says when it starts, so that the log shows where the time goes.
stage() { echo "== $1 (${SECONDS} s so far)"; }

stage "the tests"
# No optimisation and no debug information: the tests build fastest so.
cmake --preset test > /dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j2
source tools/lib.sh
bash tools/package.sh build/test > /dev/null
bash tools/check-package.sh "$(named deb build/test/packages.txt)"
bash tools/check-rpm.sh "$(named rpm build/test/packages.txt)"
stage "the packager's build"
bash tools/check-packager-build.sh

stage "the fuzz targets"
cmake --preset fuzz > /dev/null
cmake --build build/fuzz
bash tools/run-fuzzers.sh build/fuzz

stage "the tests under the sanitizers"
cmake --preset sanitize > /dev/null
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j2

stage "the Windows build and its tests under Wine"
# Wine has just been installed: a Windows test that cannot run fails here
# rather than being skipped.
cmake --preset windows > /dev/null
cmake --build build/windows
CLOCK_REQUIRE_WINE=1 ctest --test-dir build/windows --output-on-failure -j2

stage "the packages built again elsewhere"
bash tools/check-reproducible.sh build/test build/windows
stage "done"
