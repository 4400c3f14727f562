#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $ORVALIS_BUILD).
# ORVALIS_SANITIZE=1: AddressSanitizer and UndefinedBehaviorSanitizer, into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
options=()
if [ "${ORVALIS_SANITIZE:-0}" = 1 ]; then
  B=${ORVALIS_BUILD:-build-asan}
  options+=(-DORVALIS_SANITIZE=ON)
else
  B=${ORVALIS_BUILD:-build}
fi
[ -f "$B/build.ninja" ] || cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$B"
