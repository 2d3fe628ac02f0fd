#!/usr/bin/env bash
# Installs the Debian 12 packages Korvana needs to build, test and run. As root it installs what
# is missing; otherwise it prints the apt-get line to run and stops.
set -euo pipefail

PACKAGES=(
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libsqlite3-dev libsqlitecpp-dev sqlite3 libicu-dev locales
    googletest libgtest-dev libbenchmark-dev
    libpoppler-cpp-dev poppler-utils
    fonts-dejavu-core fonts-liberation2 hyperfine time python3 xvfb xauth imagemagick
    qt6-translations-l10n breeze-icon-theme libqt6svg6 libqrcodegencpp-dev libqpdf-dev qpdf
    zbar-tools libxml2-utils clang-format clang-tidy
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root, then run this command again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
