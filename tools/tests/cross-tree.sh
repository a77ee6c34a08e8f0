#!/usr/bin/env bash
# Setup scripts cross between the trees: a script packed by the host tool
# unpacks and loads in the Windows build under Wine, and one packed there
# unpacks and loads on the host, each giving the same text and the same keys.
# Usage: cross-tree.sh HOST_TOOL WINDOWS_TOOL SCRIPT WORK_DIR
set -euo pipefail
host=$1 windows=$2 script=$3 work=$4
source "$(dirname "$0")/cross-tree-support.sh"
require_host_tool "$host"
# Wine's console ends lines with CR LF.
on_windows() { "$wine_run" "$windows" "$@" | tr -d '\r'; }
fresh_folder "$work"

"$host" pack "$script" "$work/host.kzt"
on_windows unpack "Z:$work/host.kzt" "Z:$work/host-unpacked.txt"
cmp "$script" "$work/host-unpacked.txt"
"$host" list --lang RUSSIAN "$work/host.kzt" >"$work/host-keys.txt"
on_windows list --lang RUSSIAN "Z:$work/host.kzt" >"$work/host-keys-on-windows.txt"
diff "$work/host-keys.txt" "$work/host-keys-on-windows.txt"

on_windows pack "Z:$script" "Z:$work/windows.kzt"
"$host" unpack "$work/windows.kzt" "$work/windows-unpacked.txt"
cmp "$script" "$work/windows-unpacked.txt"
"$host" list --lang RUSSIAN "$work/windows.kzt" >"$work/windows-keys.txt"
diff "$work/host-keys.txt" "$work/windows-keys.txt"

grep -q '^HELLO=Привет$' "$work/host-keys.txt" || { echo "FAIL: keys not listed"; exit 1; }
echo "ok: scripts cross between the host and the Windows build"
