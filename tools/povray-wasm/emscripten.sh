# shellcheck shell=bash
# Sourced by the build steps: Debian's Emscripten 3.1.6 with Debian's
# clang-16 in place of its own clang-14.
#
# With clang-14, -pthread and -fwasm-exceptions together lose every typed
# catch: clang-14 writes the landing pad context as a plain global, while
# the prebuilt libunwind of Emscripten 3.1.6 keeps it thread-local, so
# every POV-Ray error would come out as "Uncategorized error".  clang-16 makes it
# thread-local too.  Emscripten's prebuilt, frozen cache (libc, libc++,
# libunwind) is kept, so nothing is downloaded.
#
# Needs: work, a folder for the generated configuration.

export NODE_PATH=/usr/share/nodejs
export EM_CONFIG="${work:?}/emscripten-clang16.config"

if [ ! -e "$EM_CONFIG" ]; then
  sed -e "s#^LLVM_ROOT = .*#LLVM_ROOT = '/usr/lib/llvm-16/bin'#" \
    -e "s#^LLVM_ADD_VERSION = .*#LLVM_ADD_VERSION = ''#" \
    -e "s#^CLANG_ADD_VERSION = .*#CLANG_ADD_VERSION = ''#" \
    /usr/share/emscripten/.emscripten >"$EM_CONFIG.new"
  grep -q "^LLVM_ROOT = '/usr/lib/llvm-16/bin'" "$EM_CONFIG.new"
  mv "$EM_CONFIG.new" "$EM_CONFIG"
fi

# Every library and POV-Ray itself: shared-memory threads, and for C++
# native wasm exceptions, so that the objects link into one module.
# shellcheck disable=SC2034  # for the scripts that source this
opt_flags="-O3 -pthread"
# shellcheck disable=SC2034
eh_flags="-fwasm-exceptions"
