#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with; only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc qt6-translations-l10n
  libqt6svg6 adwaita-icon-theme
  libpugixml-dev zlib1g-dev libcurl4-openssl-dev picojson-dev
  unixodbc-dev odbcinst libsqliteodbc
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  fonts-noto-cjk
  libreoffice-calc-nogui libreoffice-writer-nogui
  poppler-utils
  python3 openssl
  mecab mecab-ipadic-utf8
  libmecab-dev
  libuchardet-dev
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
