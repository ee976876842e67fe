#!/usr/bin/env bash
# Builds POV-Ray 3.7 for WebAssembly from its Debian source package in
# SOURCES with our patches, against the libraries in SYSROOT, and links it
# twice into OUT: for the browser (povray.js, povray.wasm,
# povray.worker.js: a factory createPovray over an in-memory file system)
# and for node (node/, on the real file system, for the tests).
#
# Usage: build-povray.sh SOURCES SYSROOT OUT WORK
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sources="$1"
sysroot="$2"
out="$3"
work="$4"
mkdir -p "$work" "$out/node"
# shellcheck source=emscripten.sh
. "$here/emscripten.sh"
# shellcheck source=sources.sh
. "$here/sources.sh"
jobs="$(nproc)"

src="$work/povray"
dpkg-source --no-copy -x "$sources/$(dsc_of povray)" "$src"
cd "$src"
# As Debian's rules: the system's autoconf macros, never the bundled
# libraries.
(cd unix/config && for m4 in *.m4; do
  if [ ! -h "$m4" ] && [ -f "/usr/share/aclocal/$m4" ]; then
    mv "$m4" "$m4.dist" && ln -s "/usr/share/aclocal/$m4" .
  fi
done)
mv libraries libraries.donotuse
for patch in "$here"/patches/*.patch; do
  patch -p1 --forward <"$patch"
done
(cd unix && ./prebuild.sh)

# "exit" is what configure's library checks call, declared as char exit():
# wasm-ld refuses that signature, so the Boost.Thread check is answered.
# Configure's test programs are built without -O3, which would optimise
# every one of them at link time; make builds with it.
check_flags="-pthread $eh_flags"
cxx_std="-std=gnu++14 -Wno-enum-constexpr-conversion"
emconfigure ./configure --host=wasm32-unknown-emscripten --build="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)" \
  COMPILED_BY="TORVEX's WebAssembly build of Debian's povray $(dpkg-parsechangelog -S Version)" \
  --disable-optimiz --disable-strip --disable-io-restrictions \
  --with-boost="$sysroot" --with-boost-libdir="$sysroot/lib" --with-boost-thread=boost_thread \
  --with-zlib="$sysroot" --with-libpng="$sysroot" --with-libjpeg="$sysroot" --with-libtiff="$sysroot" \
  --without-libsdl --without-openexr --without-libmkl --without-x \
  ac_cv_lib_boost_thread_exit=yes \
  CPPFLAGS="-I$sysroot/include" CFLAGS="$check_flags" CXXFLAGS="$check_flags $cxx_std" \
  LDFLAGS="-L$sysroot/lib $check_flags"
# Only the objects: the program is linked below, twice.
read -ra flags <<<"$opt_flags $eh_flags"
build() { emmake make -j"$jobs" CFLAGS="${flags[*]}" CXXFLAGS="${flags[*]} $cxx_std" "$@"; }
build -C source libpovray.a &
core=$!
build -C vfe libvfe.a
build -C unix disp_sdl.o disp_text.o
wait "$core"

emcc "${flags[@]}" -c "$here/main-shim.c" -o main-shim.o
emcc "${flags[@]}" -c "$here/stable-qsort.c" -o stable-qsort.o
objects=(main-shim.o stable-qsort.o unix/disp_sdl.o unix/disp_text.o vfe/libvfe.a source/libpovray.a
  -L"$sysroot/lib" -ltiff -ljpeg -lpng -lz -lm -lboost_thread)
common=(-sPROXY_TO_PTHREAD=1 -sEXIT_RUNTIME=1)
em++ "${flags[@]}" "${objects[@]}" "${common[@]}" -o "$out/node/povray.js" \
  -sNODERAWFS=1 -sINITIAL_MEMORY=512MB -sPTHREAD_POOL_SIZE=16 &
node=$!
em++ "${flags[@]}" "${objects[@]}" "${common[@]}" -o "$out/povray.js" \
  -sENVIRONMENT=web,worker -sMODULARIZE=1 -sEXPORT_NAME=createPovray -sINVOKE_RUN=0 \
  -sPTHREAD_POOL_SIZE=8 -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB \
  -sEXPORTED_RUNTIME_METHODS=FS,callMain
wait "$node"
cp LICENSE "$out/LICENSE"
