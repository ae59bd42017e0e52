#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine; does nothing when all is present.
#   --desktop (or FERROLAN_DESKTOP=1): also what tools/schermate.sh needs to take its pictures
#   (not needed by make test).
#   --fuzz (or FERROLAN_FUZZ=1): also clang with libFuzzer and its sanitizer runtimes, for
#   make fuzz (not needed by make test, which replays the fuzzers' inputs with g++).
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache make pkg-config
  qt6-base-dev libgl-dev
  qt6-translations-l10n   # the toolkit's own texts (standard dialogs, text box menus) in Italian
  libhpdf-dev zlib1g-dev libboost-dev libpugixml-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core locales
  xdg-utils   # the program opens its PDF documents and forms with xdg-open
  poppler-utils qpdf   # the tests read every PDF back (pdftotext, pdfinfo, pdfimages, qpdf --check)
  xvfb openbox   # a virtual X server with a window manager: CTest starts them for the window tests
  xdotool   # those tests click with the X server's own pointer
  e2fsprogs   # the power-cut tests make an ext4 image (mkfs.ext4) for the data folder
)

desktop=${FERROLAN_DESKTOP:-0}
fuzz=${FERROLAN_FUZZ:-0}
for opzione in "$@"; do
  case "$opzione" in
    --desktop) desktop=1 ;;
    --fuzz) fuzz=1 ;;
  esac
done

if [ "$fuzz" = "1" ]; then
  packages+=(
    clang libclang-rt-14-dev   # libFuzzer and the AddressSanitizer/UBSan runtimes of clang 14
  )
fi

if [ "$desktop" = "1" ]; then
  packages+=(
    imagemagick   # tools/schermate.sh: its pictures
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The tests of the number helpers run once under an Italian locale.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf8$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if ! grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'it_IT.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
