#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix and returns its exit
# code: scripts/wine-run.sh program.exe [arguments]. ctest uses it as the
# emulator of the win32 tree. Without an X display it starts a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

if [ -z "${DISPLAY:-}" ]; then
  exec "$here/with-xvfb.sh" "$0" "$@"
fi
"$here/wine-prefix.sh"
exec wine "$@"
