#!/usr/bin/env bash
# Builds orvalis and runs every test (offscreen; real sound on a private PulseAudio null sink).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
B=${ORVALIS_BUILD:-build}
export QT_QPA_PLATFORM=offscreen
cd "$B"
ctest --output-on-failure -j2 "$@"
