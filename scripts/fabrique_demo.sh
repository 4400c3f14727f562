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
  -depth 8 "$M/maison.png"

# The text of the first document, read aloud.
espeak-ng -v fr -s 140 -w /tmp/orvalis_bienvenue.wav \
  "Bonjour ! Voici la maison de Léa. Le soleil brille, et l'arbre est tout vert. Clique sur Suite quand tu as fini de lire."
sox /tmp/orvalis_bienvenue.wav -r 22050 -c 1 -b 16 "$M/bienvenue.wav" norm -3
rm -f /tmp/orvalis_bienvenue.wav

M=MOD_ORV_B521B1
# A garden: a tree, the sun, red and yellow flowers, a bird on a branch and a cat asleep.
convert -size 420x480 gradient:'#9fd8ff-#e8f7ff' \
  -fill '#7cc26b' -draw 'rectangle 0,330 420,480' \
  -fill '#ffd23f' -stroke '#f0a800' -strokewidth 4 -draw 'circle 350,70 390,70' -stroke none \
  -fill '#7a4b2a' -draw 'rectangle 95,170 130,350' \
  -stroke '#7a4b2a' -strokewidth 10 -draw 'line 125,220 215,185' -stroke none \
  -fill '#3f9e48' -draw 'circle 112,140 185,140' -draw 'circle 60,190 110,190' -draw 'circle 165,195 215,195' \
  -fill '#4a6fd1' -draw 'ellipse 205,168 20,13 0,360' -draw 'circle 222,158 232,158' \
  -fill '#f0a800' -draw 'polygon 230,157 246,161 230,165' \
  -fill '#ffffff' -draw 'circle 224,156 227,156' -fill '#000000' -draw 'circle 225,156 226,156' \
  -fill '#8c8c8c' -draw 'ellipse 170,360 42,20 0,360' -draw 'circle 212,350 230,350' \
  -draw 'polygon 202,337 207,322 214,336' -draw 'polygon 216,335 224,321 227,338' \
  -stroke '#8c8c8c' -strokewidth 7 -draw 'line 130,368 105,355' -stroke none \
  -stroke '#404040' -strokewidth 2 -draw 'line 206,350 212,352' -draw 'line 216,352 222,350' -stroke none \
  -stroke '#2f7d32' -strokewidth 4 -draw 'line 280,460 280,395' -draw 'line 330,465 330,405' \
  -draw 'line 380,460 380,390' -draw 'line 250,470 250,415' -stroke none \
  -fill '#e53935' -draw 'circle 280,390 294,390' -draw 'circle 380,385 394,385' \
  -fill '#fdd835' -draw 'circle 330,400 344,400' -draw 'circle 250,410 262,410' \
  -fill '#6d4c41' -draw 'circle 280,390 285,390' -draw 'circle 380,385 385,385' \
  -draw 'circle 330,400 335,400' -draw 'circle 250,410 254,410' \
  -depth 8 "$M/jardin.png"

# The text of the garden screen, read aloud (the words of the gaps included).
espeak-ng -v fr -s 130 -w /tmp/orvalis_jardin.wav \
  "Dans le jardin, le chat dort sous l'arbre. Le soleil brille dans le ciel bleu. Les fleurs sont rouges et jaunes. Un petit oiseau chante sur la branche."
sox /tmp/orvalis_jardin.wav -r 22050 -c 1 -b 16 "$M/jardin.wav" norm -3
rm -f /tmp/orvalis_jardin.wav

M=MOD_ORV_B521D1
# The seaside of the first multiple-choice screen: a sailing boat on the sea, a gull flying, a
# house and a crab on the sand, the sun.
convert -size 800x240 gradient:'#9fd8ff-#e8f7ff' \
  -fill '#2e86c1' -draw 'rectangle 0,120 800,185' \
  -fill '#5dade2' -draw 'rectangle 0,120 800,128' \
  -fill '#f4dca0' -draw 'polygon 0,185 800,170 800,240 0,240' \
  -fill '#ffd23f' -stroke '#f0a800' -strokewidth 4 -draw 'circle 710,55 745,55' -stroke none \
  -fill '#8b4a2b' -draw 'polygon 250,140 360,140 345,158 265,158' \
  -stroke '#5d3a1a' -strokewidth 4 -draw 'line 305,140 305,60' -stroke none \
  -fill '#ffffff' -draw 'polygon 309,64 309,134 352,134' -fill '#fdfefe' -draw 'polygon 301,72 301,134 268,134' \
  -fill '#f3e3c3' -draw 'rectangle 520,165 620,215' \
  -fill '#c8423b' -draw 'polygon 508,168 570,128 632,168' \
  -fill '#7a4b2a' -draw 'rectangle 560,185 580,215' \
  -fill '#8fd3ff' -stroke '#ffffff' -strokewidth 3 -draw 'rectangle 532,178 550,194' \
  -draw 'rectangle 592,178 610,194' -stroke none \
  -stroke '#404040' -strokewidth 3 -fill none -draw 'path "M 120,60 Q 132,48 144,60 Q 156,48 168,60"' -stroke none \
  -fill '#c0504d' -draw 'circle 440,208 452,208' -draw 'ellipse 440,208 18,9 0,360' \
  -stroke '#c0504d' -strokewidth 3 -draw 'line 425,205 415,198' -draw 'line 455,205 465,198' -stroke none \
  -depth 8 "$M/plage.png"

