#!/usr/bin/env bash
# Idle cost of a running drill set: starts tolvan5 under Xvfb on a practice
# set of stage 12 for a throw-away player, presses "始め", and reports the
# CPU time the process used over a period (default 60 s).
# Usage: tools/measure_idle_cpu.sh BUILD_DIR [SECONDS]   (needs xvfb, xdotool)
set -euo pipefail
build="$(cd "${1:?build directory}" && pwd)"
seconds="${2:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder of our own: the program and its data; one player in a
# data folder of our own.
cp -r "$build/." "$work/" 2>/dev/null || true
rm -f "$work"/Player5.dat* "$work"/Kiroku5*
mkdir -p "$work/data/tolvan5"
export XDG_DATA_HOME="$work/data"
python3 - "$work/data/tolvan5/Player5.dat" <<'PY'
import struct, sys
name = "TARO".ljust(12).encode("ascii")
open(sys.argv[1], "wb").write(struct.pack("<hhhH", 0, 0, 0, 12) + name + struct.pack("<hhhh", 0, 0, 0, 0))
PY
export TOLVAN5_CONFIG_DIR="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$TOLVAN5_CONFIG_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
  "$1/tolvan5" --practice 12 --player 1 & pid=$!
  sleep 3
  win=$(xdotool search --name "トルバン５" | head -1)
  # "始め" sits at 4440, 4680 twips, 2295 x 855: its centre in pixels.
  xdotool mousemove --window "$win" 372 340 click 1
  sleep 1
  [ -n "${TOLVAN_SHOT:-}" ] && /usr/bin/import -window root "$TOLVAN_SHOT"
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  hz=$(getconf CLK_TCK)
  before=$(ticks); sleep "$2"; after=$(ticks)
  echo "CPU over $2 s with a set running: $(( after - before )) ticks of 1/$hz s =" \
       "$(awk -v t=$(( after - before )) -v hz=$hz -v s=$2 "BEGIN { printf \"%.2f %%\", 100 * t / hz / s }") of one core"
  ps -o pid,etime,time,rss,cmd -p $pid
  kill $pid
' _ "$work" "$seconds"
