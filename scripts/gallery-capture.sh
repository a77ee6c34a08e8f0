#!/usr/bin/env bash
# Runs the control gallery under Wine, lets it save a picture of its own
# window, and converts that to PNG: scripts/gallery-capture.sh GALLERY.exe OUT.png
# Needs an X display (the test run provides one; else use with-xvfb.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

gallery=$1 out=$2
mkdir -p "$(dirname "$out")"
bitmap="${out%.png}.bmp"
rm -f "$bitmap" "$out"
"$here/wine-run.sh" "$gallery" /capture "$(winepath -w "$bitmap")"
convert "$bitmap" "$out"
rm -f "$bitmap"
echo "screenshot: $out"
