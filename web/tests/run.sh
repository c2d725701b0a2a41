#!/bin/sh
# Builds the browser edition into SITE and runs its browser tests against the native sarvel-cli
# of the data folder DATA (the desktop build's Arxius_models, which also gives the site its
# pictures and documents). Needs em++, node, npm and Debian's chromium.
# Usage: web/tests/run.sh SITE DATA
set -eu
site=${1:?usage: run.sh SITE DATA}
dades=${2:?usage: run.sh SITE DATA}
web=$(cd "$(dirname "$0")/.." && pwd)
SARVEL_DIST=$(cd "$dades/.." && pwd) "$web/build.sh" "$site"
# Every file the service worker precaches is in the site: one missing and it never installs.
sed -n 's|^  "\./\(..*\)",$|\1|p' "$site/sw.js" | while read -r f; do
  [ -f "$site/$f" ] || { echo "run.sh: sw.js precaches $f, which the site lacks" >&2; exit 1; }
done
SARVEL_SITE=$site SARVEL_CLI=$dades/sarvel-cli exec node --test --test-concurrency=1 "$web/tests/page.test.mjs"
