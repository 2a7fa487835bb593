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
