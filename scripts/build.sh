#!/usr/bin/env bash
# Configures and builds both trees: build/host (native, sanitized) and
# build/win32 (MinGW cross build for Wine).
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
cd "$REPO_DIR"

cmake -S . -B "$BUILD_DIR/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR/host" -j"$(nproc)"
cmake -S . -B "$BUILD_DIR/win32" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$REPO_DIR/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$BUILD_DIR/win32" -j"$(nproc)"
