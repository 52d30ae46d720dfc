#!/usr/bin/env bash
# Checks the calculator as it is installed, not as it runs from the build tree: installs a
# build into a temporary prefix, moves the build tree out of reach, and runs the installed
# programs; validates the menu entry and the AppStream data; builds the .deb, lists it and
# runs lintian on it (errors fail, warnings are printed).
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build; needs the packaging tools:
#        scripts/install-deps.sh --packaging)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
away="$build.moved-away"
restore() { [ -d "$away" ] && mv "$away" "$build"; rm -rf "$work"; }
trap restore EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
app_id=org.orvane.Orvane2
desktop-file-validate "$work/prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --no-color "$work/prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null
for f in bin/orvane2 bin/orvane2-cli share/orvane2/Skin share/orvane2/Help \
  share/icons/hicolor/scalable/apps/$app_id.svg share/icons/hicolor/48x48/apps/$app_id.png \
  share/man/man1/orvane2.1.gz share/man/man1/orvane2-cli.1.gz share/doc/orvane2/copyright; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

# Nothing may be found in the build tree by accident: the installed copy stands alone.
mv "$build" "$away"
prefix="$work/prefix"
result=$("$prefix/bin/orvane2-cli" --state-dir "$work/state-cli" --json 2 enter 3 + 4 '*')
grep -q '"x": "20"' <<<"$result" || { echo "installed orvane2-cli: $result" >&2; exit 1; }
"$prefix/bin/orvane2-cli" --help | grep -q usage
# The window, far enough to paint its first frame; it reports that frame and is stopped.
start=$(date +%s%3N)
line=$(QT_QPA_PLATFORM=offscreen ORVANE2_STARTUP_TIME=$start ORVANE2_STATE_DIR="$work/state" \
  timeout 60 "$prefix/bin/orvane2" 2>"$work/stderr" | head -n 1 || true)
[[ $line == "first paint"* ]] || { echo "installed orvane2 showed no window:" >&2; cat "$work/stderr" >&2; exit 1; }
# Without its data it names where it looked, and shows no blank window.
mv "$prefix/share/orvane2" "$work/data-away"
QT_QPA_PLATFORM=offscreen ORVANE2_STATE_DIR="$work/state" HOME="$work" XDG_DATA_DIRS="$work/none" \
  timeout 5 "$prefix/bin/orvane2" 2>"$work/stderr" >/dev/null || true
grep -q "$prefix/share/orvane2" "$work/stderr" || { echo "no message for missing data:" >&2; cat "$work/stderr" >&2; exit 1; }
mv "$away" "$build"

# The package: its dependencies computed from what the programs link.
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/orvane2_*.deb | head -n 1)
listing=$(dpkg-deb -c "$deb")
for f in ./usr/bin/orvane2 ./usr/bin/orvane2-cli ./usr/share/orvane2/Skin/ \
  ./usr/share/applications/$app_id.desktop ./usr/share/man/man1/orvane2.1.gz; do
  grep -q " $f\$" <<<"$listing" || { echo "not in the package: $f" >&2; exit 1; }
done
echo "package $(basename "$deb"): $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | wc -l) dependencies"
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
grep '^W:' "$work/lintian" || true
if grep -q '^E:' "$work/lintian"; then grep '^E:' "$work/lintian" >&2; exit 1; fi
echo "installed programs, desktop entry, AppStream data and package: fine"
