#!/usr/bin/env bash
# The test command: installs what a fresh Debian 12 machine lacks, builds everything and runs
# every ctest label (unit, gui, java, e2e, package), then the unit, e2e and gui labels again
# under AddressSanitizer and UndefinedBehaviorSanitizer (preset asan: any report fails the
# test), then builds the fuzz targets with clang and runs each briefly (label fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset default
cmake --build --preset default
ctest --preset default --output-on-failure -j2

cmake --preset asan
cmake --build --preset asan
ctest --preset asan --output-on-failure -j2

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -L fuzz --output-on-failure
