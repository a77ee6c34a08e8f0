# What the cross-tree checks share; sourced. wine_run runs a Windows program
# under the project's prefix; Wine reaches the Unix root as drive Z:.
wine_run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/wine-run.sh"

# The host tree is built first; without its tool the check cannot run.
require_host_tool() {
  if [ ! -x "$1" ]; then
    echo "FAIL: no host tool at $1 (the host tree is built first)"
    exit 1
  fi
}

# An empty work folder.
fresh_folder() {
  rm -rf "$1"
  mkdir -p "$1"
}
