#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a while from a copy of its
# seed corpus (the corpus in the repository never grows by itself).
#   scripts/fuzz.sh [seconds per fuzzer, default 600] [fuzzer names...]
# ORVALIS_BUILD_FUZZ: build folder, relative to the repository root (default build-fuzz) or
# absolute. Findings go to <build>/fuzz-trouvailles/<fuzzer>/; fuzz/README.md says what next.
set -euo pipefail

RACINE="$(cd "$(dirname "$0")/.." && pwd)"
DUREE="${1:-600}"
[ $# -gt 0 ] && shift
case "$DUREE" in ''|*[!0-9]*) echo "Durée invalide : $DUREE (un nombre de secondes)" >&2; exit 2 ;; esac

BUILD="${ORVALIS_BUILD_FUZZ:-build-fuzz}"
case "$BUILD" in /*) ;; *) BUILD="$RACINE/$BUILD" ;; esac

# clang and its libFuzzer runtime, as install-deps.sh installs the rest.
manquants=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installation des paquets manquants : ${manquants[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi
"$RACINE/scripts/install-deps.sh"

TOUS=()
for f in "$RACINE"/fuzz/fuzz_*.cpp; do TOUS+=("$(basename "$f" .cpp)"); done
CIBLES=("$@")
[ ${#CIBLES[@]} -eq 0 ] && CIBLES=("${TOUS[@]}")
for c in "${CIBLES[@]}"; do
  [ -f "$RACINE/fuzz/$c.cpp" ] || { echo "Fuzzer inconnu : $c (connus : ${TOUS[*]})" >&2; exit 2; }
done

if [ ! -f "$BUILD/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$RACINE" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVALIS_FUZZ=ON >/dev/null
fi
nice -n 10 ninja -C "$BUILD" "${CIBLES[@]}"

# The files the fuzzers write go to memory: the checks are the same, the runs far faster.
TMP_FUZZ="$(mktemp -d "${ORVALIS_TMP_FUZZ:-/dev/shm}/orvalis-fuzz.XXXXXX" 2>/dev/null || mktemp -d)"
trap 'rm -rf "$TMP_FUZZ"' EXIT

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
bilan=()
for c in "${CIBLES[@]}"; do
  corpus="$BUILD/fuzz-corpus/$c"
  trouvailles="$BUILD/fuzz-trouvailles/$c"
  mkdir -p "$corpus" "$trouvailles"
  cp -n "$RACINE/fuzz/corpus/$c/"* "$corpus/" 2>/dev/null || true
  journal="$trouvailles/journal.txt"
  echo "== $c : $DUREE s"
  set +e
  TMPDIR="$TMP_FUZZ" nice -n 19 "$BUILD/fuzz/$c" "$corpus" -max_total_time="$DUREE" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$trouvailles/" >"$journal" 2>&1
  code=$?
  set -e
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$journal" | grep -o '[0-9]*$' || true)"
  n="$(find "$trouvailles" -maxdepth 1 -type f ! -name journal.txt | wc -l)"
  if [ "$code" -eq 0 ] && [ "$n" -eq 0 ]; then
    bilan+=("$c : rien trouvé (${execs:-?} exécutions)")
  else
    bilan+=("$c : TROUVÉ ($n fichier(s) dans $trouvailles, code $code, ${execs:-?} exécutions)")
  fi
done

echo
printf '%s\n' "${bilan[@]}"
