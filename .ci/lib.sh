# shellcheck shell=bash
# Helpers shared by the CI scripts, sourced by each: failing under the
# script's name, installing a missing tool with apt-get, running a step
# quietly with its log shown when it fails.
#
# A script sources it after `set -euo pipefail`:
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# Its messages start with ci_name, the script's file name unless set before.

ci_name=${ci_name:-$(basename "$0")}

# fail MESSAGE...: says what failed, under the script's name, and stops it.
fail() {
    echo "$ci_name: FAILED: $*" >&2
    exit 1
}

# The builds that CI makes only to test in (sanitized, fuzzed, packaged,
# emulated, for Windows) compile each target's sources a batch to a file,
# CMake's unity build: the big-number and test framework headers and their
# templates are then compiled once a batch rather than once a source, which
# takes a quarter to two fifths of the compile time off. File-local names
# must therefore differ within a target, which these builds check. The
# README's build, the first of CI, stays a source at a time, so that a
# source that leans on another's includes still fails there.
readonly ci_unity=-DCMAKE_UNITY_BUILD=ON

ci_apt_updated=
# apt_install PACKAGE...: installs Debian packages without their
# recommendations, updating the package lists once first; needs root.
apt_install() {
    local log status=0
    echo "$ci_name: installing $*"
    [[ $(id -u) -eq 0 ]] || fail "installing $* needs root"
    if [[ -z $ci_apt_updated ]]; then
        apt-get update -qq || fail "apt-get update failed"
        ci_apt_updated=1
    fi
    log=$(mktemp)
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends "$@" >"$log" 2>&1 || status=$?
    ((status == 0)) || cat "$log" >&2
    rm -f "$log"
    ((status == 0)) || fail "could not install $*"
}

# has COMMAND_OR_PATH: whether the command is on the PATH or, for an
# absolute path, whether the file exists.
has() {
    if [[ $1 == /* ]]; then [[ -e $1 ]]; else command -v "$1" >/dev/null 2>&1; fi
}

# need COMMAND_OR_PATH PACKAGE...: installs the packages when the command or
# file is missing, and fails when it is still missing after that.
need() {
    local what=$1
    shift
    has "$what" && return 0
    apt_install "$@"
    has "$what" || fail "$what is still missing after installing $*"
}

# run LOG COMMAND...: runs a step with its output in LOG, showing the log and
# failing when the step fails.
run() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }
}

# host_e2e HOST_BUILD: builds the terminal tests' driver (e2e_tests) in a
# plain host build, configuring it first when the folder holds none, and
# prints the driver's path. The driver only types at the programs and reads
# their screens, so one host build of it serves every other build of the
# programs (sanitized, on another backend, for another processor).
host_e2e() {
    local host=$1 log
    log=$(mktemp)
    if [[ ! -f $host/CMakeCache.txt ]]; then
        run "$log" cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$host" -DKAVREL_BUILD_BENCH=OFF \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    fi
    run "$log" cmake --build "$host" -j2 --target e2e_tests
    rm -f "$log"
    [[ -x $host/tests/e2e/e2e_tests ]] || fail "$host/tests/e2e/e2e_tests was not built"
    echo "$host/tests/e2e/e2e_tests"
}

# play_e2e DRIVER KAVREL DETERM LOGS [FILTER]: plays the terminal tests
# (DRIVER, from host_e2e) against these builds of the two programs, as two
# shards side by side, since most of a session's time is spent waiting on the
# programs. Each shard has a time limit (E2E_LIMIT seconds, default 1800), so
# that a hang fails the run; the run fails unless the GoogleTest reports name
# at least one test and no failure.
play_e2e() {
    local driver=$1 kavrel=$2 determ=$3 logs=$4 filter=${5:-*}
    local shard status tests failures total=0 pids=()
    need jq jq
    mkdir -p "$logs"
    for shard in 0 1; do
        E2E_KAVREL=$kavrel E2E_DETERM=$determ GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=$shard \
            timeout --kill-after=30 "${E2E_LIMIT:-1800}" "$driver" --gtest_brief=1 \
            --gtest_filter="$filter" --gtest_output="json:$logs/e2e-$shard.json" \
            >"$logs/e2e-$shard.log" 2>&1 &
        pids+=($!)
    done
    for shard in 0 1; do
        status=0
        wait "${pids[$shard]}" || status=$?
        ((status == 0)) || { cat "$logs/e2e-$shard.log" >&2; fail "terminal tests, shard $shard: status $status"; }
        read -r tests failures < <(jq -r '"\(.tests) \(.failures)"' "$logs/e2e-$shard.json") ||
            fail "no GoogleTest report in $logs/e2e-$shard.json"
        ((failures == 0)) || fail "terminal tests, shard $shard: $failures failures"
        total=$((total + tests))
    done
    ((total > 0)) || fail "the terminal tests' filter '$filter' matches no test"
    echo "$ci_name: $total terminal tests passed against $kavrel and $determ"
}
