#!/bin/sh
# Builds the model as a WebAssembly module for the browser edition: OUT/sarvel.js and
# OUT/sarvel.wasm, an ES6 module whose default export is createSarvel (web/src/model.d.ts).
# Needs only Debian's emscripten (emcmake, em++): no emsdk, and no emscripten ports, which
# download. The project's CMake build configured for emscripten (web/wasm/CMakeLists.txt): the
# model's libraries with their header rules, without Qt, the workbook writer or sarvel-cli's
# files. The CMake build folder is OUT's sibling OUT-wasm, kept for the next build.
# Usage: web/wasm/build.sh OUT
set -eu
out=${1:?usage: web/wasm/build.sh OUT}
repo=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
obra=$out-wasm
mkdir -p "$obra"

# Debian's em++ finds its JavaScript tools only through the system's node modules.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH

# The text catalogue's table is made by the desktop build's generator, a program this machine runs.
generador=${SARVEL_DIST:-$repo/build/dist}/../common/text_catalogue_gen
if [ ! -x "$generador" ]; then
  echo "web/wasm/build.sh: no $generador: build the desktop program first or set SARVEL_DIST" >&2
  exit 1
fi
generador=$(cd "$(dirname "$generador")" && pwd)/text_catalogue_gen

# Optimised as the browser needs it, assertions kept (no NDEBUG), warnings as errors.
emcmake cmake -S "$repo" -B "$obra" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O3 \
  -DEQ_WERROR=ON -DSARVEL_TESTS=OFF -DEQ_WEB_OUT="$out" -DEQ_TEXT_CATALOGUE_GEN="$generador" >"$obra/configure.log" 2>&1 || { cat "$obra/configure.log" >&2; exit 1; }
cmake --build "$obra" -j3 --target sarvel_web