M=MOD_ORV_B521J1
mkdir -p "$M"
# The pictures of the dictation: a cat, an apple, the sun, a house.
convert -size 320x240 xc:'#fff8e7' \
  -fill '#f0a040' -draw 'ellipse 170,170 70,45 0,360' -draw 'circle 110,110 150,110' \
  -draw 'polygon 80,85 88,45 108,75' -draw 'polygon 132,75 150,45 146,88' \
  -stroke '#f0a040' -strokewidth 12 -draw 'line 235,165 275,120' -stroke none \
  -fill '#2f7d32' -draw 'circle 97,105 103,105' -draw 'circle 127,105 133,105' \
  -fill '#e57373' -draw 'polygon 106,120 118,120 112,128' \
  -stroke '#5d4037' -strokewidth 2 -draw 'line 70,125 100,122' -draw 'line 70,135 100,128' \
  -draw 'line 124,122 154,125' -draw 'line 124,128 154,135' -stroke none \
  -depth 8 "$M/dictee_chat.png"
convert -size 320x240 xc:'#f5fff0' \
  -fill '#d32f2f' -draw 'circle 145,140 145,60' -draw 'circle 185,140 185,62' \
  -fill '#ef5350' -draw 'circle 140,115 140,100' \
  -stroke '#6d4c41' -strokewidth 8 -draw 'line 165,70 172,35' -stroke none \
  -fill '#43a047' -draw 'ellipse 200,45 28,12 -20,360' \
  -depth 8 "$M/dictee_pomme.png"
convert -size 320x240 gradient:'#8fd3ff-#e8f7ff' \
  -stroke '#f0a800' -strokewidth 8 \
  -draw 'line 160,20 160,50' -draw 'line 160,190 160,220' -draw 'line 60,120 90,120' -draw 'line 230,120 260,120' \
  -draw 'line 90,50 112,72' -draw 'line 208,168 230,190' -draw 'line 230,50 208,72' -draw 'line 112,168 90,190' \
  -fill '#ffd23f' -strokewidth 4 -draw 'circle 160,120 160,62' -stroke none \
  -depth 8 "$M/dictee_soleil.png"
convert -size 320x240 gradient:'#bfe6ff-#f2fbff' \
  -fill '#7cc26b' -draw 'rectangle 0,200 320,240' \
  -fill '#f3e3c3' -draw 'rectangle 85,110 235,205' \
  -fill '#c8423b' -draw 'polygon 70,115 160,45 250,115' \
  -fill '#7a4b2a' -draw 'rectangle 145,150 175,205' \
  -fill '#8fd3ff' -stroke '#ffffff' -strokewidth 3 -draw 'rectangle 100,130 130,158' \
  -draw 'rectangle 190,130 220,158' -stroke none \
  -depth 8 "$M/dictee_maison.png"

# Each word read aloud, slowly, by the French voice.
for mot in chat pomme soleil maison; do
  espeak-ng -v fr -s 110 -w "/tmp/orvalis_$mot.wav" "$mot"
  sox "/tmp/orvalis_$mot.wav" -r 22050 -c 1 -b 16 "$M/dictee_$mot.wav" norm -3 pad 0.1 0.2
  rm -f "/tmp/orvalis_$mot.wav"
done

M=MOD_ORV_B521L1
mkdir -p "$M"
# A map of France for the pointing screens: the sea, the land, nine cities as dots with their
# names. The zones of PNT_ORV_B521L1 and L2 lie over each dot and its name: move a city, move its
# zone too.
convert -size 600x600 gradient:'#a9d8f5-#d6eefb' \
  -fill '#cfe8b0' -stroke '#4e6b3a' -strokewidth 3 \
  -draw 'polygon 330,30 395,75 470,115 525,150 575,180 560,240 552,300 515,335 530,390 548,450 565,490 510,520 455,530 400,535 345,555 325,585 260,565 200,555 150,540 165,480 180,420 160,360 140,320 115,290 75,265 20,235 15,200 60,185 110,190 140,175 135,120 170,128 225,140 260,110 300,70' \
  -stroke none -fill '#2f5f8a' -font DejaVu-Sans-Oblique -pointsize 17 \
  -annotate +25+400 'Océan
Atlantique' -annotate +380+562 'Mer Méditerranée' -annotate +130+40 'Manche' \
  -fill '#c62828' -stroke '#ffffff' -strokewidth 2 \
  -draw 'circle 300,175 307,175' -draw 'circle 345,65 352,65' -draw 'circle 535,190 542,190' \
  -draw 'circle 430,370 437,370' -draw 'circle 450,505 457,505' -draw 'circle 195,415 202,415' \
  -draw 'circle 290,490 297,490' -draw 'circle 40,210 47,210' -draw 'circle 140,290 147,290' \
  -stroke none -fill '#202020' -font DejaVu-Sans-Bold -pointsize 18 -gravity NorthWest \
  -annotate +311+163 'Paris' -annotate +356+53 'Lille' -annotate +409+178 'Strasbourg' \
  -annotate +441+358 'Lyon' -annotate +346+493 'Marseille' -annotate +206+403 'Bordeaux' \
  -annotate +189+478 'Toulouse' -annotate +51+198 'Brest' -annotate +151+278 'Nantes' \
  -depth 8 "$M/france.png"
