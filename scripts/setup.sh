#!/usr/bin/env bash
# Installs what the game and its tests need on Debian 12, then configures and
# builds one CMake tree. Sourced by run.sh and test.sh; safe to run again: it
# installs nothing that is already there and rebuilds only what changed.
#   setup_packages            install the Debian packages that are missing
#   setup_build DIR TYPE...   configure (once) and build DIR with extra cmake args
set -euo pipefail

TOLVAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

TOLVAN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  qt6-base-private-dev   # Qt's scaling API: the screen drawn larger to fit (ui/window_fit.cpp)
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
  qt6-translations-l10n   # Qt's own dialogs and buttons in Japanese (app/application_setup.cpp)
  galculator xdotool
  poppler-utils tzdata
  # the install tests' checkers, and the libraries finder of `cpack -G DEB`
  desktop-file-utils appstream groff-base man-db dpkg-dev file
  lintian              # the package's checker (ctest -R install_package)
  xvfb xauth           # full screen on a bare X server (fit_screen_qtest_without_window_manager)
  libxcb1-dev          # asking X whether a window manager makes windows full screen (ui/window_fit.cpp)
)

setup_packages() {
  local missing=()
  local p
  for p in "${TOLVAN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    echo "Installing ${missing[*]} with sudo (you may be asked for your password)." >&2
    sudo=(sudo)
  else
    echo "Installing ${missing[*]}." >&2
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

setup_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$TOLVAN_ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir"
}
