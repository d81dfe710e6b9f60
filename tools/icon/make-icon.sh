#!/bin/sh
# Renders the program's icon, packaging/icons/tolvan5.svg, as the PNG sizes
# the desktop's icon theme asks for: packaging/icons/tolvan5-N.png, installed
# as share/icons/hicolor/NxN/apps/tolvan5.png beside the SVG itself.
# Needs: rsvg-convert, optipng.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
icons="$here/../../packaging/icons"
for n in 16 32 48 64 128 256; do
  target="$icons/tolvan5-$n.png"
  rsvg-convert -w "$n" -h "$n" "$icons/tolvan5.svg" -o "$target"
  optipng -quiet -o5 -strip all "$target"
done
ls -l "$icons"
