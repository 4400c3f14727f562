#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $ORVALIS_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
B=${ORVALIS_BUILD:-build}
[ -f "$B/build.ninja" ] || cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$B"
