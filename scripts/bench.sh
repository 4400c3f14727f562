#!/usr/bin/env bash
# Builds in Release into build-bench/ (or $ORVALIS_BUILD_BENCH) and runs every benchmark. Each
# prints its figures and, last, the ratios measured side by side in the same run.
#   ./scripts/bench.sh                 all of them
#   ./scripts/bench.sh demarrage lecon only those (demarrage, lecon, connexion, dezip, reindexation, export, rtf)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
B=${ORVALIS_BUILD_BENCH:-build-bench}
[ -f "$B/build.ninja" ] || cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B" --target orvalis orvalis_demo orvalis_ressources orvalis_reglages_demo fenetre_vide bench_demarrage bench_lecon \
  bench_connexion bench_dezip bench_reindexation bench_export bench_rtf

choisis=("$@")
[ ${#choisis[@]} -eq 0 ] && choisis=(demarrage lecon connexion dezip reindexation export rtf)

# A private X server, and a home of its own so that no real documents folder is touched.
tmp=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || { ecran=":$n"; break; }; done
Xvfb "$ecran" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${ecran#:}" ] && break; sleep 0.1; done
# The runtime folder (the single-instance lock) is in memory, as a desktop session's is.
run=$(mktemp -d -p /dev/shm)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$tmp" "$run"' EXIT
export DISPLAY=$ecran HOME=$tmp/maison QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$run
mkdir -p "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"

# The program folder as the build lays it out, the first-start question already answered.
prog=$tmp/orvalis
cp -r "$B/orvalis" "$prog"
mkdir -p "$prog/bilan"
printf '[AVEC_BILAN]1\r\n[AVEC_CLAVIER]0\r\n' > "$prog/bilan/param.txt"

resume=()
for b in "${choisis[@]}"; do
  echo "== $b"
  case $b in
    demarrage) "$B/bench/bench_demarrage" "$prog/orvalis" "$B/bench/fenetre_vide" | tee "$tmp/sortie" ;;
    lecon) "$B/bench/bench_lecon" "$prog" | tee "$tmp/sortie" ;;
    connexion) "$B/bench/bench_connexion" | tee "$tmp/sortie" ;;
    dezip) "$B/bench/bench_dezip" --benchmark_min_time=0.5 | tee "$tmp/sortie" ;;
    reindexation) "$B/bench/bench_reindexation" | tee "$tmp/sortie" ;;
    export) "$B/bench/bench_export" | tee "$tmp/sortie" ;;
    rtf) "$B/bench/bench_rtf" | tee "$tmp/sortie" ;;
    *) echo "banc inconnu : $b" >&2; exit 2 ;;
  esac
  resume+=("$b : $(tail -n 1 "$tmp/sortie")")
done
echo "== ratios"
printf '%s\n' "${resume[@]}"
