#!/usr/bin/env bash
# Creates the project's 32-bit Wine prefix when it does not exist yet, and
# keeps two settings in it:
# - the Marlett font in its Fonts folder: Wine draws the glyphs of caption
#   buttons and scroll arrows with it, and this Wine does not find the copy in
#   its own data folder (fonts-wine), so it drew the letters of the glyphs;
# - top-level windows not managed by a window manager: Xvfb runs none, and
#   Wine waited two seconds for one each time a managed window was hidden;
# - the user's folders (Desktop, Documents, ...) in the build folder: Wine
#   links them to the folders that XDG_CONFIG_HOME's user-dirs.dirs names
#   (wine-env.sh sets it), else to the home folder, where the shortcuts that
#   tests and the main job install would land.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

mkdir -p "$BUILD_DIR" "$XDG_CONFIG_HOME"
user_dirs=$XDG_CONFIG_HOME/user-dirs.dirs
if [ ! -f "$user_dirs" ]; then
  for name in DESKTOP DOCUMENTS DOWNLOAD MUSIC PICTURES VIDEOS TEMPLATES PUBLICSHARE; do
    mkdir -p "$BUILD_DIR/wine-user/$name"
    echo "XDG_${name}_DIR=\"$BUILD_DIR/wine-user/$name\""
  done >"$user_dirs"
fi
exec 9>"$BUILD_DIR/wineprefix.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-prefix: creating $WINEPREFIX" >&2
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
marlett=$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf
[ -f "$marlett" ] || cp /usr/share/wine/fonts/marlett.ttf "$marlett"
if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg"; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
fi
