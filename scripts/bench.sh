#!/usr/bin/env bash
# Builds the host benchmarks in their own release tree without sanitizers
# (build/bench) and runs them; each prints its own figures.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
cd "$REPO_DIR"

cmake -S . -B "$BUILD_DIR/bench" -DCMAKE_BUILD_TYPE=Release -DVELMAR_SANITIZE=OFF \
  -DVELMAR_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR/bench" --target buffer_bench dbf_bench -j2
"$BUILD_DIR/bench/library/util/bench/buffer_bench"
(cd "$BUILD_DIR/bench" && ./library/tables/bench/dbf_bench)
