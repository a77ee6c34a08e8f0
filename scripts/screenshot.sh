#!/usr/bin/env bash
# Starts a Windows program in Wine's virtual desktop, waits, and saves a
# picture of the screen: scripts/screenshot.sh OUT.png SECONDS program.exe [args]
# Needs an X display (run it through with-xvfb.sh). The program is ended after.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

out=$1 seconds=$2
shift 2
"$here/wine-prefix.sh"
mkdir -p "$(dirname "$out")"
program_path=$(winepath -w "$1")
shift
wine explorer /desktop=ostrand,1024x768 "$program_path" "$@" &
program=$!
sleep "$seconds"
import -window root -crop 1024x768+0+0 +repage "$out" # the virtual desktop
kill "$program" 2>/dev/null || true
wineserver -k || true
wait "$program" 2>/dev/null || true
echo "screenshot: $out"
