#!/usr/bin/env bash
# The main job: builds both trees, installs the sample product under Wine in
# a virtual desktop as a user would (scripts/tour.sh: a picture of every page
# into build/screenshots/, what was installed, the uninstaller, what is
# left), then shows the control gallery (build/screenshots/gallery.png).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

"$here/bootstrap.sh"
"$here/build.sh"
"$here/with-xvfb.sh" "$here/tour.sh"
"$here/with-xvfb.sh" "$here/screenshot.sh" "$BUILD_DIR/screenshots/gallery.png" 6 \
  "$BUILD_DIR/win32/bin/ControlGallery.exe"
