#!/usr/bin/env bash
# Runs a program that crashes on purpose (CrashProbe.exe) under winedbg and
# checks that its backtrace, named from the debug files by
# symbolize-backtrace.sh, shows the functions of the stripped program and of
# Velmar.dll.
# Usage: check-backtrace.sh CrashProbe.exe
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
"$here/wine-prefix.sh"
probe=$1

# Into a file: a Wine process that outlives winedbg would hold a pipe open.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
printf 'cont\nbt\nquit\n' | timeout 90 winedbg "$probe" >"$output" 2>&1
trace=$("$here/symbolize-backtrace.sh" "$(dirname "$probe")" <"$output" |
  sed -n '/^Backtrace:/,/^[^ =]/p')
echo "$trace"
status=0
for name in CrashingComparison cStringArray::SortItems main; do
  if ! grep -qE "^(=>| ) *[0-9]+ 0x.*[ :]$name[( ]" <<<"$trace"; then
    echo "FAIL: the backtrace does not name $name"
    status=1
  fi
done
exit $status
