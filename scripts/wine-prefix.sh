#!/usr/bin/env bash
# Creates the project's 32-bit Wine prefix when it does not exist yet.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

mkdir -p "$BUILD_DIR"
exec 9>"$BUILD_DIR/wineprefix.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-prefix: creating $WINEPREFIX" >&2
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
