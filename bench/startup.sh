#!/usr/bin/env bash
# Start-up time under Xvfb: orvane2 with no state, orvane2 with a full state file (100
# tape lines, all 100 registers), and a minimal Qt window as the peer, in interleaved
# rounds so that a busy machine weighs on all alike. Two clocks:
#  - mapped: from launch to the MapNotify of the first window, seen from outside the
#    process by an X event listener (bench/startup/map_listener.cpp);
#  - painted: the program's own report of its first paint (ORVANE2_STARTUP_TIME).
# Usage: bench/startup.sh [BUILD_DIR]   (default: build; ROUNDS=9)
# OTHER=path/to/another/orvane2 adds that build (an earlier one, say) to the same rounds.
set -euo pipefail
build=${1:-build}
app=$build/bin/orvane2
cli=$build/src/cli/orvane2-cli
peer=$build/bench/minimal_window
listener=$build/bench/map_listener
rounds=${ROUNDS:-9}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# A free display number, told by the server once it is ready.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x800x24 >/dev/null 2>&1 &
xvfb=$!
read -r -u "$fd" display
export DISPLAY=:$display
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A full state: 100 registers by Sto, and more than 100 tape lines.
tokens="BMem100"
for i in $(seq 0 99); do tokens+=" $((i * 7 + 1)).5 kbd:S $((i / 10)) $((i % 10))"; done
"$cli" --state-dir "$work/full" --save $tokens >/dev/null

mapped() {  # name program state-dir
  [[ $3 == *fresh ]] && rm -rf "$3"
  ORVANE2_STATE_DIR=$3 "$listener" "$2" | awk '{print $2}' >>"$work/$1.mapped"
  sleep 0.3  # one X client at a time
}

painted() {  # name program state-dir
  local start line
  [[ $3 == *fresh ]] && rm -rf "$3"
  start=$(date +%s%3N)
  coproc prog { ORVANE2_STARTUP_TIME=$start ORVANE2_STATE_DIR=$3 exec "$2"; }
  read -r line <&"${prog[0]}"
  kill -TERM "$prog_PID" 2>/dev/null || true
  wait "$prog_PID" 2>/dev/null || true
  echo "$line" | awk '{print $3}' >>"$work/$1.painted"
  sleep 0.3
}

for _ in $(seq "$rounds"); do
  for clock in mapped painted; do
    $clock peer "$peer" "$work/none"
    $clock fresh "$app" "$work/fresh"
    $clock full "$app" "$work/full"
    [[ -n ${OTHER:-} ]] && $clock other "$OTHER" "$work/full"
  done
done

median() { sort -g "$1" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
summary() {  # file
  sort -g "$1" | awk '{a[NR]=$1} END {printf "median %.1f ms (min %.1f, max %.1f, %d runs)", a[int((NR+1)/2)], a[1], a[NR], NR}'
}
for clock in mapped painted; do
  echo "$clock:"
  echo "  minimal Qt window:       $(summary "$work/peer.$clock")"
  echo "  orvane2, no state file:  $(summary "$work/fresh.$clock")"
  echo "  orvane2, full state:     $(summary "$work/full.$clock")"
  [[ -n ${OTHER:-} ]] && echo "  other, full state:       $(summary "$work/other.$clock")"
  peer_ms=$(median "$work/peer.$clock")
  for who in fresh full ${OTHER:+other}; do
    awk -v a="$(median "$work/$who.$clock")" -v b="$peer_ms" -v w="$who" \
      'BEGIN {printf "  ratio %s / minimal: %.2f\n", w, a / b}'
  done
done
