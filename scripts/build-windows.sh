#!/usr/bin/env bash
# Builds KLW for Windows x64 on Debian 12: the cross toolchain and NSIS (installed when run
# as root), Qt, SQLite and libqrencode, and for KLW Liga Qt's TIFF plugin, zbar, poppler
# and vmime, for Windows from Debian's source packages (built once, cached in
# $KLW_WINDOWS_CACHE, default /var/cache/klw-windows), then the program and its tests into
# build-windows/, the folder the installer takes (build-windows/stage/) and the installer
# build-windows/KLW-Setup-<version>.exe. Arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
if [ "$(id -u)" = 0 ]; then
  bash scripts/windows/install-deps.sh
fi
bash scripts/windows/build-deps.sh
# Qt's German texts for its own dialogs, where the test programs' Qt looks for them.
install -D -m 644 /usr/share/qt6/translations/qtbase_de.qm "$KLW_WINDOWS_PREFIX/translations/qtbase_de.qm"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && epoch=$(git log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$epoch
fi
export PKG_CONFIG_LIBDIR="$KLW_WINDOWS_PREFIX/lib/pkgconfig"
# Helper programs of the build (the one that makes the database) run under Wine.
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$KLW_WINDOWS_CACHE/wine-build}"
[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
cmake -S . -B build-windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLW_BUILD_BENCHMARKS=OFF "${launcher[@]}" "$@" >/dev/null
cmake --build build-windows -j"$(nproc)"

version=$(sed -n 's/^project(KLW VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash scripts/windows/stage.sh build-windows build-windows/stage
if [ -f scripts/windows/make-installer.sh ]; then
  bash scripts/windows/make-installer.sh build-windows/stage "$version" "build-windows/KLW-Setup-$version.exe"
  echo "build-windows/KLW-Setup-$version.exe"
fi
