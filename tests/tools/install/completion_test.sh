#!/usr/bin/env bash
# The bash completion of torvex, as bash-completion loads it: the command
# line before the cursor is split into words as bash splits it (at blanks,
# and "=" a word of its own), the completion function is called as bash
# calls it, and what it offers is compared with what it should offer.
#   completion_test.sh COMPLETION TORVEX
set -uo pipefail
completion="$(realpath "$1")"
torvex="$(realpath "$2")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

source /usr/share/bash-completion/bash_completion
source "$completion"
compopt() { :; }  # only a running completion has options to set

# Scene files: two sets in this folder (one with a blank in its name, one
# for Vivid), a setup file without frames, and a set in a subfolder.
cd "$scratch" || exit 1
"$torvex" make --quiet --name SPIR --frames 2 &&
  "$torvex" make --quiet --name "A B" --format vivid --frames 1 &&
  "$torvex" make --quiet --dir sub --name SUB --frames 1 &&
  touch LONE.inc settings.txt || exit 1

# What completing the line offers, sorted, one "|" between offers.
offers() {
  local line="$1" word
  COMP_WORDS=()
  for word in $line; do
    while [[ $word == *=* ]]; do
      [[ -n ${word%%=*} ]] && COMP_WORDS+=("${word%%=*}")
      COMP_WORDS+=("=")
      word=${word#*=}
    done
    [[ -n $word ]] && COMP_WORDS+=("$word")
  done
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMPREPLY=()
  _torvex "$torvex" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|'
}

failures=0
expect() {  # the line, then what it offers
  local offered
  offered="$(offers "$1")"
  if [ "$offered" = "$2" ]; then
    echo "ok: \"$1\" offers \"$2\""
  else
    echo "FAIL: \"$1\" offers \"$offered\", not \"$2\""
    failures=$((failures + 1))
  fi
}

# The options a command's help lists: its lines that start with an option.
help_options() {
  "$torvex" "$@" --help | sed -n 's/^  \(--[a-z0-9-]*\).*/\1/p' | sort -u | paste -sd '|'
}

expect "torvex " "colors|make|render"
expect "torvex ma" "make"
expect "torvex make --" "$(help_options make)"
expect "torvex render SPIR --" "$(help_options render)"
expect "torvex colors -" "--help"
expect "torvex --ver" "--version"
expect "torvex --sides 5 --rot" "--rotation"
expect "torvex make --rotation " "none|x|y|z"
expect "torvex make --rotation=" "none|x|y|z"
expect "torvex --format v" "vivid"
expect "torvex render SPIR --quality " "draft|high|normal"
expect "torvex render --quality=h" "high"
expect "torvex make --outer-color steel" "steelblue"
expect "torvex make --inner-color=Fire" "Firebrick"
expect "torvex make --sides " ""
expect "torvex make --dir " "sub"
expect "torvex make --settings " "A B.vo|A B000.v|LONE.inc|SPIR.inc|SPIR000.pov|SPIR001.pov|settings.txt|sub"
expect "torvex render " "A B|SPIR"
expect "torvex render S" "SPIR"
expect "torvex render --fit --size 320x240 " "A B|SPIR"
expect "torvex render --dir sub " "SUB"
expect "torvex render --dir=sub --jobs 2 " "SUB"
expect "torvex render SPIR " ""
expect "torvex render -- " "A B|SPIR"
exit "$failures"
