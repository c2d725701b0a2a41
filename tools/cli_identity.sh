#!/bin/sh
# Runs sarvel-cli over a fixed table of runs (every reaction, every constant item, particle
# numbers, speeds, intervals, diameters and disturbances, all with fixed seeds) and prints one
# line per run: its number, the SHA-256 of its table, of its record (CSV) and of its stderr.
# Two builds whose listings are equal behave the same to the byte on these runs.
# Usage: tools/cli_identity.sh path/to/sarvel-cli
set -eu
cli=${1:?usage: cli_identity.sh SARVEL_CLI}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
run() {
  n=$((n + 1))
  "$cli" "$@" --trace "$work/trace.csv" >"$work/out" 2>"$work/err" || echo "exit $?" >>"$work/err"
  trace=-
  [ -f "$work/trace.csv" ] && trace=$(sha256sum <"$work/trace.csv" | cut -c1-16)
  printf '%02d %s %s %s\n' "$n" "$(sha256sum <"$work/out" | cut -c1-16)" "$trace" \
    "$(sha256sum <"$work/err" | cut -c1-16)"
  rm -f "$work/trace.csv"
}
run --reaction A2B --seconds 40 --seed 1
run --reaction N2O4 --percent 100,0 --seconds 60 --seed 2
run --reaction N2O4 --percent 0,100 --k 0.01 --particles 225 --seconds 30 --seed 3
run --reaction ABC --percent 0,0,100 --k 100 --seconds 40 --seed 4
run --reaction PCl3Cl2 --percent 40,40,20 --particles 144 --seconds 40 --seed 5
run --reaction SO2Cl2 --percent 50,50,0 --sample 0.5 --seconds 20 --seed 6
run --reaction AB2C --percent 30,30,40 --seconds 40 --seed 7
run --reaction N2O2 --percent 50,50,0 --particles 64 --seconds 40 --seed 8
run --reaction H2F2 --percent 50,50,0 --diameter 1.5 --seconds 30 --seed 9
run --reaction H2Cl2 --percent 25,25,50 --speed 40 --seconds 40 --seed 10
run --reaction H2Br2 --percent 50,50,0 --interval-ms 10 --seconds 30 --seed 11
run --reaction H2I2 --percent 0,0,100 --k 100 --sample 5 --seconds 90 --seed 12
run --reaction ABCD --percent 25,25,25,25 --particles 196 --seconds 30 --seed 13
run --reaction COH2O --percent 50,50,0,0 --sample 2 --seconds 60 --seed 14
run --reaction CONO2 --percent 50,50,0,0 --particles 100 --seconds 40 --seed 15
run --reaction N2O4 --percent 100,0 --seconds 60 --seed 16 --at 20:add:NO2:10 --at 35:volume:0.5 --at 50:temperature:348.15
run --reaction H2I2 --percent 50,50,0 --seconds 60 --seed 17 --at 15:add:HI:-10 --at 30:volume:2 --at 45:k:0.01
run --reaction ABC --percent 0,0,100 --k 0.01 --seconds 30 --seed 1 --at 0:add:C:419
run --reaction A2B --percent 50,50 --particles 121 --seconds 30 --seed 19 --at 10:volume:0.25 --at 20:volume:4
run --reaction PCl3Cl2 --percent 0,0,100 --seconds 40 --seed 20 --at 10:temperature:600 --at 25:temperature:250 --diameter 1.5
run --reaction ABCD --percent 0,0,50,50 --speed 100 --seconds 60 --seed 21 --at 30:add:A:20
run --reaction CONO2 --percent 50,50,0,0 --interval-ms 100 --sample 10 --seconds 120 --seed 22 --at 60:k:100
run --reaction N2O4 --percent 50,50 --particles 169 --seconds 600 --seed 23 --at 100:volume:0.5 --at 300:temperature:250
run --reaction SO2Cl2 --percent 101,0,0 --seed 24
run --reaction XYZ --seed 25
