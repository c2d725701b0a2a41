#!/usr/bin/env bash
# End to end on this machine: builds the Debian package, installs it with apt-get, validates the
# desktop entries and the metainfo, starts the launcher through its desktop entry's command on a
# virtual screen, starts the simulation from it, takes screenshots, and removes the package.
# Needs root (apt-get). Screenshots and the programs' output go to build-package/screens/.
# Exits 0 when all of it worked; otherwise prints one line saying what failed and exits non-zero.
# Only the processes this script started are ended: the launcher runs in a session of its own,
# and everything it starts carries this run's private runtime folder in its environment.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-package

reason=""
runtime=""
xvfb=""
launcher=""
installed=0
deb=""
before=""   # the version of the package installed before this run, if any

fail() {
  reason=$*
  exit 1
}
trap 'reason=${reason:-"line $LINENO: '\''$BASH_COMMAND'\'' failed"}' ERR

# Pids of the processes this run started that are still alive: the launcher's session and anything
# whose environment holds this run's runtime folder (the simulation, started detached by the
# launcher, leaves that session but keeps the environment). Read with builtins only; this script's
# own helpers (its subshells and the commands they run, children of this shell or of the asking
# subshell) and Xvfb are not counted.
ours() {
  local p e k v st ppid found=() env=()
  if [ -n "$launcher" ]; then
    mapfile -t found < <(pgrep -s "$launcher" || true)
  fi
  if [ -n "$runtime" ]; then
    for p in /proc/[0-9]*; do
      mapfile -d '' env 2>/dev/null <"$p/environ" || continue
      for e in "${env[@]}"; do
        if [ "$e" = "XDG_RUNTIME_DIR=$runtime" ]; then
          found+=("${p#/proc/}")
          break
        fi
      done
    done
  fi
  for p in "${found[@]}"; do
    [ "$p" = "$$" ] || [ "$p" = "$BASHPID" ] || [ "$p" = "$xvfb" ] && continue
    # Gone, or a zombie waiting to be reaped: not running any more.
    st=""
    ppid=""
    while read -r k v _; do
      case $k in
        State:) st=$v ;;
        PPid:) ppid=$v; break ;;
      esac
    done 2>/dev/null <"/proc/$p/status" || continue
    case $st in "" | Z) continue ;; esac
    # The launcher is this shell's child too, and is counted.
    if [ "$p" != "$launcher" ] && { [ "$ppid" = "$$" ] || [ "$ppid" = "$BASHPID" ]; }; then continue; fi
    echo "$p"
  done | sort -un
}

# Ends the processes this run started; TERM first, KILL for whatever is still there 5 s later.
stop_ours() {
  local pids _
  pids=$(ours)
  [ -z "$pids" ] && return 0
  # shellcheck disable=SC2086
  kill -TERM $pids 2>/dev/null || true
  for _ in $(seq 1 50); do
    pids=$(ours)
    [ -z "$pids" ] && return 0
    sleep 0.1
  done
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null || true
  sleep 0.2
}

cleanup() {
  local rc=$?
  set +e
  trap - ERR
  stop_ours
  [ -n "$launcher" ] && wait "$launcher" 2>/dev/null
  if [ -n "$xvfb" ]; then
    kill -TERM "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  [ -n "$runtime" ] && rm -rf "$runtime"
  # A package that was installed before this run stays installed (as the one built here).
  if [ "$installed" = 1 ]; then
    if [ -z "$before" ]; then
      DEBIAN_FRONTEND=noninteractive apt-get remove -y -q equilibri-quimic >/dev/null 2>&1
    elif ! dpkg-query -W -f='${Status}' equilibri-quimic 2>/dev/null | grep -q 'install ok installed'; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null 2>&1
    fi
  fi
  if [ "$rc" -ne 0 ]; then
    echo "check-package: FAILED: ${reason:-exit status $rc}" >&2
  fi
  exit "$rc"
}
trap cleanup EXIT
trap 'reason="interrupted"; exit 130' INT TERM HUP

