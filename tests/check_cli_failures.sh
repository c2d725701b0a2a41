#!/bin/sh
# sarvel-cli when its output or its workbook cannot be written: status 1 and exactly one line on
# standard error naming what failed and why.
# usage: check_cli_failures.sh SARVEL_CLI full|closed|workbook|workbook-hostile|workbook-full
cli=$1
missing=${TMPDIR:-/tmp}/sarvel-cli-missing-folder-$$
rm -rf "$missing"
case $2 in
  full)
    err=$("$cli" --reaction A2B --seconds 2 --seed 1 2>&1 >/dev/full)
    status=$?
    want="sarvel-cli: cannot write the table to standard output: No space left on device" ;;
  closed)
    err=$("$cli" --reaction A2B --seconds 2 --seed 1 2>&1 >&-)
    status=$?
    want="sarvel-cli: cannot write the table to standard output: Bad file descriptor" ;;
  workbook)
    err=$("$cli" --reaction A2B --seconds 2 --seed 1 --xlsx "$missing/x.xlsx" 2>&1 >/dev/null)
    status=$?
    want="sarvel-cli: cannot write the workbook $missing/x.xlsx: No such file or directory" ;;
  workbook-hostile)
    # A name meant to add a line of its own or clear the terminal is named on the one line.
    err=$("$cli" --reaction A2B --seconds 2 --seed 1 --xlsx "$missing/x
sarvel-cli: ok$(printf '\033')[2J.xlsx" 2>&1 >/dev/null)
    status=$?
    want="sarvel-cli: cannot write the workbook $missing/x\\x0Asarvel-cli: ok\\x1B[2J.xlsx: No such file or directory" ;;
  workbook-full)
    # A limit on the size of the files the program writes fails the workbook's writes as a full
    # disk would (the signal it sends is ignored, so the writes fail instead); the spreadsheet
    # library's own lines about it must not show.
    mkdir "$missing"
    err=$(trap '' XFSZ; ulimit -f 4; "$cli" --reaction A2B --seconds 2 --seed 1 --xlsx "$missing/x.xlsx" 2>&1 >/dev/null)
    status=$?
    want="sarvel-cli: cannot write the workbook $missing/x.xlsx: File too large"
    [ -z "$(ls -A "$missing")" ] || { echo "$missing is not left empty"; exit 1; }
    rmdir "$missing" ;;
  *)
    echo "unknown case '$2'"
    exit 2 ;;
esac
printf 'status %s, standard error:\n%s\n' "$status" "$err"
[ "$status" -eq 1 ] || { echo "expected status 1"; exit 1; }
[ "$err" = "$want" ] || { printf 'expected exactly:\n%s\n' "$want"; exit 1; }
[ ! -e "$missing" ] || { echo "$missing was created"; exit 1; }
