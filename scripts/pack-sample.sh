#!/usr/bin/env bash
# Lays out a sample product beside the installer with the host scriptpack:
# its script checked and packed as setup.kzt, and every other file of the
# sample copied, in its subfolder.
# Usage: pack-sample.sh SAMPLE_DIR INSTALLER_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
sample=$1 target=$2

"$BUILD_DIR/host/tools/scriptpack" build --installer "$target" "$sample/setup.txt" "$sample" \
  "$target"
