#!/usr/bin/env bash
# Runs a command with a virtual X display of 1024x768 in 24-bit colour.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
