#!/bin/sh
# Makes every wave file the program plays, into data/: the spoken keys
# (0.wav to 9.wav, 10.wav for the point, tasu/hiku/kake for the fraction
# paper's operator keys) in a Japanese voice, and the effects for right and
# wrong answers and for passing and failing. 44.1 kHz, 16-bit mono, each
# brought to the same loudness (RMS) so no sound startles after another.
# Needs: espeak-ng, sox. Runs are byte-identical (sox -R).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../data"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
S="sox -R"
F="-r 44100 -b 16 -c 1"
TARGET_RMS_DB=-17     # loudness every file is brought to
PEAK_DB=-1            # and no sample above this

# level IN OUT: brings IN to the target RMS, limiting the peaks.
level() {
  rms=$($S "$1" -n stats 2>&1 | awk '/^RMS lev dB/{print $4}')
  gain=$(echo "$TARGET_RMS_DB - $rms" | bc -l)
  $S "$1" $F "$tmp/g.wav" gain "$gain"
  $S "$tmp/g.wav" $F "$2" gain -l 0 compand 0,0.08 -90,-90,-6,-6,0,-3 0 -90 0.002 gain -n $PEAK_DB
  # The limiter above only touches peaks; put the RMS back on target.
  rms=$($S "$2" -n stats 2>&1 | awk '/^RMS lev dB/{print $4}')
  peak=$($S "$2" -n stats 2>&1 | awk '/^Pk lev dB/{print $4}')
  room=$(echo "$PEAK_DB - $peak" | bc -l)
  want=$(echo "$TARGET_RMS_DB - $rms" | bc -l)
  gain=$(echo "if ($want < $room) $want else $room" | bc -l)
  $S "$2" $F "$tmp/g.wav" gain "$gain" && mv "$tmp/g.wav" "$2"
}

# speak OUT KANA: a short word in the Japanese voice (kana only: espeak-ng
# reads kanji as English), silence trimmed from both ends.
speak() {
  espeak-ng -v ja+f3 -s 140 -p 60 -w "$tmp/raw.wav" "$2"
  $S "$tmp/raw.wav" $F "$tmp/s.wav" highpass 120 silence 1 0.01 -45d reverse silence 1 0.01 -45d \
    fade t 0.03 reverse fade t 0.005 pad 0.01 0.04
  level "$tmp/s.wav" "$out/$1"
}

i=0
for kana in ぜろ いち にい さん よん ごお ろく なな はち きゅう; do
  speak "$i.wav" "$kana"
  i=$((i + 1))
done
speak 10.wav てん
speak tasu.wav たす
speak hiku.wav ひく
speak kake.wav かける

# tone NAME SECONDS SHAPE FREQ [EFFECTS...]: one note into $tmp/NAME.wav.
tone() {
  n=$1 d=$2 shape=$3 f=$4
  shift 4
  $S -n $F "$tmp/$n.wav" synth "$d" "$shape" "$f" "$@"
}
# bell NAME SECONDS FREQ: a struck bell, the fundamental with a soft octave.
bell() {
  $S -r 44100 -c 2 -n $F "$tmp/$1.wav" synth "$2" sine "$3" sine "$(echo "$3 * 2" | bc -l)" \
    remix 1v0.7,2v0.2 fade l 0.003 "$2" "$(echo "$2 - 0.02" | bc -l)"
}

# maru.wav: "pin-pon", a high bell then a lower one (right answer).
bell r1 0.22 1318.51
bell r2 0.60 1046.50
$S "$tmp/r1.wav" "$tmp/r2.wav" $F "$tmp/maru.wav"
level "$tmp/maru.wav" "$out/maru.wav"

# BATSU.wav: "bu-bu", two low buzzes (wrong answer).
$S -r 44100 -c 2 -n $F "$tmp/z.wav" synth 0.24 square 140 square 147 remix 1v0.35,2v0.35 \
  lowpass 1400 fade t 0.01 0.24 0.03
$S -n $F "$tmp/gap.wav" trim 0 0.07
$S "$tmp/z.wav" "$tmp/gap.wav" "$tmp/z.wav" $F "$tmp/batsu.wav"
level "$tmp/batsu.wav" "$out/BATSU.wav"

# fugokaku.wav: a short falling "boing" (a miss in the geography quiz).
$S -n $F "$tmp/boing.wav" synth 0.45 triangle 520:180 tremolo 14 40 fade t 0.005 0.45 0.12
level "$tmp/boing.wav" "$out/fugokaku.wav"

# goukaku.wav: a bright rising fanfare (a set passes, a quiz answer is right).
brass() { tone "$1" "$2" sawtooth "$3" vol 0.5 lowpass 2600 fade h 0.01 "$2" 0.05; }
brass p1 0.14 523.25
brass p2 0.14 659.26
brass p3 0.14 783.99
brass p4 0.10 783.99
brass p5 0.10 659.26
brass p6 0.90 1046.50
$S "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/p3.wav" "$tmp/p4.wav" "$tmp/p5.wav" "$tmp/p6.wav" $F "$tmp/pass.wav" tremolo 6 15
level "$tmp/pass.wav" "$out/goukaku.wav"

# hugokaku.wav: a slow falling "wah wah wah waah" (a set fails).
tone f1 0.34 sawtooth 392.00 vol 0.5 lowpass 1100 fade h 0.02 0.34 0.06
tone f2 0.34 sawtooth 369.99 vol 0.5 lowpass 1100 fade h 0.02 0.34 0.06
tone f3 0.34 sawtooth 349.23 vol 0.5 lowpass 1100 fade h 0.02 0.34 0.06
tone f4 1.00 sawtooth 329.63 vol 0.5 lowpass 1100 tremolo 5 40 fade h 0.02 1.00 0.25
$S "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" "$tmp/f4.wav" $F "$tmp/fail.wav"
level "$tmp/fail.wav" "$out/hugokaku.wav"

for f in "$out"/*.wav; do
  printf '%-14s %5.2f s  RMS %6s dB  peak %6s dB\n' "$(basename "$f")" "$(soxi -D "$f")" \
    "$($S "$f" -n stats 2>&1 | awk '/^RMS lev dB/{print $4}')" \
    "$($S "$f" -n stats 2>&1 | awk '/^Pk lev dB/{print $4}')"
done
