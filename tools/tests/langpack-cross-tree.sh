#!/usr/bin/env bash
# Language files cross between the trees: a file packed by the host tool
# unpacks under Wine to the same readable form, and one packed there unpacks
# on the host. The fixture is UTF-8 in the form unpack writes, after its
# first line (a comment, which packing drops).
# Usage: langpack-cross-tree.sh HOST_TOOL WINDOWS_TOOL TEXTS WORK_DIR
set -euo pipefail
host=$1 windows=$2 texts=$3 work=$4
source "$(dirname "$0")/cross-tree-support.sh"
require_host_tool "$host"
on_windows() { "$wine_run" "$windows" "$@" >/dev/null; }
fresh_folder "$work"
tail -n +2 "$texts" >"$work/expected.txt"

"$host" pack --key cross "$texts" "$work/host.lng" >/dev/null
on_windows unpack --utf8 --key cross "Z:$work/host.lng" "Z:$work/host-unpacked.txt"
cmp "$work/expected.txt" "$work/host-unpacked.txt"

on_windows pack --key cross "Z:$texts" "Z:$work/windows.lng"
"$host" unpack --utf8 --key cross "$work/windows.lng" "$work/windows-unpacked.txt" >/dev/null
cmp "$work/expected.txt" "$work/windows-unpacked.txt"
echo "ok: language files cross between the host and the Windows build"
