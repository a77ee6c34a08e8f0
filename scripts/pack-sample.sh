#!/usr/bin/env bash
# Lays out a sample product's installation medium with the host scriptpack:
# Ostrand.exe and Velmar.dll of the win32 tree, the script checked and packed
# as setup.kzt, and every other file of the sample in its subfolder.
# Usage: pack-sample.sh SAMPLE_DIR MEDIUM_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
sample=$1 medium=$2

"$BUILD_DIR/host/tools/scriptpack" build --installer "$BUILD_DIR/win32/bin" \
  "$sample/setup.txt" "$sample" "$medium"
