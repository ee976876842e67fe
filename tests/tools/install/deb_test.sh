#!/usr/bin/env bash
# One of the Debian packages: its control fields, what it installs into a
# scratch root (dpkg -x) and what that torvex does there, and lintian's
# verdict (no error; every tag it gives is shown).
#   deb_test.sh DEB README WINDOW(with|without)
set -uo pipefail
deb="$1"
readme="$2"
window="$3"
root="$(mktemp -d)"
prefix=/usr
trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/installed.sh"

field() { dpkg-deb -f "$deb" "$1"; }
package="$(field Package)"
other=torvex-nox
[ "$package" = torvex-nox ] && other=torvex
[ "$(basename "$deb")" = "${package}_$(field Version)_amd64.deb" ] || fail "the file is named $(basename "$deb")"
[ "$(field Recommends)" = "povray, ffmpeg" ] || fail "Recommends: $(field Recommends)"
[ "$(field Suggests)" = "parallel, openssh-client, rsync" ] || fail "Suggests: $(field Suggests)"
[ "$(field Conflicts)" = "$other" ] && [ "$(field Replaces)" = "$other" ] ||
  fail "it does not replace $other: Conflicts: $(field Conflicts), Replaces: $(field Replaces)"
depends="$(field Depends)"
[[ $depends == *"libc6 (>="* && $depends == *libstdc++6* && $depends == *zlib1g* ]] ||
  fail "Depends lacks the libraries torvex links: $depends"
if [ "$window" = with ] && [[ $depends != *libsdl2* ]]; then
  fail "Depends lacks SDL: $depends"
elif [ "$window" = without ] && [[ $depends == *libsdl2* || $depends == *libx11* ]]; then
  fail "Depends names SDL or X11: $depends"
fi
say "$package $(field Version): Depends: $depends"

dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
check_binary "$window"
check_commands
version="$("$root$prefix/bin/torvex" --version)"
[ "$version" = "torvex $(field Version)" ] || fail "the package is $(field Version), torvex says $version"
if [ "$window" = without ]; then
  said="$(cd "$root" && "$root$prefix/bin/torvex" --sides 5 2>&1)"
  [[ $said == *"built without the window"* ]] || fail "the menu without a window says: $said"
fi
check_readme_examples "$readme"
check_man_page
check_completion
check_documentation "$package"

tags="$(lintian --fail-on error "$deb" 2>&1)" || fail "lintian gives errors"
tags="$(grep -v '^running with root privileges' <<<"$tags")"
if [ -n "$tags" ]; then
  echo "lintian says:"
  echo "$tags"
else
  say "lintian gives no tag"
fi
exit "$failures"
