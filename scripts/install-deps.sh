#!/usr/bin/env bash
# Installs every Debian 12 package Vintara needs to build, test and run.
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang clang-format libclang-rt-14-dev
  libxml2-dev libssl-dev openssl zlib1g-dev libjpeg-dev libcurl4-openssl-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-pdf-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcpp-httplib-dev
  libminizip-dev libxlsxwriter-dev python3-openpyxl python3-odf
  python3-pyatspi at-spi2-core dbus
  default-jdk-headless libcore-renderer-java libitext-java libpdfbox2-java
  fonts-liberation2 xvfb xauth poppler-utils qpdf zbar-tools ca-certificates xdg-utils
  qt6-translations-l10n locales file desktop-file-utils appstream shared-mime-info help2man
  lintian dpkg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is a comma, so that the number helpers are tested against
# a process locale that would change their reading.
if ! locale -a 2>/dev/null | grep -qix 'es_ES.utf8'; then
  $SUDO localedef -i es_ES -f UTF-8 es_ES.UTF-8
fi
