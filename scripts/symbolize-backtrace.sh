#!/usr/bin/env bash
# Names the frames of a winedbg backtrace from the deliverables' debug files.
# The deliverables are stripped; each names its debug file in its debug link
# (section .gnu_debuglink), and addr2line reads the functions and lines from
# there. This Wine's debugger does not follow debug links of Windows
# programs itself, so frames of our modules show as "in module (+0xOFFSET)".
# Usage: winedbg ... | symbolize-backtrace.sh FOLDER   (FOLDER holds the modules)
set -uo pipefail
folder=$1

# The module file in folder whose name (without extension) is $1, any case.
module_file() {
  find "$folder" -maxdepth 1 -type f \( -iname "$1.exe" -o -iname "$1.dll" \) | head -1
}

# The debug file that the module's debug link names, beside the module.
debug_file() {
  local name
  name=$(i686-w64-mingw32-objcopy --dump-section .gnu_debuglink=/dev/stdout "$1" 2>/dev/null |
    tr '\0' '\n' | head -1)
  [ -n "$name" ] && [ -f "$folder/$name" ] && echo "$folder/$name"
}

image_base() { i686-w64-mingw32-objdump -p "$1" | awk '$1 == "ImageBase" { print $2 }'; }

# "function file:line" at address. Demangled by c++filt: addr2line -C does
# not know the 32-bit names, which keep their leading underscore.
describe() {
  local function place
  { read -r function; read -r place; } < <(i686-w64-mingw32-addr2line -f -e "$1" "$2")
  echo "$(i686-w64-mingw32-c++filt -n "$function") $place"
}

frame='^(=>| ) *[0-9]+ 0x[0-9a-f]+ in ([^ ]+) \(\+0x([0-9a-f]+)\)'
while IFS= read -r line; do
  if [[ $line =~ $frame ]]; then
    module=${BASH_REMATCH[2]} offset=${BASH_REMATCH[3]}
    binary=$(module_file "$module")
    debug=${binary:+$(debug_file "$binary")}
    if [ -n "$debug" ]; then
      address=$(printf '0x%x' $((0x$(image_base "$debug") + 0x$offset)))
      line="$line  $(describe "$debug" "$address")"
    fi
  fi
  printf '%s\n' "$line"
done
