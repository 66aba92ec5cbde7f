#!/usr/bin/env bash
# Builds the libraries KLW needs for Windows from Debian's own source packages, once:
# Qt (qtbase, the host's version, whose tools the cross-build uses), SQLite, libqrencode,
# and for the league office Qt's TIFF plugin (qt6-imageformats), zbar (QR codes), freetype
# and poppler-qt6 (PDF pages), and vmime (saved mails).
# Everything lands in $KLW_WINDOWS_PREFIX; a stamp per library makes later runs a no-op.
set -euo pipefail
source "$(dirname "$0")/common.sh"
jobs=$(nproc)
src="$KLW_WINDOWS_CACHE/src"
work="$KLW_WINDOWS_CACHE/work"
mkdir -p "$src" "$work" "$KLW_WINDOWS_PREFIX"

host_version() { dpkg-query -W -f='${Version}' "$1"; }

# Unpacks Debian's source package $1 at version $2 (patches applied) and prints its folder.
unpack_source() {
  local package=$1 version=$2 folder
  folder="$src/$package-${version%%-*}"
  folder="${folder/+dfsg/}"
  if [ ! -d "$folder" ]; then
    (cd "$src" && apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1 || true)
    local dsc="$src/${package}_${version#*:}.dsc" orig
    orig=$(ls "$src/${package}_${version%%-*}".orig.tar.* 2>/dev/null | grep -v orig- | head -1)
    if ! dpkg-source -x --skip-debianization "$dsc" "$folder" >/dev/null 2>&1; then
      # A mirror may lack the Debian part of a package; its upstream tarball is enough here.
      [ -n "$orig" ] || { echo "Debian's source of $package $version is not reachable" >&2; exit 1; }
      rm -rf "$folder" && mkdir -p "$folder"
      tar -xf "$orig" -C "$folder" --strip-components=1
    fi
  fi
  echo "$folder"
}

stamp_ok() { [ -f "$KLW_WINDOWS_PREFIX/.$1" ] && [ "$(cat "$KLW_WINDOWS_PREFIX/.$1")" = "$2" ]; }
stamp_set() { echo "$2" > "$KLW_WINDOWS_PREFIX/.$1"; }

