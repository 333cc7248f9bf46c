#!/usr/bin/env bash
# Times a 20 MB paste into our editor and into Qt's own editors, each in a process of its own so that
# peak memory is its own too, and prints both as ratios against QPlainTextEdit measured in the same run.
#   bench/measure-editor.sh [BUILD_DIR]   (default build-bench; configured with -DTASTENBRETT_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
if [ ! -x "$build/bench/editor_benchmark" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTASTENBRETT_BENCH=ON -DTASTENBRETT_TESTS=OFF >/dev/null
    cmake --build "$build" --target editor_benchmark >/dev/null
fi
export QT_QPA_PLATFORM=offscreen

measure() {
    /usr/bin/time -f '%M' "$build/bench/editor_benchmark" --benchmark_filter="^$1/" --benchmark_format=csv \
        2>"$build/rss.txt" | awk -F, -v name="$1" '$1 ~ name { print $3 }'
    tail -n 1 "$build/rss.txt"
}

read -r -d '' baseline_ms baseline_kb < <(measure pasteIntoPlainTextEdit; printf '\0') || true
printf '%-24s %10s %10s %10s %10s\n' editor ms 'x base' 'MiB peak' 'x base'
for name in pasteIntoPlainTextEdit pasteIntoRichTextBox pasteIntoTextEdit; do
    if [ "$name" = pasteIntoPlainTextEdit ]; then
        ms=$baseline_ms kb=$baseline_kb
    else
        read -r -d '' ms kb < <(measure "$name"; printf '\0') || true
    fi
    awk -v n="$name" -v ms="$ms" -v kb="$kb" -v bms="$baseline_ms" -v bkb="$baseline_kb" \
        'BEGIN { printf "%-24s %10.0f %10.2f %10.0f %10.2f\n", n, ms, ms / bms, kb / 1024, kb / bkb }'
done
