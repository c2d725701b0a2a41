#!/usr/bin/env bash
# Installs the Debian packages needed to build and test the project. Safe to run again: it only
# installs what is missing and never asks questions.
set -euo pipefail

PACKAGES=(
  build-essential
  cmake
  googletest
  libgtest-dev
  libbenchmark-dev
  pkg-config
  qt6-base-dev
  libxcb1-dev
  qt6-charts-dev
  qt6-svg-dev
  libqt6opengl6-dev
  qt6-translations-l10n
  libxkbcommon-dev
  libxlsxwriter-dev
  zlib1g-dev
  python3-openpyxl
  poppler-utils
  fonts-urw-base35
  fonts-liberation2
  fonts-dejavu-core
  locales
  gettext
  emscripten
  chromium
)
# The browser edition's build and tests also need node and npm; Debian's are installed when no
# node is on the PATH already.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages already present"
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "install-deps: not root and no sudo; cannot install: ${missing[*]}" >&2
    exit 1
  fi
fi

"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: installed ${missing[*]}"
