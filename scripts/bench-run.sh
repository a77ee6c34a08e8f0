#!/usr/bin/env bash
# The installation run's benchmark under Wine (the win32 tree's
# run_benchmark.exe): copy and reinstall ratios for a generated tree, then
# the peak memory while one large file is copied.
#   scripts/bench-run.sh [files] [megabytes] [large-file-megabytes]
# Defaults: 2000 files, 500 MiB, a 2048 MiB file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
program=$BUILD_DIR/win32/bin/run_benchmark.exe
"$here/with-xvfb.sh" bash -c "'$here/wine-start.sh' &&
  '$here/wine-run.sh' '$program' copy ${1:-2000} ${2:-500} &&
  '$here/wine-run.sh' '$program' memory ${3:-2048}"
