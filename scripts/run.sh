#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target orvane2 orvane2-cli
# Without a display there is no window: the terminal calculator is the program then.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the terminal calculator (build/src/cli/orvane2-cli)." >&2
  exec build/src/cli/orvane2-cli "$@"
fi
exec build/bin/orvane2 "$@"
