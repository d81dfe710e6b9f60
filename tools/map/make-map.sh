#!/bin/sh
# Renders the program's world map, data/world5.bmp, at the screens' size
# (656 x 387 pixels = 9840 x 5805 twips at 96 dpi) and data/world5@2x.bmp at
# twice that for high-density displays. 8-bit RLE BMP: every Qt build reads
# it, and it is a tenth of the size of a 24-bit one.
# Needs: node with tools/node_modules (npm ci in tools/), rsvg-convert,
# ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../../data"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert=/usr/bin/convert   # Debian's ImageMagick, not a stand-in on the PATH
for scale in 1 2; do
  w=$((656 * scale))
  suffix=$([ "$scale" = 2 ] && echo "@2x" || true)
  node "$here/render-map.mjs" "$w" > "$tmp/map.svg"
  rsvg-convert "$tmp/map.svg" -o "$tmp/map.png"
  # No dithering: flat colours and clean coastlines compress well as RLE.
  "$convert" "$tmp/map.png" -treedepth 8 +dither -colors 255 -compress RLE "BMP3:$data/world5$suffix.bmp"
done
ls -l "$data"/world5*.bmp
