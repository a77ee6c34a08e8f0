#!/usr/bin/env bash
# The main job's tour of the sample product: lays out its installation
# medium, runs InstallTour.exe in Wine's virtual desktop (it installs the
# product as a user would, uninstalls it and reports what was there), turns
# its pictures into build/screenshots/*.png and prints its report.
# Needs an X display (run it through with-xvfb.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
medium=$BUILD_DIR/medium shots=$BUILD_DIR/screenshots
bin=$BUILD_DIR/win32/bin

"$here/wine-prefix.sh"
rm -rf "$medium" "$shots"/[0-9][0-9]-*.png "$shots/tour.txt"
mkdir -p "$shots"
"$here/pack-sample.sh" "$REPO_DIR/samples/harbor-atlas" "$medium"

wine explorer /desktop=ostrand,1024x768 "$(winepath -w "$bin/InstallTour.exe")" \
  "$(winepath -w "$medium")" "$(winepath -w "$shots")" &
desktop=$!
for _ in $(seq 600); do
  grep -q '^tour: done' "$shots/tour.txt" 2>/dev/null && break
  sleep 0.5
done
kill "$desktop" 2>/dev/null || true
wineserver -k || true
wait "$desktop" 2>/dev/null || true

for picture in "$shots"/[0-9][0-9]-*.bmp; do
  [ -e "$picture" ] || continue
  convert "$picture" -crop 1024x768+0+0 +repage "${picture%.bmp}.png"
  rm "$picture"
done
cat "$shots/tour.txt" 2>/dev/null || { echo "tour: no report"; exit 1; }
grep -qx 'tour: done' "$shots/tour.txt"
