#!/usr/bin/env bash
# The real program with a running stopwatch, under Xvfb: its CPU use, and the display's
# lag (the time a painted frame shows against the time that truly passed).
# usage: bench/time_display.sh BUILD_DIR [SECONDS]
#
# The lag of a frame is (paint instant - time shown) less the least such difference of
# the run, so it counts from the quickest frame: what it adds is the refresh and paint
# delay. The program prints each paint of its display with ORVANE2_FRAME_LOG set.
set -euo pipefail
build=$(cd "${1:?usage: time_display.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A state that starts in Time mode.
"$build/src/cli/orvane2-cli" --state-dir "$work/state" --save BMode7 >/dev/null

export work seconds build
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  set -euo pipefail
  ORVANE2_FRAME_LOG=1 "$build/bin/orvane2" --state-dir "$work/state" >"$work/frames" 2>/dev/null &
  pid=$!
  for _ in $(seq 50); do
    wid=$(xdotool search --name "^Orvane2$" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  sleep 1
  xdotool windowfocus --sync "$wid" key F1
  sleep 1
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  before=$(ticks); t0=$(date +%s.%N)
  sleep "$seconds"
  after=$(ticks); t1=$(date +%s.%N)
  echo "cpu $before $after $t0 $t1 $(getconf CLK_TCK)" >"$work/cpu"
  kill "$pid"; wait "$pid" || true
'
read -r _ before after t0 t1 hz <"$work/cpu"
awk -v b="$before" -v a="$after" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {
  printf "CPU while the stopwatch runs: %.2f %% of one core over %.1f s\n", 100 * (a - b) / hz / (t1 - t0), t1 - t0 }'
# Frames that show a running time: "frame <µs> hh:mm:ss,zzz".
awk '$1 == "frame" && $3 ~ /^[0-9]+:[0-9][0-9]:[0-9][0-9][.,][0-9][0-9][0-9]$/ {
  split($3, p, /[:.,]/)
  shown = ((p[1] * 60 + p[2]) * 60 + p[3]) * 1000 + p[4]
  if (shown == 0) next
  d = $2 / 1000 - shown
  n++; off[n] = d
  if (n == 1 || d < least) least = d
} END {
  if (n == 0) { print "no running frames painted"; exit 1 }
  for (i = 1; i <= n; i++) lag[i] = off[i] - least
  # sort
  for (i = 2; i <= n; i++) { v = lag[i]; j = i - 1; while (j > 0 && lag[j] > v) { lag[j + 1] = lag[j]; j-- } lag[j + 1] = v }
  under = 0; for (i = 1; i <= n; i++) if (lag[i] < 20) under++
  printf "Display lag over %d frames: median %.1f ms, 95th percentile %.1f ms, max %.1f ms; %.1f %% under 20 ms\n",
    n, lag[int((n + 1) / 2)], lag[int(0.95 * n + 0.5)], lag[n], 100 * under / n
}' "$work/frames"
