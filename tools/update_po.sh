#!/bin/sh
# Brings the text catalogue up to date with the sources: po/sarvel.pot (the texts the code marks
# with Tx, Tf, Tc, Tn and Tq, collected by xgettext), po/documents.pot (the pieces of the teaching
# documents and the help, cut by the build's text_catalogue_gen), and every translation, po/*.po,
# merged with both (a new text untranslated, a changed one marked fuzzy with its previous wording).
# With --check nothing is written: it fails, saying why, when a template is not what the sources
# give or a .po lacks a text of them.
# Usage: tools/update_po.sh [--check] [TEXT_CATALOGUE_GEN]
#   TEXT_CATALOGUE_GEN: the generator of a build folder (build*/common/text_catalogue_gen), built
#   first (cmake --build --preset package --target text_catalogue_gen).
# Needs gettext's tools (Debian's package gettext).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
gen=${1:-}
if [ -z "$gen" ]; then
  for b in build build-dev build-test; do
    [ -x "$repo/$b/common/text_catalogue_gen" ] && gen=$repo/$b/common/text_catalogue_gen && break
  done
fi
if [ -z "$gen" ] || [ ! -x "$gen" ]; then
  echo "update_po.sh: no text_catalogue_gen: build it first or name it" >&2
  exit 2
fi
gen=$(cd "$(dirname "$gen")" && pwd)/$(basename "$gen")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$repo"

# The code's texts: the programs, their shells, the page's bindings and the build's pictures and
# documents; not the tests.
find common sarvel lumbra tools web/bindings -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
xgettext --qt --from-code=UTF-8 --language=C++ --add-comments=TRANSLATORS: --force-po --package-name=sarvel \
  --keyword --keyword=Tx --keyword=Tf --keyword=Tc:1c,2 --keyword=Tn --keyword=Tq \
  --flag=Tx:1:no-c-format --flag=Tc:2:no-c-format --flag=Tn:1:no-c-format \
  --flag=Tf:1:qt-format --flag=Tq:1:qt-format \
  --files-from="$work/files" --output="$work/sarvel.pot"

# The documents' pieces: the teaching documents and the worked report by lines, the help by blocks.
"$gen" documents "$work/documents.pot" \
  lines assets/T_Sarvel.txt assets/P_Sarvel.txt assets/G_Sarvel.txt assets/Presentacio_Sarvel.txt \
  assets/InformExemSarvel.txt blocks assets/Ajuda.txt

msgcat --use-first "$work/sarvel.pot" "$work/documents.pot" --output-file="$work/all.pot"

# A template's entries without their places in the sources and its header, for comparison.
entrades() {
  msgcat --no-location --no-wrap --sort-output "$1" | awk 'BEGIN { RS = ""; ORS = "\n\n" } !/^(#[^\n]*\n)*msgid ""\nmsgstr ""/'
}

if $check; then
  status=0
  for pot in sarvel documents; do
    if ! entrades "$work/$pot.pot" >"$work/$pot.sources" || ! entrades "po/$pot.pot" >"$work/$pot.committed"; then
      status=1
    elif ! cmp -s "$work/$pot.sources" "$work/$pot.committed"; then
      echo "update_po.sh: po/$pot.pot is not what the sources give (run tools/update_po.sh):" >&2
      diff "$work/$pot.committed" "$work/$pot.sources" | head -40 >&2
      status=1
    fi
  done
  for po in po/*.po; do
    if ! msgcmp --use-untranslated "$po" "$work/all.pot" 2>"$work/msgcmp"; then
      echo "update_po.sh: $po lacks texts of the sources (run tools/update_po.sh):" >&2
      head -20 "$work/msgcmp" >&2
      status=1
    fi
  done
  exit $status
fi

# A template is replaced only when more than the date xgettext stamps it with has changed.
sans_data() { grep -v '^"POT-Creation-Date:' "$1"; }
for pot in sarvel documents; do
  if [ ! -f "po/$pot.pot" ] || [ "$(sans_data "$work/$pot.pot")" != "$(sans_data "po/$pot.pot")" ]; then
    cp "$work/$pot.pot" "po/$pot.pot"
  fi
done
for lang in es en; do
  if [ -f "po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none --previous "po/$lang.po" "$work/all.pot"
  else
    # msginit fills an English catalogue with the Catalan texts; a new one starts untranslated.
    msginit --no-translator --locale="$lang" --input="$work/all.pot" --output-file=- 2>/dev/null |
      msgfilter --keep-header --output-file="po/$lang.po" sed -e d
  fi
done
echo "update_po.sh: po/ brought up to date"
