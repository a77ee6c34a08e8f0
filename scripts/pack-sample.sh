#!/usr/bin/env bash
# Lays out a sample product beside the installer: its script packed as
# setup.kzt by the host scriptpack, and every other file of the sample copied
# with its subfolders.
# Usage: pack-sample.sh SAMPLE_DIR INSTALLER_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
sample=$1 target=$2

"$BUILD_DIR/host/tools/scriptpack" pack "$sample/setup.txt" "$target/setup.kzt"
(cd "$sample" && find . -type f ! -name setup.txt -exec cp --parents {} "$target/" \;)
