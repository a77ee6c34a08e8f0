#!/usr/bin/env bash
# Starts the wineserver and Wine's background services for the project prefix
# on the current display, with their output detached. Run it before ctest:
# a service started by the first test would keep ctest's output pipe open.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

"$here/wine-prefix.sh"
wineserver -p </dev/null >/dev/null 2>&1 || true # already running is fine
wine cmd /c exit </dev/null >/dev/null 2>&1
