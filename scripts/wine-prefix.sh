#!/usr/bin/env bash
# Creates the project's 32-bit Wine prefix when it does not exist yet, with
# the Marlett font in its Fonts folder: Wine draws the glyphs of caption
# buttons and scroll arrows with it, and this Wine does not find the copy in
# its own data folder (fonts-wine), so it drew the letters of the glyphs.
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
marlett=$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf
[ -f "$marlett" ] || cp /usr/share/wine/fonts/marlett.ttf "$marlett"

# Without a window manager, Wine waits two seconds for each managed top-level
# window that disappears. Test programs that open and close many message
# boxes and dialogs run unmanaged instead (Wine draws their frames itself).
for program in prerequisite_tests.exe; do
  key="Software\\\\Wine\\\\AppDefaults\\\\$program\\\\X11 Driver"
  grep -qF "[$key]" "$WINEPREFIX/user.reg" 2>/dev/null ||
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Managed /d N /f \
      >/dev/null 2>&1 9>&- # a wineserver started here must not hold the lock
done
