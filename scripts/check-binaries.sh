#!/usr/bin/env bash
# Checks the deliverables' binaries: 32-bit PE files of the right kind that
# need no MinGW runtime DLL beside them, and an uninstaller that needs nothing
# but system DLLs (it lives alone in an installation folder).
# Usage: check-binaries.sh Velmar.dll Ostrand.exe uninst.exe
set -uo pipefail
dll=$1 exe=$2 uninstaller=$3
status=0

expect_kind() {
  local file=$1 pattern=$2
  if file "$file" | grep -q "$pattern"; then
    echo "ok: $(basename "$file") is $pattern"
  else
    echo "FAIL: $(file "$file")"
    status=1
  fi
}

# The DLLs that the binary imports, one a line.
imports() {
  i686-w64-mingw32-objdump -p "$1" | sed -n 's/.*DLL Name: //p'
}

# Fails when the list of unwanted imports (lines) is not empty.
expect_none() {
  local binary=$1 unwanted=$2
  if [ -n "$unwanted" ]; then
    echo "FAIL: $(basename "$binary") needs" $unwanted
    status=1
  else
    echo "ok: $(basename "$binary") imports" $(imports "$binary")
  fi
}

expect_kind "$dll" "PE32 executable (DLL) (GUI) Intel 80386"
expect_kind "$exe" "PE32 executable (GUI) Intel 80386"
expect_kind "$uninstaller" "PE32 executable (GUI) Intel 80386"
for binary in "$dll" "$exe"; do
  expect_none "$binary" "$(imports "$binary" | grep -iE '^(libstdc\+\+|libgcc_s|libwinpthread)')"
done
expect_none "$uninstaller" \
  "$(imports "$uninstaller" | grep -viE '^(kernel32|user32|advapi32|msvcrt)\.dll$')"
exit $status
