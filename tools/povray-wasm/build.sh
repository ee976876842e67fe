#!/usr/bin/env bash
# Builds POV-Ray for the page: Debian's source packages of POV-Ray 3.7 and
# its libraries, cross-built with Emscripten, into OUT (povray.js,
# povray.wasm, povray.worker.js and POV-Ray's LICENSE for the browser;
# node/ for the tests).  WORK holds the logs and the build trees.
#
# What was built is kept in a cache folder, TORVEX_POVRAY_CACHE (by default
# ~/.cache/torvex/povray-wasm): the downloaded source packages, the built
# libraries, and POV-Ray itself, each under a key made of the package
# versions, our patches and these scripts, so that a rebuild only copies.
#
# Usage: build.sh OUT WORK
# On failure it prints one line saying which step failed and where its log
# is, and leaves OUT without POV-Ray.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=sources.sh
. "$here/sources.sh"
out="$1"
work="$2"
cache="${TORVEX_POVRAY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvex/povray-wasm}"
# This may run under make: the inner builds use jobs of their own.
unset MAKEFLAGS MFLAGS MAKELEVEL

outputs=(povray.js povray.wasm povray.worker.js LICENSE node/povray.js node/povray.wasm node/povray.worker.js)

fail() {
  echo "POV-Ray for the page: $1" >&2
  exit 1
}

# Runs a step with its output in WORK/NAME.log; a failure ends the build
# with the first error the log gives.
step() {
  local name="$1" what="$2"
  shift 2
  local started=$SECONDS log="$work/$name.log" status=0
  echo "POV-Ray for the page: $what..."
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    local reason
    reason="$(grep -m 1 -E '^E: |error: ' "$log" || tail -n 1 "$log")"
    reason="$(echo "$reason" | cut -c1-200)"
    fail "$what failed${reason:+: $reason} (log: $log)"
  fi
  echo "POV-Ray for the page: $what took $((SECONDS - started)) s"
}

# A key for what the given files and the tools make.
key_of() {
  {
    cat "$@"
    emcc --version | sed -n 1p
    /usr/lib/llvm-16/bin/clang --version | sed -n 1p
  } | sha256sum | cut -c1-16
}

# Moves a finished folder into the cache under its name; when another build
# got there first, its copy stays.
store() {
  local from="$1" name="$2"
  mkdir -p "$cache"
  local staging
  staging="$(mktemp -d "$cache/.incoming.XXXXXX")"
  cp -a "$from/." "$staging/"
  mv -T "$staging" "$cache/$name" 2>/dev/null || rm -rf "$staging"
}

# True when the sources cache holds every pinned package, with every file
# its .dsc lists.
have_sources() {
  local name dsc file
  for name in $(package_names); do
    dsc="$cache/sources/$(dsc_of "$name")"
    [ -e "$dsc" ] || return 1
    while read -r file; do
      [ -e "$cache/sources/$file" ] || return 1
    done < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$dsc")
  done
}

fetch_sources() {
  rm -rf "$work/download"
  "$here/fetch-sources.sh" "$work/download" "$work"
  mkdir -p "$cache/sources"
  local file
  for file in "$work/download"/*; do
    [ -e "$cache/sources/$(basename "$file")" ] || mv "$file" "$cache/sources/"
  done
}

mkdir -p "$work"
rm -rf "${out:?}"/povray.* "$out/LICENSE" "$out/node"
libraries_key="libraries-$(key_of <(grep -v '^povray ' "$here/packages") "$here/emscripten.sh" \
  "$here/sources.sh" "$here/build-libraries.sh")"
povray_key="povray-$(key_of "$here/packages" "$here/emscripten.sh" "$here/sources.sh" "$here/build-libraries.sh" \
  "$here/build-povray.sh" "$here/main-shim.c" "$here/stable-qsort.c" "$here"/patches/*.patch)"

# Entries in use are touched first; others go once unused for a month.
touch -c "$cache/$povray_key" "$cache/$libraries_key" 2>/dev/null || true
find "$cache" -mindepth 1 -maxdepth 1 \( -name 'libraries-*' -o -name 'povray-*' -o -name '.incoming.*' \) \
  -mtime +30 -exec rm -rf {} + 2>/dev/null || true

if [ ! -e "$cache/$povray_key/povray.wasm" ]; then
  if ! have_sources; then
    step fetch "downloading Debian's source packages" fetch_sources
  fi
  if [ ! -e "$cache/$libraries_key/lib/libboost_thread.a" ]; then
    rm -rf "$work/libraries"
    step libraries "building zlib, libpng, libjpeg, libtiff and Boost.Thread" \
      "$here/build-libraries.sh" "$cache/sources" "$work/libraries/sysroot" "$work/libraries"
    store "$work/libraries/sysroot" "$libraries_key"
    # The libraries' build trees go while POV-Ray builds (deleting them
    # took seconds on a loaded machine).
    rm -rf "$work/libraries" &
  fi
  rm -rf "$work/povray"
  step povray "building POV-Ray" \
    "$here/build-povray.sh" "$cache/sources" "$cache/$libraries_key" "$work/povray/out" "$work/povray"
  store "$work/povray/out" "$povray_key"
  rm -rf "$work/povray"
  wait
fi

mkdir -p "$out/node"
for file in "${outputs[@]}"; do
  cp "$cache/$povray_key/$file" "$out/$file.new"
  mv "$out/$file.new" "$out/$file"
done
