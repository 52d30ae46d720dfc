#!/usr/bin/env bash
# Time from process start to the first painted frame under Xvfb: orvane2 with no state,
# orvane2 with a full state file (100 tape lines, all 100 registers), and a minimal Qt
# window as the peer. Each program reports its own first paint (ORVANE2_STARTUP_TIME).
# Usage: bench/startup.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=${1:-build}
app=$build/bin/orvane2
cli=$build/src/cli/orvane2-cli
peer=$build/bench/minimal_window
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb :97 -screen 0 1024x800x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:97
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
sleep 1

# A full state: 100 registers by Sto, and more than 100 tape lines.
tokens="BMem100"
for i in $(seq 0 99); do tokens+=" $((i * 7 + 1)).5 kbd:S $((i / 10)) $((i % 10))"; done
"$cli" --state-dir "$work/full" --save $tokens >/dev/null

measure() {  # program state-dir
  local times=()
  for _ in $(seq "$runs"); do
    local start line
    [[ $2 == *fresh ]] && rm -rf "$2"
    start=$(date +%s%3N)
    coproc prog { ORVANE2_STARTUP_TIME=$start ORVANE2_STATE_DIR=$2 exec "$1"; }
    read -r line <&"${prog[0]}"
    kill -TERM "$prog_PID" 2>/dev/null || true
    wait "$prog_PID" 2>/dev/null || true
    times+=("$(echo "$line" | awk '{print $3}')")
    sleep 0.3  # one X client at a time
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median %d ms (min %d, max %d, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'
}

echo "minimal Qt window:       $(measure "$peer" "$work/none")"
echo "orvane2, no state file:  $(measure "$app" "$work/fresh")"
echo "orvane2, full state:     $(measure "$app" "$work/full")"
