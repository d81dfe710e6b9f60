#!/bin/sh
# Makes all the delivered content again: the world map, the pictures, the
# sounds, and the route check picture (tools/out/route.png). The tour files
# city5.dat and Order5.dat are not made here: the build writes them from
# tour/cities.tsv. See README.md for what each step needs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
[ -d node_modules ] || npm ci
sh map/make-map.sh
sh pictures/make-pictures.sh
sh icon/make-icon.sh
sh sounds/make-sounds.sh
node map/draw-route.mjs out/route.svg ${1:+"$1"}
rsvg-convert out/route.svg -o out/route.png
rm out/route.svg
