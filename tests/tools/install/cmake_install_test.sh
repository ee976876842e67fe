#!/usr/bin/env bash
# cmake --install of the build, as ./run.sh --install does it but into a
# scratch root (DESTDIR) under /usr/local: the windowed torvex (in a build
# with the window), its man page, its completion and its documentation (in
# share/doc/torvex, or torvex-nox for a build without the window).
#   cmake_install_test.sh BUILD README WINDOW(with|without)
set -uo pipefail
build="$1"
readme="$2"
window="$3"
root="$(mktemp -d)"
prefix=/usr/local
trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/installed.sh"

DESTDIR="$root" cmake --install "$build" --prefix "$prefix" --strip >/dev/null ||
  fail "cmake --install failed"
check_binary "$window"
check_commands
check_readme_examples "$readme"
check_man_page
check_completion
package=torvex
[ "$window" = with ] || package=torvex-nox
check_documentation "$package"
extra="$(cd "$root$prefix" && find . -type f | grep -v "^./share/doc/$package/" | sort | paste -sd ' ')"
[ "$extra" = "./bin/torvex ./share/bash-completion/completions/torvex ./share/man/man1/torvex.1.gz" ] ||
  fail "installed besides the documentation: $extra"
exit "$failures"