build_qt() {
  local version; version=$(host_version qt6-base-dev)
  stamp_ok qtbase "$version" && return
  local source; source=$(unpack_source qt6-base "$version")
  local build="$work/qtbase"
  rm -rf "$build"
  echo "Building Qt $version for Windows (about a quarter of an hour on two cores)..."
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KLW_WINDOWS_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_icu=OFF -DFEATURE_network=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
    >"$work/qtbase-configure.log" 2>&1 || { tail -40 "$work/qtbase-configure.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >"$work/qtbase-build.log" 2>&1 || { tail -40 "$work/qtbase-build.log"; exit 1; }
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  stamp_set qtbase "$version"
}

build_sqlite() {
  # The options Debian builds its SQLite with that the program relies on.
  local options=(-DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS5
                 -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_DBSTAT_VTAB)
  local version; version="$(host_version libsqlite3-dev) ${options[*]}"
  stamp_ok sqlite "$version" && return
  local source; source=$(unpack_source sqlite3 "${version%% *}")
  local build="$work/sqlite"
  rm -rf "$build" && mkdir -p "$build"
  # The amalgamation is made on the host (it needs tclsh), then compiled for Windows.
  (cd "$build" && "$source/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  "$KLW_WINDOWS_TRIPLE-gcc-posix" -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" "${options[@]}"
  "$KLW_WINDOWS_TRIPLE-ar" rcs "$KLW_WINDOWS_PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
  install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$KLW_WINDOWS_PREFIX/include/"
  rm -rf "$build"
  stamp_set sqlite "$version"
}

build_qrencode() {
  local version; version=$(host_version libqrencode-dev)
  stamp_ok qrencode "$version" && return
  local source; source=$(unpack_source qrencode "$version")
  local build="$work/qrencode"
  rm -rf "$build"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KLW_WINDOWS_PREFIX" \
    -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DBUILD_SHARED_LIBS=OFF >/dev/null
  cmake --build "$build" >/dev/null
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  stamp_set qrencode "$version"
}

build_zbar() {
  local shim; shim="$(cd "$(dirname "$0")" && pwd)/zbar-iconv"
  local version; version="$(host_version libzbar-dev) $(cat "$shim"/iconv.[ch] | md5sum | cut -c1-8)"
  stamp_ok zbar "$version" && return
  local source; source=$(unpack_source zbar "${version%% *}")
  local build="$work/zbar"
  rm -rf "$build" && cp -a "$source" "$build"
  echo "Building zbar for Windows..."
  # mingw has no iconv: the shim's header for the QR decoder, its object into the library.
  "$KLW_WINDOWS_TRIPLE-gcc-posix" -O2 -c "$shim/iconv.c" -o "$build/klw-iconv.o"
  (cd "$build" && autoreconf -fi && PKG_CONFIG_LIBDIR="$KLW_WINDOWS_PREFIX/lib/pkgconfig" ./configure --host="$KLW_WINDOWS_TRIPLE" --prefix="$KLW_WINDOWS_PREFIX" \
     CC="$KLW_WINDOWS_TRIPLE-gcc-posix" CPPFLAGS="-I$shim" \
     --disable-shared --enable-static --disable-video --without-x --without-jpeg --without-imagemagick \
     --without-gtk --without-qt --without-python --without-java --without-dbus --disable-doc --disable-nls \
     --enable-codes=qrcode && make -j"$jobs" && make install) >"$work/zbar.log" 2>&1 \
    || { tail -40 "$work/zbar.log"; exit 1; }
  "$KLW_WINDOWS_TRIPLE-ar" r "$KLW_WINDOWS_PREFIX/lib/libzbar.a" "$build/klw-iconv.o"
  rm -rf "$build"
  stamp_set zbar "$version"
}

# A static freetype for poppler, without the libraries it could use beside (none for mingw).
build_freetype() {
  local version; version=$(host_version libfreetype-dev)
  stamp_ok freetype "$version" && return
  local source; source=$(unpack_source freetype "$version")
  [ -f "$source/CMakeLists.txt" ] || source=$(dirname "$(ls "$source"/*/CMakeLists.txt | head -1)")
  local build="$work/freetype"
  rm -rf "$build"
  echo "Building freetype for Windows..."
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KLW_WINDOWS_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON >"$work/freetype.log" 2>&1 || { tail -40 "$work/freetype.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >>"$work/freetype.log" 2>&1 || { tail -40 "$work/freetype.log"; exit 1; }
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  stamp_set freetype "$version"
}

# poppler and its Qt 6 interface as DLLs, with its own JPEG decoder and fonts from Windows.
build_poppler() {
  local version; version="$(host_version libpoppler-qt6-dev) $(cat "$KLW_WINDOWS_PREFIX/.freetype")"
  stamp_ok poppler "$version" && return
  local source; source=$(unpack_source poppler "${version%% *}")
  local build="$work/poppler"
  rm -rf "$build"
  echo "Building poppler for Windows (about three minutes on two cores)..."
  PKG_CONFIG_LIBDIR="$KLW_WINDOWS_PREFIX/lib/pkgconfig" cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KLW_WINDOWS_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$KLW_WINDOWS_PREFIX" \
    -DFREETYPE_INCLUDE_DIRS="$KLW_WINDOWS_PREFIX/include/freetype2" \
    -DFREETYPE_LIBRARY="$KLW_WINDOWS_PREFIX/lib/libfreetype.a" \
    -DENABLE_QT6=ON -DENABLE_QT5=OFF -DFONT_CONFIGURATION=win32 \
    -DWITH_JPEG=OFF -DWITH_PNG=OFF -DWITH_TIFF=OFF -DWITH_NSS3=OFF -DWITH_GLIB=OFF \
    -DENABLE_GLIB=OFF -DENABLE_CPP=OFF -DENABLE_UTILS=OFF -DENABLE_BOOST=OFF -DENABLE_LCMS=OFF \
    -DENABLE_LIBCURL=OFF -DENABLE_NSS3=OFF -DENABLE_GPGME=OFF -DENABLE_LIBTIFF=OFF -DWITH_Cairo=OFF \
    -DENABLE_LIBOPENJPEG=none -DENABLE_DCTDECODER=unmaintained \
    -DBUILD_GTK_TESTS=OFF -DBUILD_QT5_TESTS=OFF -DBUILD_QT6_TESTS=OFF -DBUILD_CPP_TESTS=OFF \
    -DBUILD_MANUAL_TESTS=OFF -DTESTDATADIR="$build/testdata" \
    >"$work/poppler.log" 2>&1 || { tail -40 "$work/poppler.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >>"$work/poppler.log" 2>&1 || { tail -40 "$work/poppler.log"; exit 1; }
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  stamp_set poppler "$version"
}

# Qt's TIFF plugin (qtiff.dll) for the league office's scans, with Qt's own libtiff.
build_qtimageformats() {
  local version; version="$(host_version qt6-image-formats-plugins) $(cat "$KLW_WINDOWS_PREFIX/.qtbase")"
  stamp_ok qtimageformats "$version" && return
  local source; source=$(unpack_source qt6-imageformats "${version%% *}")
  local build="$work/qtimageformats"
  rm -rf "$build"
  echo "Building Qt's TIFF plugin for Windows..."
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KLW_WINDOWS_PREFIX" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tiff=ON -DFEATURE_system_tiff=OFF -DFEATURE_webp=OFF -DFEATURE_jasper=OFF \
    -DFEATURE_mng=OFF >"$work/qtimageformats.log" 2>&1 || { tail -40 "$work/qtimageformats.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >>"$work/qtimageformats.log" 2>&1 \
    || { tail -40 "$work/qtimageformats.log"; exit 1; }
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  stamp_set qtimageformats "$version"
}

# vmime for reading saved mails, static, parsing only. Its charset conversion uses the
# Windows API, so it needs no iconv; its configure checks run programs, hence Wine. With
# Ninja its build file regenerates in a loop on this tree, so Make builds it.
build_vmime() {
  local version; version=$(dpkg-query -W -f='${source:Version}' libvmime-dev)
  stamp_ok vmime "$version" && return
  local source; source=$(unpack_source libvmime "$version")
  local build="$work/vmime"
  rm -rf "$build"
  echo "Building vmime for Windows..."
  WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$KLW_WINDOWS_CACHE/wine-build}" \
  cmake -S "$source" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$KLW_WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KLW_WINDOWS_PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DVMIME_HAVE_MESSAGING_FEATURES=OFF -DVMIME_HAVE_SASL_SUPPORT=OFF -DVMIME_HAVE_TLS_SUPPORT=OFF \
    -DVMIME_CHARSETCONV_LIB=win -DVMIME_SHARED_PTR_USE_CXX=ON \
    -DVMIME_BUILD_SHARED_LIBRARY=OFF -DVMIME_BUILD_STATIC_LIBRARY=ON \
    -DVMIME_BUILD_SAMPLES=OFF -DVMIME_BUILD_TESTS=OFF -DVMIME_BUILD_DOCUMENTATION=OFF \
    >"$work/vmime.log" 2>&1 || { tail -40 "$work/vmime.log"; exit 1; }
  WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$KLW_WINDOWS_CACHE/wine-build}" \
  cmake --build "$build" -j"$jobs" >>"$work/vmime.log" 2>&1 || { tail -40 "$work/vmime.log"; exit 1; }
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  stamp_set vmime "$version"
}

mkdir -p "$KLW_WINDOWS_PREFIX/lib" "$KLW_WINDOWS_PREFIX/include"
build_qt
build_qtimageformats
build_sqlite
build_qrencode
build_zbar
build_freetype
build_poppler
build_vmime
