#!/usr/bin/env bash
# Saves screenshots of the drills, the grading screens, the reviews, the
# calculation papers, the records screens, the world map, the player
# selection, the practice chooser, the main menu, the geography quiz and the
# lap flight,
# taken on a real X server (Xvfb) by the screen tests that play whole sets:
# once at 96 dpi and once at a scale factor of 2 (a high-density display);
# and the drill and the menu full screen (fullscreen/).
# Usage: tools/take_screenshots.sh BUILD_DIR [OUT_DIR]   (needs xvfb, xauth)
set -euo pipefail
build="${1:?build directory}"
out="${2:-$build/screenshots}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# The X platform's D-Bus library keeps a buffer to the end: not ours to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
tests=(integer_drill_flow_qtest fraction_drill_flow_qtest fraction_grading_qtest percentage_drill_flow_qtest
       column_paper_qtest long_division_paper_qtest fraction_paper_qtest
       closing_qtest
       records_qtest world_map_qtest
       settings_qtest
       player_selection_flow_qtest
       main_menu_qtest
       geography_quiz_qtest lap_flight_qtest)
for scale in 1 2; do
  folder="$out/${scale}x"
  mkdir -p "$folder"
  for t in "${tests[@]}"; do
    TOLVAN_SCREENSHOT_DIR="$(cd "$folder" && pwd)" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
      xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" "$build/tests/$t" > /dev/null
  done
done
# The drill and the menu full screen, drawn larger to fit: on a 1920 x 1080
# display, and at a scale factor of 2 on a 3840 x 2160 one.
mkdir -p "$out/fullscreen"
for scale in 1 2; do
  TOLVAN_SCREENSHOT_DIR="$(cd "$out/fullscreen" && pwd)" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    xvfb-run -a -s "-screen 0 $((1920 * scale))x$((1080 * scale))x24 -dpi 96" \
    "$build/tests/fit_screen_qtest" screenshotsFullScreen > /dev/null
done
ls -l "$out"/1x "$out"/2x "$out"/fullscreen
