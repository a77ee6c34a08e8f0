#!/usr/bin/env bash
# Builds both trees and runs every test: the host tests (sanitized), the fuzz
# targets for a bounded time (scripts/fuzz.sh), then the Windows tests under
# Wine and Xvfb. Ends with one summary line and a non-zero exit when a test
# failed or none ran.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

"$here/bootstrap.sh" || exit 1
"$here/build.sh" || { echo "test: build failed"; exit 1; }
rm -rf "$BUILD_DIR/results"
mkdir -p "$BUILD_DIR/results"

echo "== host tests"
ctest --test-dir "$BUILD_DIR/host" --output-on-failure -j"$(nproc)"
host_status=$?

echo "== fuzzing (host, bounded time)"
"$here/fuzz.sh"
fuzz_status=$?

echo "== Windows tests (Wine)"
"$here/with-xvfb.sh" bash -c '"$1/wine-start.sh" && ctest --test-dir "$2" --output-on-failure' \
  -- "$here" "$BUILD_DIR/win32"
win32_status=$?
wineserver -k || true

python3 "$here/summarize-tests.py" "$BUILD_DIR/results"
summary_status=$?
[ $host_status -eq 0 ] && [ $win32_status -eq 0 ] && [ $summary_status -eq 0 ] && [ $fuzz_status -eq 0 ]
