#!/bin/sh
# Writes the alarm sound: three short rising chimes, 16-bit mono PCM at 22050 Hz, made
# from sine waves here so the program ships a sound of its own.
# usage: make-alarm-wav.sh OUTPUT.wav
set -eu
out=${1:?usage: make-alarm-wav.sh OUTPUT.wav}
mkdir -p "$(dirname "$out")"
LC_ALL=C awk -v rate=22050 'function le(v, n,   i) {
    for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) }
  }
  BEGIN {
    pi = atan2(0, -1)
    # Three chimes of 0.22 s, each a fifth over a root, with 0.08 s between them.
    split("660 880 1100", f, " ")
    tone = int(0.22 * rate); gap = int(0.08 * rate)
    n = 3 * (tone + gap)
    printf "RIFF"; le(36 + 2 * n, 4); printf "WAVEfmt "
    le(16, 4); le(1, 2); le(1, 2); le(rate, 4); le(2 * rate, 4); le(2, 2); le(16, 2)
    printf "data"; le(2 * n, 4)
    for (c = 1; c <= 3; c++) {
      for (i = 0; i < tone; i++) {
        t = i / rate
        # A quick attack and an exponential fade keep it from clicking.
        env = (i < 200 ? i / 200 : 1) * exp(-6 * t)
        s = env * (0.6 * sin(2 * pi * f[c] * t) + 0.25 * sin(2 * pi * 1.5 * f[c] * t))
        v = int(s * 26000)
        if (v < 0) v += 65536
        le(v, 2)
      }
      for (i = 0; i < gap; i++) le(0, 2)
    }
  }' > "$out"
