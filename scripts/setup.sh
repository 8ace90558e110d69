#!/usr/bin/env bash
# Installs, only when missing, every Debian package that building, testing and running Vandrel needs.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtkmm-2.4-dev libgtk2.0-dev libfontconfig-dev
  libgtest-dev libgmock-dev googletest
  libgettextpo-dev gettext
  libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  desktop-file-utils openbox
  fonts-liberation
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