[ "$(id -u)" -eq 0 ] || fail "needs root (it installs the package with apt-get)"
need=(xvfb x11-utils xdotool imagemagick desktop-file-utils appstream dpkg-dev shared-mime-info lintian)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
./install-deps.sh
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DSARVEL_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" >/dev/null
rm -f "$out"/equilibri-quimic_*.deb
(cd "$out" && cpack >/dev/null)
debs=("$out"/equilibri-quimic_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single equilibri-quimic_*.deb"; fi
deb=${debs[0]}
echo "package: $deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
[[ $depends == *libfile-mimeinfo-perl* ]] || fail "the package does not depend on libfile-mimeinfo-perl"
description=$(dpkg-deb -f "$deb" Description)
[[ $description != *";"* ]] || fail "the package description holds a stray ';'"
# Debian's checks of a package: no error, and every warning is a failure too.
lintian --fail-on error,warning "$deb" || fail "lintian found errors or warnings in $deb"
echo "lintian: no errors, no warnings"

if dpkg-query -W -f='${Status}' equilibri-quimic 2>/dev/null | grep -q 'install ok installed'; then
  before=$(dpkg-query -W -f='${Version}' equilibri-quimic)
  echo "equilibri-quimic $before was installed before this run: it stays installed"
fi

installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
echo "installed"
desktop-file-validate /usr/share/applications/cat.equilibriquimic.Lumbra.desktop \
                      /usr/share/applications/cat.equilibriquimic.Sarvel.desktop
appstreamcli validate --no-net /usr/share/metainfo/cat.equilibriquimic.Lumbra.metainfo.xml
for n in 48 64 128 256; do
  test -f /usr/share/icons/hicolor/${n}x${n}/apps/equilibri-quimic.png || fail "no ${n}x${n} icon"
done
# The .sarvel file type, registered by dpkg's triggers, with Sarvel as its opener; the toolkit's
# Catalan texts for the dialogs.
test -f /usr/share/mime/application/x-sarvel.xml || fail "the file type application/x-sarvel is not registered"
grep -q '^application/x-sarvel=.*cat\.equilibriquimic\.Sarvel\.desktop' /usr/share/applications/mimeinfo.cache ||
  fail "Sarvel is not the opener of application/x-sarvel in mimeinfo.cache"
test -f /usr/share/qt6/translations/qtbase_ca.qm || fail "no Catalan translation of the toolkit (qtbase_ca.qm)"
cli=$(/usr/bin/sarvel-cli --reaction N2O4 --percent 100,0 --seconds 3 --seed 1)
sed -n 1,4p <<<"$cli"

# Where LibreOffice is installed, the record's two CSV forms read by Calc as a class reads them:
# the Catalan form as Catalan (language 1027) and the dot form as English (1033), both with the
# import's stock separators (comma, semicolon and tab: 44/59/9) and '"' around text, written back
# as tab-separated English text. Every cell a number in both, the same numbers: the same file.
if command -v soffice >/dev/null 2>&1; then
  lo=$(mktemp -d)
  /usr/bin/sarvel-cli --reaction N2O4 --percent 100,0 --seconds 5 --seed 1 --at 2:volume:0.5 \
    --trace "$lo/coma.csv" --trace-format comma >/dev/null
  /usr/bin/sarvel-cli --reaction N2O4 --percent 100,0 --seconds 5 --seed 1 --at 2:volume:0.5 \
    --trace "$lo/punt.csv" >/dev/null
  calc() {
    soffice --headless "-env:UserInstallation=file://$lo/perfil" --infilter="CSV:44/59/9,34,76,1,,$2" \
      --convert-to "csv:Text - txt - csv (StarCalc):9,34,76,1,,1033" --outdir "$lo/$3" "$lo/$1" >/dev/null 2>&1
  }
  if ! calc coma.csv 1027 ca || ! calc punt.csv 1033 en; then fail "LibreOffice could not read the record's CSV"; fi
  cmp -s "$lo/ca/coma.csv" "$lo/en/punt.csv" || fail "LibreOffice Calc reads the Catalan and the dot CSV differently"
  [ "$(head -1 "$lo/ca/coma.csv" | tr '\t' '\n' | wc -l)" = "$(head -1 "$lo/punt.csv" | tr ',' '\n' | wc -l)" ] ||
    fail "LibreOffice Calc split the Catalan CSV into more columns than it has"
  echo "LibreOffice Calc: both CSV forms read as the same $(wc -l <"$lo/ca/coma.csv") rows of numbers"
  rm -rf "$lo"
else
  echo "LibreOffice is not installed: the CSV forms were not read by Calc"
fi

# A private runtime and temporary folder: the particle-number file and the simulation's one-copy
# socket go there, so copies of the programs running elsewhere neither interfere nor matter.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime TMPDIR=$runtime
mkdir -p "$out/screens"
rm -f "$out"/screens/*

# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$runtime/display" >"$out/screens/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  grep -q '^[0-9][0-9]*$' "$runtime/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start (see $out/screens/xvfb.log)"
  sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$runtime/display" || fail "Xvfb gave no display number within 10 s"
DISPLAY=:$(cat "$runtime/display")
export DISPLAY
xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
echo "display: $DISPLAY, runtime folder: $runtime"

# The launcher, started as the desktop would start it, in a session of its own: its pid is the
# session's id.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/cat.equilibriquimic.Lumbra.desktop)
exec_line=${exec_line//%[fFuUick]/}
# shellcheck disable=SC2086
(cd / && exec setsid $exec_line) >"$out/screens/programes.log" 2>&1 &
launcher=$!
for _ in $(seq 1 60); do
  [ -f "$runtime/Optim_boles.txt" ] && break
  kill -0 "$launcher" 2>/dev/null || fail "the launcher ended before writing its particle-number file"
  sleep 1
done
[ -f "$runtime/Optim_boles.txt" ] || fail "no particle-number file after 60 s"
[ "$(ps -o sid= -p "$launcher" | tr -d ' ')" = "$launcher" ] || fail "the launcher is not in a session of its own"
sleep 2
import -window root "$out/screens/llancador.png"
xdotool mousemove 280 180 click 1
title="Equilibri químic en fase gasosa"
win=""
for _ in $(seq 1 20); do
  win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null) && win=${win%%$'\n'*} && break
  sleep 1
done
[ -n "$win" ] || fail "no simulation window \"$title\" 20 s after the click"
sarvel=$(xdotool getwindowpid "$win") || fail "the simulation window names no process"
[ "$(readlink -f "/proc/$sarvel/exe")" = /usr/lib/equilibri-quimic/Arxius_models/Sarvel ] ||
  fail "the simulation window belongs to $(readlink -f "/proc/$sarvel/exe"), not the installed Sarvel"
grep -qx "$sarvel" <<<"$(ours)" || fail "the simulation (pid $sarvel) was not started by this run"
echo "launcher: pid $launcher; simulation: pid $sarvel (session $(ps -o sid= -p "$sarvel" | tr -d ' '))"
sleep 2
import -window root "$out/screens/simulacio.png"

# A situation file named on the command line, relative to the caller's folder, goes to the copy
# that runs, which opens it; the second copy ends at once.
printf '# Sarvel\nreaccio=N2O4\ncomposicio=100,0\nconstant=100\n' >"$runtime/leccio.sarvel"
# Where no desktop is detected (no display, no desktop's variables), xdg-mime asks `mimetype`
# (libfile-mimeinfo-perl, one of the package's dependencies) for a file's type: a situation is still
# application/x-sarvel there, not text/plain.
type=$(cd / && env -u DE -u DISPLAY -u WAYLAND_DISPLAY -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
         -u MATE_DESKTOP_SESSION_ID -u DESKTOP_SESSION -u LXQT_SESSION_CONFIG XDG_CURRENT_DESKTOP= \
         xdg-mime query filetype "$runtime/leccio.sarvel") || fail "xdg-mime query filetype failed without a desktop"
[ "$type" = application/x-sarvel ] || fail "without a desktop, xdg-mime takes a .sarvel file for $type"
echo "xdg-mime without a desktop: $type"
(cd "$runtime" && timeout 20 /usr/bin/sarvel leccio.sarvel) || fail "sarvel leccio.sarvel did not hand its situation over"
sleep 2
import -window root "$out/screens/situacio.png"
# A bad option: one line on standard error, status 2, no window.
status=0
bad=$(timeout 20 /usr/bin/sarvel --bogus 2>&1 >/dev/null) || status=$?
if [ "$status" != 2 ] || [ "$(wc -l <<<"$bad")" != 1 ]; then
  fail "sarvel --bogus ended with status $status and said: $bad"
fi
echo "sarvel --bogus: $bad"
# Without a display the command line is still answered: the usage, and a bad option's one line.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 /usr/bin/sarvel --help) ||
  fail "sarvel --help without a display failed"
[[ $usage == "Ús: Sarvel "* ]] || fail "sarvel --help without a display printed no usage"
status=0
bad=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 /usr/bin/sarvel --bogus 2>&1 >/dev/null) || status=$?
if [ "$status" != 2 ] || [ "$(wc -l <<<"$bad")" != 1 ]; then
  fail "sarvel --bogus without a display ended with status $status and said: $bad"
fi
echo "without a display: sarvel --help prints the usage, sarvel --bogus ends with status 2"
echo "screens: $out/screens"
stop_ours
left=$(ours)
[ -z "$left" ] || fail "processes left running: ${left//$'\n'/ }"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q equilibri-quimic >/dev/null
for f in /usr/bin/equilibri-quimic /usr/lib/equilibri-quimic /usr/share/applications/cat.equilibriquimic.Lumbra.desktop; do
  [ ! -e "$f" ] || fail "left after removal: $f"
done
echo "removed cleanly"
if [ -n "$before" ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
  echo "installed again, as it was before this run (version $before replaced by $(dpkg-deb -f "$deb" Version))"
fi
installed=0
