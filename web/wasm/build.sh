#!/bin/sh
# Builds the model as a WebAssembly module for the browser edition: OUT/sarvel.js and
# OUT/sarvel.wasm, an ES6 module whose default export is createSarvel (web/src/model.d.ts).
# Needs only em++ (Debian's emscripten 3.1.6): no emsdk, and no emscripten ports, which download.
# The model's layers are compiled without the workbook writer and without sarvel-cli's files.
# Usage: web/wasm/build.sh OUT
set -eu
out=${1:?usage: web/wasm/build.sh OUT}
repo=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's em++ finds its JavaScript tools only through the system's node modules.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH

flags="-std=c++20 -O3 -Wall -Wextra -Wpedantic -Werror -I$repo"

# The help text, as a C++ string generated from its file.
{
  printf 'extern const char kTextAjuda[];\nconst char kTextAjuda[] =\n'
  od -An -v -tx1 "$repo/assets/Ajuda.txt" | sed -e 's/ *\([0-9a-f][0-9a-f]\)/\\x\1/g' -e 's/.*/"&"/'
  printf ';\n'
} >"$work/ajuda.cpp"

sources=$(cd "$repo" && ls common/*.cpp sarvel/engine/*.cpp sarvel/reactions/*.cpp sarvel/kinetics/*.cpp \
  sarvel/visuals/*.cpp sarvel/session/*.cpp | grep -v '^sarvel/kinetics/workbook\.cpp$')
sources="$sources sarvel/cli/experiment.cpp web/bindings/sarvel_web.cpp"

# Compiled three at a time into objects named after their paths.
for s in $sources; do echo "$s"; done | xargs -P 3 -I{} sh -c \
  'o=$(echo "{}" | tr / _); em++ '"$flags"' -c "'"$repo"'/{}" -o "'"$work"'/$o.o"'
em++ -std=c++20 -O3 -c "$work/ajuda.cpp" -o "$work/ajuda.o"
# The text catalogue's translations, the table the desktop build generates from po/*.po.
taula=${SARVEL_DIST:-$repo/build/dist}/../generated/text_catalogue_table.cpp
if [ ! -f "$taula" ]; then
  echo "web/wasm/build.sh: no translation table at $taula: build the desktop program first" >&2
  exit 1
fi
em++ $flags -c "$taula" -o "$work/text_catalogue_table.o"

em++ -O3 --bind "$work"/*.o -o "$out/sarvel.js" \
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createSarvel \
  -sENVIRONMENT=web,worker -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
