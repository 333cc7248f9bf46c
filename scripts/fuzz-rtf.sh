#!/usr/bin/env bash
# Builds the RTF reader fuzzer with clang (ASan, UBSan, libFuzzer) in build-fuzz/ and runs it for the
# given number of seconds, seeded from the RTF test data. Exits non-zero when it finds a crash; the
# input that caused it is left in build-fuzz/rtf-artifacts/.
#   scripts/fuzz-rtf.sh SECONDS
set -euo pipefail
seconds=${1:?usage: scripts/fuzz-rtf.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTASTENBRETT_FUZZ=ON -DTASTENBRETT_TESTS=OFF >/dev/null
cmake --build "$build" --target rtf_reader_fuzzer

# libFuzzer writes what it learns into the first directory; the seeds stay untouched.
corpus="$build/rtf-corpus"
artifacts="$build/rtf-artifacts"
mkdir -p "$corpus" "$artifacts"
for seed in "$root"/tests/data/rtf-samples/*.rtf "$root"/tests/data/rtf/*.rtf "$root"/tests/data/rtf-crashers/*; do
    [ -f "$seed" ] && [ "$(basename "$seed")" != README.md ] && cp -n "$seed" "$corpus/"
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/fuzz/rtf_reader_fuzzer" "$corpus" \
    -dict="$root/fuzz/rtf.dict" \
    -max_total_time="$seconds" \
    -timeout=20 \
    -rss_limit_mb=2560 \
    -max_len=65536 \
    -print_final_stats=1 \
    -artifact_prefix="$artifacts/"
