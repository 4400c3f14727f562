#!/usr/bin/env bash
# Remakes the pictures and sounds of the demonstration course (the build does not run it).
# Needs imagemagick, espeak-ng and sox.
set -euo pipefail
cd "$(dirname "$0")/../demo/cours/Decouverte/modules"

M=MOD_ORV_B521A1
# A house in the sun, drawn for the first document.
convert -size 640x400 gradient:'#bfe6ff-#f2fbff' \
  -fill '#7cc26b' -draw 'rectangle 0,300 640,400' \
  -fill '#ffd23f' -stroke '#f0a800' -strokewidth 4 -draw 'circle 520,90 565,90' \
  -stroke none -fill '#f3e3c3' -draw 'rectangle 170,190 390,320' \
  -fill '#c8423b' -draw 'polygon 150,195 280,100 410,195' \
  -fill '#7a4b2a' -draw 'rectangle 255,245 305,320' \
  -fill '#8fd3ff' -stroke '#ffffff' -strokewidth 4 -draw 'rectangle 195,215 240,255' \
  -draw 'rectangle 325,215 370,255' \
  -stroke '#2f7d32' -strokewidth 6 -draw 'line 470,300 470,230' -stroke none \
  -fill '#3f9e48' -draw 'circle 470,215 505,215' \
  "$M/maison.png"

# The text of the first document, read aloud.
espeak-ng -v fr -s 140 -w /tmp/orvalis_bienvenue.wav \
  "Bonjour ! Voici la maison de Léa. Le soleil brille, et l'arbre est tout vert. Clique sur Suite quand tu as fini de lire."
sox /tmp/orvalis_bienvenue.wav -r 22050 -c 1 -b 16 "$M/bienvenue.wav" norm -3
rm -f /tmp/orvalis_bienvenue.wav
