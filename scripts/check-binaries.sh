#!/usr/bin/env bash
# Checks the deliverables' binaries: 32-bit PE files of the right kind that
# need no MinGW runtime DLL beside them. Usage: check-binaries.sh Velmar.dll Ostrand.exe
set -uo pipefail
dll=$1 exe=$2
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

expect_kind "$dll" "PE32 executable (DLL) (GUI) Intel 80386"
expect_kind "$exe" "PE32 executable (GUI) Intel 80386"
for binary in "$dll" "$exe"; do
  runtime=$(i686-w64-mingw32-objdump -p "$binary" | grep -iE 'DLL Name: (libstdc\+\+|libgcc_s|libwinpthread)')
  if [ -n "$runtime" ]; then
    echo "FAIL: $(basename "$binary") needs $runtime"
    status=1
  fi
done
exit $status
