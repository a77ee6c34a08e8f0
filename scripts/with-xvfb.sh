#!/usr/bin/env bash
# Runs a command with a virtual X display of 1280x1024 in 24-bit colour (the
# control gallery and its progress dialog need more than 768 rows).
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
