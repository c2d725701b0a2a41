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
SARVEL_SITE=$site SARVEL_CLI=$dades/sarvel-cli exec node --test --test-concurrency=1 "$web/tests/page.test.mjs"
