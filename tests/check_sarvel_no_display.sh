#!/bin/sh
# Sarvel with no display at all: its command line is answered before the window system is reached.
# "--help" is the usage on standard output and status 0; a bad option or a bad value is exactly one
# line "Sarvel: ..." on standard error and status 2; nothing else is written.
# usage: check_sarvel_no_display.sh SARVEL
sarvel=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  printf 'FAILED: %s\n' "$*"
  failed=1
}

# expect STATUS ARGS...: runs Sarvel with ARGS and checks its status; its output in $tmp/out, $tmp/err.
expect() {
  want=$1
  shift
  "$sarvel" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  printf '%s: status %s\n' "$*" "$status"
  sed 's/^/  stdout: /' "$tmp/out" | head -3
  sed 's/^/  stderr: /' "$tmp/err"
  [ "$status" -eq "$want" ] || fail "Sarvel $*: status $status, expected $want"
}

# refused ARGS...: status 2, one line "Sarvel: " on standard error, nothing on standard output.
refused() {
  expect 2 "$@"
  [ ! -s "$tmp/out" ] || fail "Sarvel $*: wrote on standard output"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "Sarvel $*: not exactly one line on standard error"
  head -c 8 "$tmp/err" | grep -qx 'Sarvel: ' || fail "Sarvel $*: the line does not start \"Sarvel: \""
}

# usage ARGS...: status 0, the usage on standard output, nothing on standard error.
usage() {
  expect 0 "$@"
  [ ! -s "$tmp/err" ] || fail "Sarvel $*: wrote on standard error"
  head -n 1 "$tmp/out" | grep -q '^Ús: Sarvel ' || fail "Sarvel $*: the usage does not start \"Ús: Sarvel \""
  for option in --reaction --percent --k --particles --speed --diameter --seed --model --catalyst --help; do
    grep -q -- "^  $option " "$tmp/out" || grep -q -- "^  -h, $option " "$tmp/out" ||
      fail "Sarvel $*: the usage does not describe $option"
  done
}

refused --bogus
grep -q 'opció desconeguda "--bogus"' "$tmp/err" || fail "Sarvel --bogus: the line does not name the option"
refused --reaction XYZ
grep -q -- '--reaction' "$tmp/err" || fail "Sarvel --reaction XYZ: the line does not name the option"
refused --reaction N2O4 --k 3
usage --help
usage -h
# The toolkit's own options are no error, and are not taken for the program's.
usage -platform xcb -display :99 --help
refused -style fusion --bogus
exit "$failed"
