#!/usr/bin/env bash
# Builds orvalis and starts it on its program folder build/orvalis/ (demonstration course included).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec "${ORVALIS_BUILD:-build}/orvalis/orvalis" "$@"
