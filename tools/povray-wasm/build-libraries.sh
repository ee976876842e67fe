#!/usr/bin/env bash
# Cross-builds the libraries POV-Ray needs (zlib, libpng, libjpeg-turbo,
# libtiff and Boost.Thread) as static WebAssembly libraries into SYSROOT,
# from the Debian source packages in SOURCES (Debian's patches applied).
#
# Usage: build-libraries.sh SOURCES SYSROOT WORK
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sources="$1"
sysroot="$2"
work="$3"
mkdir -p "$sysroot/include" "$sysroot/lib" "$work"
# shellcheck source=emscripten.sh
. "$here/emscripten.sh"
# shellcheck source=sources.sh
. "$here/sources.sh"
jobs="$(nproc)"
cflags="$opt_flags"
# Configure's test programs are built without -O3, which would optimise
# every one of them at link time; make and CMake's Release build use it.
check_cflags="-pthread"

# Unpacks a source package (dpkg-source checks its files against the .dsc)
# into WORK and prints the folder.
unpack() {
  dpkg-source --no-copy -x "$sources/$(dsc_of "$1")" "$work/$1" >&2
  echo "$work/$1"
}

build_zlib() {
  cd "$(unpack zlib)"
  CFLAGS="$cflags" emconfigure ./configure --static --prefix="$sysroot"
  emmake make -j"$jobs" libz.a
  emmake make install
}

build_libpng() {
  cd "$(unpack libpng1.6)"
  emconfigure ./configure --host=wasm32-unknown-emscripten --disable-shared --enable-static \
    --prefix="$sysroot" CPPFLAGS="-I$sysroot/include" LDFLAGS="-L$sysroot/lib" CFLAGS="$check_cflags"
  emmake make -j"$jobs" CFLAGS="$cflags" libpng16.la
  emmake make install-libLTLIBRARIES install-pkgincludeHEADERS install-nodist_pkgincludeHEADERS install-data-am
  ln -sf libpng16.a "$sysroot/lib/libpng.a"
}

# CMake's type size checks come out wrong under Emscripten (size_t as 7
# or 9 bytes): the sizes of wasm32 are given instead, under the names each
# project checks them by.
jpeg_sizes=(-DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE)
tiff_sizes=(-DSIZEOF_SIZE_T=4 -DHAVE_SIZEOF_SIZE_T=TRUE)

build_libjpeg() {
  local src
  src="$(unpack libjpeg-turbo)"
  mkdir -p "$work/libjpeg-turbo-build" && cd "$work/libjpeg-turbo-build"
  emcmake cmake "$src" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DENABLE_SHARED=0 -DENABLE_STATIC=1 -DWITH_SIMD=0 -DWITH_TURBOJPEG=0 \
    -DCMAKE_C_FLAGS="$check_cflags" "${jpeg_sizes[@]}"
  grep -q '#define SIZEOF_SIZE_T  4' jconfigint.h
  emmake make -j"$jobs" jpeg-static
  cp libjpeg.a "$sysroot/lib/"
  cp jconfig.h "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$sysroot/include/"
}

build_libtiff() {
  local src
  src="$(unpack tiff)"
  mkdir -p "$work/tiff-build" && cd "$work/tiff-build"
  emcmake cmake "$src" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF -Dopengl=OFF \
    -Dzstd=OFF -Dlzma=OFF -Dwebp=OFF -Djbig=OFF -Dlibdeflate=OFF -Dlerc=OFF \
    -Djpeg=ON -DJPEG_INCLUDE_DIR="$sysroot/include" -DJPEG_LIBRARY="$sysroot/lib/libjpeg.a" \
    -Dzlib=ON -DZLIB_INCLUDE_DIR="$sysroot/include" -DZLIB_LIBRARY="$sysroot/lib/libz.a" \
    -DCMAKE_C_FLAGS="$check_cflags" "${tiff_sizes[@]}"
  emmake make -j"$jobs" tiff
  cp libtiff/libtiff.a "$sysroot/lib/"
  cp "$src/libtiff/tiff.h" "$src/libtiff/tiffio.h" "$src/libtiff/tiffvers.h" libtiff/tiffconf.h "$sysroot/include/"
}

# Boost 1.74: POV-Ray links Boost.Thread; its date_time and system parts
# are header-only in 1.74, but POV-Ray's configure looks for their
# libraries, so each gets one object.  Debian's tarball keeps each
# library's headers in its own folder: they are gathered into one tree.
build_boost() {
  cd "$(unpack boost1.74)"
  mkdir -p "$sysroot/include" "$work/boost-objects"
  find libs -maxdepth 4 -type d -path '*/include/boost' -exec cp -r {} "$sysroot/include/" \;
  local file pids=()
  for file in libs/thread/src/pthread/thread.cpp libs/thread/src/pthread/once.cpp libs/thread/src/future.cpp \
    libs/date_time/src/gregorian/greg_month.cpp libs/system/src/error_code.cpp; do
    # shellcheck disable=SC2086  # lists of flags
    em++ $cflags $eh_flags -std=gnu++14 -Wno-enum-constexpr-conversion -I"$sysroot/include" \
      -DBOOST_THREAD_BUILD_LIB -DBOOST_THREAD_POSIX -DBOOST_ALL_NO_LIB \
      -c "$file" -o "$work/boost-objects/$(basename "$file" .cpp).o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  cd "$work/boost-objects"
  emar rcs "$sysroot/lib/libboost_thread.a" thread.o once.o future.o
  emar rcs "$sysroot/lib/libboost_date_time.a" greg_month.o
  emar rcs "$sysroot/lib/libboost_system.a" error_code.o
}

# zlib first: libpng and libtiff use it, and libtiff libjpeg.
(build_zlib)
(build_libpng) &
png=$!
(build_boost) &
boost=$!
(build_libjpeg)
(build_libtiff)
wait "$png"
wait "$boost"
# Only the libraries and headers: the rest names this build's folders.
rm -rf "${sysroot:?}/share" "${sysroot:?}/bin" "$sysroot/lib/pkgconfig" "$sysroot"/lib/*.la
