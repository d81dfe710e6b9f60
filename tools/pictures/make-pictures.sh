#!/bin/sh
# Renders the program's pictures from the SVG drawings beside this script:
# each at the size the screens show it and at twice that size ("@2x",
# which Qt picks on high-density displays). The background, back.bmp, is a
# BMP because the program loads it by that name; the rest are PNG.
# Needs: rsvg-convert, ImageMagick, optipng.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../../data"
pics="$data/pictures"
mkdir -p "$pics"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert=/usr/bin/convert   # Debian's ImageMagick, not a stand-in on the PATH

# png SVG NAME WIDTH HEIGHT [flop]: NAME.png and NAME@2x.png in data/pictures.
png() {
  for s in 1 2; do
    suffix=$([ "$s" = 2 ] && echo "@2x" || true)
    target="$pics/$2$suffix.png"
    rsvg-convert -w $(($3 * s)) -h $(($4 * s)) "$here/$1.svg" -o "$tmp/p.png"
    if [ "${5:-}" = flop ]; then
      "$convert" "$tmp/p.png" -flop "$tmp/p.png"
    fi
    "$convert" "$tmp/p.png" -strip "PNG32:$target"
    optipng -quiet -o5 -strip all "$target"
  done
}

# Sizes in pixels at 96 dpi (15 twips a pixel).
png plane_right plane_right 32 32          # 480 x 480 twips, right-going plane
png plane_right plane_left 32 32 flop      # left-going plane
png right right 33 33                      # 495 x 495 twips, score icon: right
png wrong wrong 33 33                      # score icon: wrong
png marker marker 32 24                    # under the active answer field
png point_marker point_marker 16 16        # under the column paper's point
png hand_right hand_right 32 32            # beside the active fraction field
png hand_right hand_left 32 32 flop
png move_answer move_answer 32 32          # "答える場所を動かす" button
png arrow_up arrow_up 32 32                # paper cursor arrows
png arrow_down arrow_down 32 32
png arrow_left arrow_left 32 32
png arrow_right arrow_right 32 32
png point_left point_left 32 32            # column paper: move the point
png point_right point_right 32 32
png switch_right switch_right 64 24        # drill answer/remainder switch
png switch_left switch_left 64 24
png calculator calculator 32 32            # calculator button

# back.bmp: the whole screen, 9720 x 7320 twips. 8-bit RLE like the map.
for s in 1 2; do
  suffix=$([ "$s" = 2 ] && echo "@2x" || true)
  rsvg-convert -w $((648 * s)) -h $((488 * s)) "$here/back.svg" -o "$tmp/back.png"
  "$convert" "$tmp/back.png" -treedepth 8 +dither -colors 255 -compress RLE "BMP3:$data/back$suffix.bmp"
done
ls -l "$pics" "$data"/back*.bmp
