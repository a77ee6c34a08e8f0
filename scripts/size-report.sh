#!/usr/bin/env bash
# Prints the sizes of the deliverables against their budgets and checks that
# each one is stripped and linked to its debug file (FILE.debug beside it).
# Exits 1 when a budget is exceeded or a check fails, unless --print-only
# (the build prints the report; the test size_budget fails on it).
# Usage: size-report.sh [--print-only] Velmar.dll Ostrand.exe uninst.exe
set -uo pipefail
print_only=false
if [ "$1" = --print-only ]; then print_only=true; shift; fi
dll=$1 exe=$2 uninstaller=$3
readonly pair_budget_kib=900 uninstaller_budget_kib=200
status=0

bytes() { if [ -f "$1" ]; then stat -c %s "$1"; else echo 0; fi; }
kib() { echo $((($1 + 1023) / 1024)); } # rounded up

# One report line: what, KiB, budget KiB.
report() {
  local verdict=ok
  if [ "$2" -gt "$3" ]; then verdict="OVER by $(($2 - $3)) KiB"; status=1; fi
  printf '  %-26s %5d KiB  budget %4d KiB  %s\n' "$1" "$2" "$3" "$verdict"
}

# The section names of a PE file, one a line.
sections() { i686-w64-mingw32-objdump -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }

expect_stripped() {
  local file=$1 names
  names=$(sections "$file")
  if grep -q '^\.debug_' <<<"$names"; then
    echo "FAIL: $(basename "$file") still holds debug sections"; status=1
  elif ! grep -qx '\.gnu_debuglink' <<<"$names"; then
    echo "FAIL: $(basename "$file") has no debug link"; status=1
  elif ! sections "$file.debug" 2>/dev/null | grep -q '^\.debug_info'; then
    echo "FAIL: $(basename "$file").debug holds no debug information"; status=1
  fi
}

echo "Deliverable sizes (stripped):"
for file in "$dll" "$exe" "$uninstaller"; do
  printf '  %-26s %5d KiB  debug file %5d KiB\n' "$(basename "$file")" \
    "$(kib "$(bytes "$file")")" "$(kib "$(bytes "$file.debug")")"
  expect_stripped "$file"
done
report "Ostrand.exe + Velmar.dll" "$(kib $(($(bytes "$exe") + $(bytes "$dll"))))" $pair_budget_kib
report "uninst.exe" "$(kib "$(bytes "$uninstaller")")" $uninstaller_budget_kib
$print_only && exit 0
exit $status
