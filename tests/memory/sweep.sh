#!/usr/bin/env bash
# The long memory sweep, run by hand: each program on each input under `ulimit -v` in 1 MiB
# steps, checked to end by a status (never a signal) and to print the unlimited run's answer or
# a "Not enough memory" message in its place. Writes one line per run that breaks that.
#
# usage: [PROGRAMS="determ kavrel"] tests/memory/sweep.sh BUILD_DIR FROM_MIB TO_MIB [--check] INPUT...
# e.g.   tests/memory/random_matrix.py 400 > R400; tests/memory/sweep.sh build 8 80 R400
set -u
build=$1 from=$2 to=$3
shift 3
check=
if [ "${1:-}" = --check ]; then check=--check; shift; fi
bad=0 runs=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for input in "$@"; do
    for program in ${PROGRAMS:-determ kavrel}; do
        exe=$build/apps/$program/$program
        feed=$input
        if [ -n "$check" ]; then
            # Answers all skipped but the determinant, which is taken from the unlimited run.
            det=$("$exe" --exact < "$input" 2>/dev/null | sed -n 's/^determ=//p')
            feed=$(mktemp)
            { cat "$input"; printf '%s\n\n\n' "$det"; } > "$feed"
        fi
        want=$("$exe" --exact $check < "$feed" 2>/dev/null)
        wantStatus=$?
        for ((mib = from; mib <= to; ++mib)); do
            got=$( (ulimit -v $((mib * 1024)); "$exe" --exact $check < "$feed" 2>"$err") )
            status=$?
            said=$(cat "$err")
            # Below some limit the loader itself cannot map the C library: not a run.
            [ $status = 127 ] && continue
            runs=$((runs + 1))
            verdict=ok
            if [ $status -gt 4 ]; then
                verdict="ended by status $status"
            elif [ -z "$said" ]; then
                [ "$got" = "$want" ] && [ $status = $wantStatus ] || verdict="another answer (status $status)"
            elif [[ "$said" != "Not enough memory"* ]]; then
                verdict="message: $said"
            elif [ -n "$check" ] && [ $status = 0 ] && [[ "$got" != *": right"* ]]; then
                verdict="check not made, status 0"
            elif [[ "$said" == *"for a matrix"* ]] && [ $status != 4 ]; then
                verdict="matrix refused, status $status"
            fi
            if [ "$verdict" != ok ]; then
                bad=$((bad + 1))
                echo "$program $check $(basename "$input") ${mib} MiB: $verdict"
            fi
        done
        [ -n "$check" ] && rm -f "$feed"
    done
done
echo "$runs runs, $bad wrong"
[ $bad = 0 ]
