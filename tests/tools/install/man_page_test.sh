#!/usr/bin/env bash
# torvex.1 as man and groff read it: no warning from either (man as
# lintian runs it), lexgrog finds its NAME line, and it has the sections a
# user looks for.
#   man_page_test.sh PAGE
set -uo pipefail
page="$1"
source "$(dirname "$0")/installed.sh"

said="$(groff -ww -z -man -Tutf8 "$page" 2>&1)"
[ -z "$said" ] || fail "groff -ww warns: $said"
said="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
[ -z "$said" ] || fail "man --warnings warns: $said"
said="$(lexgrog "$page")"
[[ $said == *': "torvex - '* ]] || fail "lexgrog finds no NAME line: $said"
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS "SETTINGS FILES" "EXIT STATUS" FILES \
  EXAMPLES "SEE ALSO"; do
  grep -qxF ".SH \"$section\"" "$page" || fail "no section $section"
done
for page_named in "povray (1)" "ffmpeg (1)" "parallel (1)"; do
  grep -qF ".BR $page_named" "$page" || fail "SEE ALSO names no $page_named"
done
rendered="$(MANWIDTH=80 man -l "$page" 2>/dev/null | tr -s ' \n' '  ')"
for shown in "--sphere-radius R" "(default 640x480" "NAME.hosts.log" "sphere-radius = 4"; do
  [[ $rendered == *"$shown"* ]] || fail "the page does not show \"$shown\""
done
[ "$failures" -eq 0 ] && echo "ok: $page"
exit "$failures"
