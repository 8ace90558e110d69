#!/usr/bin/env bash
# Installs, only when missing, the Debian packages that Vandrel needs: "run" for building and running
# the program, "test" (the default) for that and everything the tests, the benchmark and the fuzz
# targets need, the Turkish locale included.
set -euo pipefail
role=${1:-test}
run_packages=(
  build-essential cmake pkg-config
  libgtkmm-2.4-dev libgtk2.0-dev libfontconfig-dev
  libgettextpo-dev
  libacl1-dev libattr1-dev
  xvfb xauth
  fonts-liberation
)
test_packages=(
  libgtest-dev libgmock-dev googletest
  gettext
  libbenchmark-dev
  x11-utils xdotool imagemagick
  desktop-file-utils openbox
  clang libclang-rt-14-dev
  locales
)
case "$role" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A test reads shortcut texts under a locale whose "I" is not the capital of "i".
if [ "$role" = test ] && ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
  echo "setup: generating the locale tr_TR.UTF-8"
  grep -qx 'tr_TR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    $SUDO sed -i 's/^# *tr_TR.UTF-8 UTF-8$/tr_TR.UTF-8 UTF-8/' /etc/locale.gen
  grep -qx 'tr_TR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'tr_TR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen > /dev/null
  $SUDO locale-gen
fi
