# Sourced by the other scripts: the project's folders, Wine settings and
# compiler cache.
# BUILD_DIR may be set by the caller; the prefix lives inside it, never in ~/.wine.
REPO_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$REPO_DIR/build}
export WINEPREFIX=$BUILD_DIR/wineprefix
export WINEARCH=win32
export WINEDEBUG=-all
# Where Wine finds the user's folders (wine-prefix.sh writes them there).
export XDG_CONFIG_HOME=$BUILD_DIR/xdg
# No network here: keep Wine from offering to download Mono and Gecko. Shortcuts
# that installations make stay in the prefix: no menu entries of the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Every build tree compiles through ccache when it is installed; paths below
# the repository count relative to it, so clones in other folders share it.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$REPO_DIR CCACHE_NOHASHDIR=1
fi
