#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own tree (build/fuzz, the
# library instrumented for coverage, AddressSanitizer and UBSan) and runs each
# for a bounded time: FUZZ_SECONDS, 60 by default. A crash or sanitizer report
# fails the run; the input that caused it is left in build/fuzz/findings.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
cd "$REPO_DIR"
seconds=${FUZZ_SECONDS:-60}
tree=$BUILD_DIR/fuzz
# Each target as its folder in the tree and its name.
targets=(library/util/fuzz/cbuffer_fuzz library/util/fuzz/sdatafile_fuzz
         library/util/fuzz/ctext_fuzz library/util/fuzz/slocale_fuzz
         installer/package/fuzz/package_fuzz library/widgets/fuzz/dib_fuzz
         library/tables/fuzz/descriptor_fuzz uninstaller/fuzz/record_fuzz
         tools/fuzz/scriptcheck_fuzz)

cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMAR_SANITIZE=OFF -DVELMAR_FUZZ=ON \
  -DVELMAR_WERROR=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  >/dev/null
if ! cmake --build "$tree" --target "${targets[@]##*/}" -j2 >"$tree/build.log" 2>&1; then
  tail -40 "$tree/build.log"
  echo "fuzz: build failed, see $tree/build.log"
  exit 1
fi

mkdir -p "$tree/findings"
status=0
for path in "${targets[@]}"; do
  target=${path##*/}
  corpus=$tree/corpus/$target
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  if ! (cd "$tree/findings" && "$tree/$path" -max_total_time="$seconds" \
          -print_final_stats=1 "$corpus" >"$tree/$target.log" 2>&1); then
    echo "fuzz: $target FAILED, see $tree/$target.log"
    tail -30 "$tree/$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$tree/$target.log" | tail -2
  fi
done
exit $status
