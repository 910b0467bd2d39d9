#!/usr/bin/env bash
# Runs one libFuzzer target (built with QXV_FUZZ) in one of four ways:
#   fuzz.sh replay   TARGET SEEDS               every seed once
#   fuzz.sh run      TARGET SEEDS WORK SECS     a short run from a fixed seed (the test suite's)
#   fuzz.sh long     TARGET SEEDS WORK SECS     a run that grows WORK/corpus (make fuzz)
#   fuzz.sh coverage TARGET SEEDS               fails when the code the target drives has no coverage
#                                               counters (only its harness file has)
# run and long print one line: executions, coverage, corpus size, and any crash with its input.
# A dictionary tests/fuzz/dict/NAME.dict is passed when present, and the flags of
# tests/fuzz/flags/NAME.flags.
set -uo pipefail

mode=$1 target=$2 seeds=$3
name=$(basename "$target")
here=$(cd "$(dirname "$0")" && pwd)
dict=()
[ -f "$here/dict/$name.dict" ] && dict=(-dict="$here/dict/$name.dict")
# A target's own libFuzzer flags, one a line, from tests/fuzz/flags/NAME.flags when present.
flags=()
if [ -f "$here/flags/$name.flags" ]; then
    while IFS= read -r line; do
        case $line in ''|'#'*) ;; *) flags+=("$line") ;; esac
    done < "$here/flags/$name.flags"
fi
# Hostile inputs are bounded: no reader needs more than this to reach its limits.
common=(-max_len=65536 -timeout=30 -rss_limit_mb=4096 "${dict[@]}" "${flags[@]}")


summary() { # LOG WORK SECS
    local log=$1 work=$2 status=$3
    local execs cov ft corp crash
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    corp=$(find "$work/corpus" -type f | wc -l)
    crash=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    printf '%-20s %10s execs  cov %6s  ft %7s  corpus %5s' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$corp"
    if [ -n "$crash" ]; then
        printf '  CRASH %s (log %s)\n' "$crash" "$log"
    elif [ "$status" -ne 0 ]; then
        printf '  FAILED with status %s (log %s)\n' "$status" "$log"
    else
        printf '  no crash\n'
    fi
}

case $mode in
replay)
    files=()
    while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$seeds" -type f -print0 | sort -z)
    [ ${#files[@]} -gt 0 ] || { echo "$name: no seeds in $seeds"; exit 1; }
    exec "$target" "${common[@]}" "${files[@]}"
    ;;
run|long)
    work=$4 secs=$5
    if [ "$mode" = run ]; then
        rm -rf "$work"
        seed=(-seed=1)
    else
        seed=()
    fi
    mkdir -p "$work/corpus" "$work/crashes"
    log=$work/$name.log
    "$target" "${common[@]}" "${seed[@]}" -max_total_time="$secs" -print_final_stats=1 \
        -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds" >"$log" 2>&1
    status=$?
    summary "$log" "$work" "$status"
    if [ $status -ne 0 ]; then
        grep -m1 -B2 -A40 -E 'ERROR: |runtime error|==[0-9]+==' "$log" || tail -40 "$log"
    fi
    exit $status
    ;;
coverage)
    # The counters libFuzzer finds in the whole program against those of the harness file alone
    # (the sizes of its object's counter sections): built with only the harness instrumented, the
    # two are about the same; with the readers instrumented the program has many times more.
    object=$(dirname "$target")/CMakeFiles/$name.dir/tests/fuzz/$name.cpp.o
    [ -f "$object" ] || { echo "$name: no object file $object"; exit 1; }
    harness=0
    for size in $(readelf -SW "$object" | sed -n 's/.*__sancov_cntrs *PROGBITS *[0-9a-f]* [0-9a-f]* \([0-9a-f]*\).*/\1/p'); do
        harness=$((harness + 16#$size))
    done
    seed=$(find "$seeds" -type f | sort | head -1)
    out=$("$target" "${common[@]}" -runs=1 "$seed" 2>&1)
    counters=$(printf '%s\n' "$out" | sed -n 's/.*(\([0-9]*\) inline 8-bit counters).*/\1/p' | head -1)
    if [ -z "$counters" ] || [ "$harness" -eq 0 ]; then
        printf '%s\n' "$out" | head -20
        echo "$name: no inline 8-bit counters found (program: ${counters:-none}, harness: $harness)"
        exit 1
    fi
    echo "$name: $counters inline 8-bit counters, $harness of them in the harness file"
    [ "$counters" -ge $((4 * harness)) ] || {
        echo "$name: the code under test has no coverage counters (build the libraries with -fsanitize=fuzzer-no-link)"
        exit 1
    }
    ;;
*)
    echo "usage: $0 replay|run|long|coverage TARGET SEEDS [WORK SECS]" >&2
    exit 2
    ;;
esac
