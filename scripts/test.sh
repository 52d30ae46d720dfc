#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; checks the installed
# programs and the package; builds the engine tests as a packager's Release build (-O3)
# and runs them; then builds the engine and widget tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them, and the real-time tests under
# ThreadSanitizer. Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --packaging
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the checkout count as relative, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
# The programs as installed, and the package.
scripts/check-install.sh build

# Only the engine and the tests that run here: a cold run stays short.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_ENGINE_ONLY=ON \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_WERROR=ON >/dev/null
mapfile -t engine_tests < <(cd build-release && ctest -N -L engine | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build build-release -j "$jobs" --target "${engine_tests[@]}"
(cd build-release && ctest --output-on-failure -j "$jobs" -L engine)

# AddressSanitizer and UndefinedBehaviorSanitizer, leaks checked: the engine tests and the
# widget tests (random clicks, keys, wheel and sizes on the real windows among them). Only
# those programs and the skins they load are built: no application, packaging or
# benchmarks.
# Line tables are all a sanitizer's report needs (-g1): full debug info only costs time here.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DORVANE_SANITIZE=ON \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_WERROR=ON >/dev/null
mapfile -t engine_tests < <(cd build-asan && ctest -N -L engine | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build build-asan -j "$jobs" --target "${engine_tests[@]}" test_ui
asan_tests="^($(IFS='|'; echo "${engine_tests[*]}")|test_ui)\$"
(cd build-asan && UBSAN_OPTIONS="print_stacktrace=1 ${UBSAN_OPTIONS:-}" \
  ctest --output-on-failure -j "$jobs" -R "$asan_tests")

# The Time mode's timers in real time on the window, under ThreadSanitizer: only that test
# and what it links.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DORVANE_TSAN=ON \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target test_realtime
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/realtime/tsan.supp ${TSAN_OPTIONS:-}" \
  ctest --output-on-failure -L realtime)
