#!/usr/bin/env bash
# The main job: builds both trees, packs the sample product beside the
# installer, runs Ostrand.exe under Wine in a virtual desktop and saves what
# the user sees to build/screenshots/ostrand.png; then the same for the
# control gallery (build/screenshots/gallery.png).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

"$here/bootstrap.sh"
"$here/build.sh"
"$here/pack-sample.sh" "$here/../samples/harbor-atlas" "$BUILD_DIR/win32/bin"
"$here/with-xvfb.sh" "$here/screenshot.sh" "$BUILD_DIR/screenshots/ostrand.png" 8 \
  "$BUILD_DIR/win32/bin/Ostrand.exe"
"$here/with-xvfb.sh" "$here/screenshot.sh" "$BUILD_DIR/screenshots/gallery.png" 6 \
  "$BUILD_DIR/win32/bin/ControlGallery.exe"
