#!/usr/bin/env bash
# Installs the cross toolchain, Wine and NSIS, and lets apt fetch Debian's source packages
# (run as root).
set -euo pipefail
packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  nsis wine wine64 xvfb xauth xdotool x11-apps x11-utils imagemagick poppler-utils zbar-tools sqlite3
  qt6-translations-l10n qt6-base-dev-tools librsvg2-bin binutils
  dpkg-dev ninja-build cmake perl python3 tcl
  autoconf automake libtool autopoint pkg-config
)
export DEBIAN_FRONTEND=noninteractive
# Source packages come from the machine's own Debian mirror: a deb-src twin of its entry.
src_list=/etc/apt/sources.list.d/klw-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$src_list"
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "${src_list%.sources}.list"
  fi
  apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
