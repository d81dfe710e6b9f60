#!/usr/bin/env bash
# Saves screenshots of the drill during a set, in the review, and of the
# grading screen at its end, taken on a real X server (Xvfb) by the screen
# test that plays a whole set. Usage: tools/take_screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build="${1:?build directory}"
out="${2:-$build/screenshots}"
mkdir -p "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# The X platform's D-Bus library keeps a buffer to the end: not ours to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
TOLVAN_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$build/tests/integer_drill_flow_qtest"
ls -l "$out"
