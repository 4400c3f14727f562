#!/usr/bin/env bash
# Builds orvalis and runs every test (offscreen; real sound on a private PulseAudio null sink).
# ORVALIS_SANITIZE=1: the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-asan/; any memory error, leak of our own or undefined behaviour fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ "${ORVALIS_SANITIZE:-0}" = 1 ]; then
  B=${ORVALIS_BUILD:-build-asan}
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=0"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  B=${ORVALIS_BUILD:-build}
fi
export QT_QPA_PLATFORM=offscreen
cd "$B"
ctest --output-on-failure -j2 "$@"
