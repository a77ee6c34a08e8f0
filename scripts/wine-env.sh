# Sourced by the other scripts: the project's Wine settings and folders.
# BUILD_DIR may be set by the caller; the prefix lives inside it, never in ~/.wine.
REPO_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO_DIR/build}
export WINEPREFIX=$BUILD_DIR/wineprefix
export WINEARCH=win32
export WINEDEBUG=-all
# No network here: keep Wine from offering to download Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
