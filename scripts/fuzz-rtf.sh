#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the RTF reader fuzzer (preset "fuzz": clang, ASan, UBSan, libFuzzer) and runs it for the given
# number of seconds, seeded from the checked-in corpus (fuzz/corpus) and the RTF test files. Exits non-zero
# when it finds a crash, a hang or a leak; the input that caused it is left in build-fuzz/rtf-artifacts/.
#   scripts/fuzz-rtf.sh SECONDS           fuzz; what it learns stays in build-fuzz/rtf-corpus
#   scripts/fuzz-rtf.sh SECONDS --keep    also merge what reaches new code into fuzz/corpus (minimized)
set -euo pipefail
seconds=${1:?usage: scripts/fuzz-rtf.sh SECONDS [--keep]}
keep=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build="$root/build-fuzz"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# libFuzzer writes what it learns into the first directory; the seeds stay untouched.
corpus="$build/rtf-corpus"
artifacts="$build/rtf-artifacts"
mkdir -p "$corpus" "$artifacts"
for seed in fuzz/corpus/* tests/data/rtf-samples/*.rtf tests/data/rtf/*.rtf; do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/"
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fuzzer="$build/fuzz/rtf_reader_fuzzer"
options=(-dict="$root/fuzz/rtf.dict" -timeout=20 -rss_limit_mb=2560 -max_len=65536)
"$fuzzer" "$corpus" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/"

if [ "$keep" = --keep ]; then
    # Only inputs that reach code fuzz/corpus does not reach yet are copied in (edges, not hit counts,
    # so the corpus stays a few hundred files).
    mkdir -p fuzz/corpus
    "$fuzzer" -merge=1 -use_counters=0 "${options[@]}" fuzz/corpus "$corpus"
    echo "fuzz/corpus now holds $(ls fuzz/corpus | wc -l) inputs"
fi
