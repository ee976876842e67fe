# What an installed torvex must do, wherever it was installed: sourced by
# the tests of cmake --install and of the Debian packages, which set
# root (the scratch root) and prefix (such as /usr) first, and by the
# man page's test; all count failures with fail.

failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
say() {
  echo "ok: $1"
}

# torvex on the PATH: --version, make (in an empty folder), render --help.
check_commands() {
  local bin="$root$prefix/bin" work version
  work="$(mktemp -d)"
  version="$(PATH="$bin:$PATH" torvex --version)" || fail "torvex --version failed"
  [[ $version =~ ^torvex\ [0-9] ]] || fail "torvex --version says \"$version\""
  if (cd "$work" && PATH="$bin:$PATH" torvex make --quiet) &&
    [ -f "$work/TRVX.inc" ] && [ -f "$work/TRVX009.pov" ]; then
    say "torvex make wrote TRVX.inc and TRVX000.pov to TRVX009.pov"
  else
    fail "torvex make did not write the default spiral"
  fi
  if PATH="$bin:$PATH" torvex render --help | grep -q '^Usage: torvex render NAME'; then
    say "torvex render --help"
  else
    fail "torvex render --help"
  fi
  rm -rf "$work"
}

# Every "torvex make" of the README's examples (lines of a code block,
# maybe going on after a backslash), run as written in one folder, in
# order: an example's settings file is used by the next.
readme_makes() {
  awk '/^    torvex make / || held != "" {
         line = $0; sub(/^ +/, "", line)
         if (line ~ /\\$/) { sub(/ *\\$/, " ", line); held = held line; next }
         line = held line; held = ""; sub(/ +#.*$/, "", line); print line
       }' "$1"
}
check_readme_examples() {
  local bin="$root$prefix/bin" work line count=0
  work="$(mktemp -d)"
  while IFS= read -r line; do
    count=$((count + 1))
    # shellcheck disable=SC2086  # the example's words, as a shell splits them
    (cd "$work" && PATH="$bin:$PATH" $line >/dev/null) || fail "the README's \"$line\" failed"
  done < <(readme_makes "$1")
  [ "$count" -ge 4 ] || fail "only $count torvex make examples found in the README"
  say "the README's $count torvex make examples ran"
  rm -rf "$work"
}

# man torvex finds the page, which man reads without a warning.
check_man_page() {
  local page said
  page="$(MANPATH="$root$prefix/share/man" man -w torvex 2>&1)"
  if [ "$page" != "$root$prefix/share/man/man1/torvex.1.gz" ]; then
    fail "man -w torvex gives \"$page\""
    return
  fi
  said="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$said" ] || fail "man warns: $said"
  say "man torvex"
}

# bash-completion loads the completion from the prefix's share folder.
check_completion() {
  local loaded
  loaded="$(XDG_DATA_DIRS="$root$prefix/share" bash -c \
    'source /usr/share/bash-completion/bash_completion && _completion_loader torvex; complete -p torvex' 2>&1)"
  if [ "$loaded" = "complete -F _torvex torvex" ]; then
    say "bash-completion loads the completion of torvex"
  else
    fail "bash-completion loads no completion of torvex: $loaded"
  fi
}

# The documentation folder of the package: the README with its pictures,
# the copyright and the changelog, compressed as Debian ships it.
check_documentation() {
  local docdir="$root$prefix/share/doc/$1" file
  for file in README.md copyright changelog.gz docs/render-default.png; do
    [ -f "$docdir/$file" ] || fail "no $docdir/$file"
  done
  gzip -t "$docdir/changelog.gz" || fail "$docdir/changelog.gz is no gzip file"
  say "the documentation folder $1"
}

# The binary: stripped, and linked to SDL exactly when it has the window.
check_binary() {
  local binary="$root$prefix/bin/torvex" window="$1" sections needed
  sections="$(readelf -S "$binary")"
  [[ $sections == *" .symtab "* || $sections == *" .comment "* ]] && fail "torvex is not stripped"
  needed="$(readelf -d "$binary" | grep NEEDED)"
  if [ "$window" = with ] && [[ $needed != *libSDL2* ]]; then
    fail "torvex has no window: $needed"
  elif [ "$window" = without ] && [[ $needed == *libSDL2* || $needed == *libX11* ]]; then
    fail "torvex without the window links SDL or X11: $needed"
  else
    say "torvex is stripped and $window the window"
  fi
}
