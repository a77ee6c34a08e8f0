# Sourced by the other scripts: the project's folders, Wine settings and
# compiler cache.
# BUILD_DIR may be set by the caller; the prefix lives inside it, never in ~/.wine.
REPO_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO_DIR/build}
export WINEPREFIX=$BUILD_DIR/wineprefix
export WINEARCH=win32
export WINEDEBUG=-all
# No network here: keep Wine from offering to download Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Every build tree compiles through ccache when it is installed; paths below
# the repository count relative to it, so clones in other folders share it.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$REPO_DIR CCACHE_NOHASHDIR=1
fi
