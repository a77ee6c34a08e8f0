#!/usr/bin/env bash
# Configures and builds both trees: build/host (native, sanitized) and
# build/win32 (MinGW cross build for Wine). The host tree comes first: its
# resourcepack tool packs the uninstaller that Ostrand.exe embeds.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
cd "$REPO_DIR"

cmake -S . -B "$BUILD_DIR/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR/host" -j"$(nproc)"
cmake -S . -B "$BUILD_DIR/win32" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$REPO_DIR/cmake/mingw-i686.cmake" \
  -DOSTRAND_PACKAGE_TOOL="$BUILD_DIR/host/tools/resourcepack" >/dev/null
cmake --build "$BUILD_DIR/win32" -j"$(nproc)"
