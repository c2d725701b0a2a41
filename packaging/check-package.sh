#!/usr/bin/env bash
# End to end on this machine: builds the Debian package, installs it with apt-get, validates the
# desktop entries and the metainfo, starts the launcher through its desktop entry's command on a
# virtual screen, starts the simulation from it, takes screenshots, and removes the package.
# Needs root (apt-get). Screenshots go to build-package/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-package
need=(xvfb xdotool imagemagick desktop-file-utils appstream dpkg-dev)
missing=()
for p in "${need[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
./install-deps.sh
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DSARVEL_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" >/dev/null
(cd "$out" && cpack >/dev/null)
deb=$(ls "$out"/equilibri-quimic_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
echo "installed"
desktop-file-validate /usr/share/applications/cat.equilibriquimic.Lumbra.desktop \
                      /usr/share/applications/cat.equilibriquimic.Sarvel.desktop
appstreamcli validate --no-net /usr/share/metainfo/cat.equilibriquimic.Lumbra.metainfo.xml
for n in 48 64 128 256; do test -f /usr/share/icons/hicolor/${n}x${n}/apps/equilibri-quimic.png; done
/usr/bin/sarvel-cli --reaction N2O4 --percent 100,0 --seconds 3 --seed 1 | head -4

export DISPLAY=:77
Xvfb :77 -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'kill $xvfb 2>/dev/null; pkill -f /usr/lib/equilibri-quimic 2>/dev/null; rm -rf "$runtime"' EXIT
sleep 1
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/cat.equilibriquimic.Lumbra.desktop)
(cd / && $exec_line >/dev/null 2>&1 &)
for _ in $(seq 1 60); do
  [ -f "$runtime/Optim_boles.txt" ] && break
  sleep 1
done
test -f "$runtime/Optim_boles.txt" || { echo "no particle-number file"; exit 1; }
sleep 2
mkdir -p "$out/screens"
import -window root "$out/screens/llancador.png"
xdotool mousemove 280 180 click 1
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name "Equilibri químic en fase gasosa" >/dev/null 2>&1 && break
  sleep 1
done
xdotool search --onlyvisible --name "Equilibri químic en fase gasosa" >/dev/null || { echo "no simulation window"; exit 1; }
sleep 2
import -window root "$out/screens/simulacio.png"
echo "screens: $out/screens"
pkill -f /usr/lib/equilibri-quimic || true
sleep 1

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q equilibri-quimic >/dev/null
for f in /usr/bin/equilibri-quimic /usr/lib/equilibri-quimic /usr/share/applications/cat.equilibriquimic.Lumbra.desktop; do
  if [ -e "$f" ]; then echo "left after removal: $f"; exit 1; fi
done
echo "removed cleanly"
