#!/usr/bin/env bash
# Runs every test program of a build folder once as a whole, in parallel, in
# one process each (CTest runs each test in a process of its own, which hides
# a test that depends on what ran before it). Arguments after the folder go
# to every program, e.g. --gtest_shuffle --gtest_random_seed=N. The
# environment passes through (LC_ALL, VESDRA_TEST_CLOCK). A program that
# fails has its failures and its command line printed; the run fails.
# Run as root, the programs run as the user nobody when it can reach the
# build and the checkout, so that a test that needs root's rights (a write
# to a folder nobody may write) fails as it would for any user; and a new
# entry in the machine's root folder or in the caller's home after the run
# fails it (each program also fails the test that writes one, by name).
#   scripts/test-whole.sh build [gtest arguments...]
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_FOLDER [gtest arguments...]}" && pwd)
shift
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$build/fonts/fonts.conf"
here=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t programs < <(find "$build/tests" -maxdepth 1 -name 'test_*' -type f -perm -u+x | sort)
[ ${#programs[@]} -gt 0 ] || { echo "no test programs in $build/tests" >&2; exit 1; }
AS_UID= AS_GID=
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  if setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups -- \
      sh -c 'test -x "$1" && test -r "$2/fonts/fonts.conf" && test -r "$2/vesdra" \
        && test -r "$3/tests/data" && test -x "$3/tests/data"' sh "${programs[0]}" "$build" "$here" 2>/dev/null; then
    AS_UID=$(id -u nobody) AS_GID=$(id -g nobody)
    echo "The test programs run as the user nobody."
  else
    echo "The test programs run as root: the user nobody cannot reach $build or $here." >&2
  fi
fi
export AS_UID AS_GID
# The entries of a folder the programs' user owns.
owned() { find "$1" -mindepth 1 -maxdepth 1 -user "${AS_UID:-$(id -u)}" -printf '%f\n' 2>/dev/null | sort || true; }
root_before=$(owned /)
home_before=$(owned "${HOME:-/nonexistent}")
printf '%s\n' "${programs[@]}" |
  xargs -P "$(nproc)" -I{} sh -c 'p=$1; shift; set -- "$p" --gtest_brief=1 "$@"
    [ -z "$AS_UID" ] || set -- setpriv --reuid="$AS_UID" --regid="$AS_GID" --clear-groups -- "$@"
    "$@" >"$0/${p##*/}.log" 2>&1 || touch "$0/${p##*/}.failed"' "$logs" {} "$@"
failed=0
for p in "${programs[@]}"; do
  n=$(basename "$p")
  if [ -e "$logs/$n.failed" ]; then
    failed=1
    echo "FAILED: $p $*" >&2
    { grep -E -A3 'Note: Randomizing|Failure|left the process|wrote outside' "$logs/$n.log" | head -80 || true; tail -n 5 "$logs/$n.log"; } >&2
  fi
done
for place in / ${HOME:+"$HOME"}; do
  before=$root_before
  [ "$place" = / ] || before=$home_before
  new=$(comm -13 <(printf '%s\n' "$before") <(owned "$place"))
  if [ -n "$new" ]; then
    failed=1
    echo "FAILED: the test programs left new entries in $place:" $new >&2
  fi
done
[ "$failed" -eq 0 ] && echo "${#programs[@]} test programs passed whole ($*)"
exit "$failed"
