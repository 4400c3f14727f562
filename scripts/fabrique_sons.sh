#!/usr/bin/env bash
# Refait les sons d'effet des écrans d'exercice (resources/echec??.wav, reussi??.wav, annule??.wav,
# pointe??.wav, possib??.wav) avec sox : sons de synthèse, 22050 Hz, mono, 16 bits, crête à -6 dBFS.
# Usage : scripts/fabrique_sons.sh [dossier de destination]   (par défaut : resources/)
# Sans tramage (-D) : deux exécutions donnent les mêmes fichiers, octet pour octet.
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "sox est introuvable : installez-le (apt-get install -y sox)." >&2
  exit 1
fi

DEST="${1:-$(cd "$(dirname "$0")/.." && pwd)/resources}"
mkdir -p "$DEST"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

FORMAT=(-r 22050 -c 1 -b 16)
n=0

# Une note de cloche : fondamentale et octave, attaque douce, décroissance logarithmique,
# décalée de RETARD secondes. ton FICHIER FREQ DUREE RETARD [HARMONIQUE]
ton() {
  local f="$1" freq="$2" duree="$3" retard="$4" harm="${5:-oui}"
  local onde=(sine "$freq")
  [ "$harm" = oui ] && onde+=(sine mix "$(awk "BEGIN{print $freq*2}")")
  sox -D -n "${FORMAT[@]}" "$f" synth "$duree" "${onde[@]}" \
    fade h 0.006 fade l 0 "$duree" "$(awk "BEGIN{print $duree*0.92}")" pad "$retard"
}

# Un glissando doux d'une fréquence à une autre, qui s'éteint peu à peu. glisse FICHIER F1 F2 DUREE
glisse() {
  sox -D -n "${FORMAT[@]}" "$1" synth "$4" sine "$2-$3" \
    fade h 0.008 fade l 0 "$4" "$(awk "BEGIN{print $4*0.85}")"
}

# Un tic très bref suivi d'un peu de silence (durée totale 0,16 s).
# tic FICHIER FREQ LONGUEUR_DU_TIC
tic() {
  sox -D -n "${FORMAT[@]}" "$1" synth "$3" sine "$2" sine mix "$(awk "BEGIN{print $2*2.7}")" \
    fade h 0.001 fade l 0 "$3" "$(awk "BEGIN{print $3*0.95}")" pad 0 "$(awk "BEGIN{print 0.16-$3}")"
}

# Mélange les notes données, filtre, ramène la crête à -6 dBFS et adoucit la toute fin.
# finit NOM_DU_SON "EFFETS" NOTE...
finit() {
  local nom="$1" effets="$2"
  shift 2
  if [ "$#" -gt 1 ]; then
    sox -D -m "$@" "$TMP/mix.wav"
  else
    cp "$1" "$TMP/mix.wav"
  fi
  # shellcheck disable=SC2086
  sox -D "$TMP/mix.wav" "${FORMAT[@]}" "$DEST/$nom.wav" $effets norm -6 fade h 0 -0 0.01
  rm -f "$TMP"/*.wav
  n=$((n + 1))
}

# Notes (Hz)
G3=196.00; C4=261.63; D4=293.66; E4=329.63; F3=174.61; A3=220.00; B3=246.94
C5=523.25; D5=587.33; E5=659.25; F5=698.46; G5=783.99; A5=880.00; C6=1046.50

# reussi : bonne réponse, clair et montant.
ton "$TMP/a.wav" $C5 0.35 0;    ton "$TMP/b.wav" $E5 0.35 0.09; ton "$TMP/c.wav" $G5 0.35 0.18
finit reussi01 "" "$TMP/a.wav" "$TMP/b.wav" "$TMP/c.wav"
ton "$TMP/a.wav" $G5 0.40 0;    ton "$TMP/b.wav" $C6 0.40 0.12
finit reussi02 "" "$TMP/a.wav" "$TMP/b.wav"
ton "$TMP/a.wav" $C5 0.40 0;    ton "$TMP/b.wav" $E5 0.40 0.07; ton "$TMP/c.wav" $G5 0.40 0.14
ton "$TMP/d.wav" $C6 0.50 0.21
finit reussi03 "" "$TMP/a.wav" "$TMP/b.wav" "$TMP/c.wav" "$TMP/d.wav"
ton "$TMP/a.wav" $F5 0.30 0;    ton "$TMP/b.wav" $A5 0.30 0.10; ton "$TMP/c.wav" $C6 0.35 0.20
finit reussi04 "" "$TMP/a.wav" "$TMP/b.wav" "$TMP/c.wav"

# echec : mauvaise réponse, doux et descendant, sans dureté (sinus purs, aigus coupés).
ton "$TMP/a.wav" $E4 0.25 0 non;  ton "$TMP/b.wav" $C4 0.30 0.18 non
finit echec01 "lowpass 1500" "$TMP/a.wav" "$TMP/b.wav"
glisse "$TMP/a.wav" 440 330 0.35
finit echec02 "lowpass 1500" "$TMP/a.wav"
ton "$TMP/a.wav" $A3 0.25 0;      ton "$TMP/b.wav" $F3 0.32 0.18
finit echec03 "lowpass 1200" "$TMP/a.wav" "$TMP/b.wav"
ton "$TMP/a.wav" $D4 0.20 0 non;  ton "$TMP/b.wav" $B3 0.20 0.14 non
ton "$TMP/c.wav" $G3 0.30 0.28 non
finit echec04 "lowpass 1500" "$TMP/a.wav" "$TMP/b.wav" "$TMP/c.wav"

# annule : action défaite, petit bip neutre.
ton "$TMP/a.wav" 660 0.16 0 non
finit annule01 "" "$TMP/a.wav"
glisse "$TMP/a.wav" 520 440 0.16
finit annule02 "" "$TMP/a.wav"
ton "$TMP/a.wav" $D5 0.08 0 non;  ton "$TMP/b.wav" $D5 0.09 0.09 non
finit annule03 "" "$TMP/a.wav" "$TMP/b.wav"

# pointe : clic, tic très bref.
tic "$TMP/a.wav" 1800 0.03
finit pointe01 "" "$TMP/a.wav"
tic "$TMP/a.wav" 1200 0.035
finit pointe02 "" "$TMP/a.wav"
tic "$TMP/a.wav" 900 0.05
finit pointe03 "lowpass 4000" "$TMP/a.wav"

# possib : réponse possible, doux, neutre à positif.
ton "$TMP/a.wav" $A5 0.50 0
finit possib01 "lowpass 3000" "$TMP/a.wav"
ton "$TMP/a.wav" $C5 0.25 0;      ton "$TMP/b.wav" $D5 0.30 0.15
finit possib02 "lowpass 3000" "$TMP/a.wav" "$TMP/b.wav"
ton "$TMP/a.wav" $D5 0.45 0;      ton "$TMP/b.wav" $A5 0.45 0
finit possib03 "lowpass 3000" "$TMP/a.wav" "$TMP/b.wav"

echo "$n sons écrits dans $DEST"
