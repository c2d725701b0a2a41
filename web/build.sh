#!/usr/bin/env bash
# Builds the browser edition of Sarvel as a static site in OUT: the model compiled to WebAssembly
# (web/wasm/build.sh), the page bundled with esbuild, and the pictures, icons and teaching
# documents taken from the desktop build's data folder.
#
# Usage: web/build.sh OUT
#   The desktop build must exist first (cmake --preset package && cmake --build --preset package),
#   since the pictures and documents come from its data folder, ${SARVEL_DIST:-build/dist}/Arxius_models.
#   Needs em++ (Debian's emscripten), node and npm; npm installs only what web/package-lock.json pins.
set -euo pipefail

out=${1:?usage: web/build.sh OUT (after the desktop build; SARVEL_DIST names its dist folder)}
web=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$web/.." && pwd)
dades=${SARVEL_DIST:-$repo/build/dist}/Arxius_models
if [ ! -f "$dades/x3/RE_A2B.png" ] || [ ! -f "$dades/T_Sarvel.pdf" ]; then
  echo "web/build.sh: no data folder at $dades: build the desktop program first or set SARVEL_DIST" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

"$web/wasm/build.sh" "$out"

# The lockfile's packages only, once per lockfile.
if [ ! -f "$web/node_modules/.package-lock.json" ] || ! cmp -s "$web/package-lock.json" "$web/node_modules/.lock-copy"; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.lock-copy"
fi
(cd "$web" && node_modules/.bin/tsc --noEmit -p .)
(cd "$web" && node_modules/.bin/esbuild src/main.ts --bundle --format=esm --target=es2022 --minify \
  --external:./sarvel.js --outfile="$out/main.js" --log-level=warning)
cp "$web/node_modules/uplot/dist/uPlot.min.css" "$out/uPlot.min.css"
cp "$web"/static/index.html "$web"/static/style.css "$web"/static/manifest.webmanifest "$out/"

# The pictures at three times the 1024-pixel layout's size, one set for every scale (the browser
# scales them down), the icons and the teaching documents.
mkdir -p "$out/dades/x3"
cp "$dades"/x3/RI_*.png "$dades"/x3/RE_*.png "$out/dades/x3/"
cp "$dades"/icona-*.png "$out/"
cp "$dades"/G_Sarvel.pdf "$dades"/P_Sarvel.pdf "$dades"/T_Sarvel.pdf "$dades"/Presentacio_Sarvel.pdf "$out/dades/"

# The service worker precaches every file of the site. Its list and version are written into
# sw.js itself, so that a new deployment is a new service worker the browser installs; the list is
# made in memory, so it names only files the site keeps.
rm -f "$out/sw.js" "$out/precache.js"
fitxers=$(cd "$out" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
versio=$(cd "$out" && printf '%s\n' "$fitxers" | xargs sha256sum | sha256sum | cut -c1-16)
{
  printf 'const SARVEL_VERSIO = "%s";\nconst SARVEL_FITXERS = [\n  "./",\n' "$versio"
  printf '%s\n' "$fitxers" | sed 's|.*|  "./&",|'
  printf '];\n\n'
  cat "$web/static/sw.js"
} >"$out/sw.js"

mida=$(du -sb "$out" | cut -f1)
echo "web/build.sh: site in $out, $mida bytes"
if [ "$mida" -gt 3000000 ]; then
  echo "web/build.sh: the site is over 3 MB" >&2
  exit 1
fi
