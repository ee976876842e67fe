#!/usr/bin/env bash
# Plants one forbidden dependency at a time into a copy of the source tree
# and expects the build to refuse it: an include of a folder a layer may
# not use (however the directive is spaced) at configure time, and a call
# into a layer above, which its library's link check cannot resolve.
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fresh_tree() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"
  cp -r "$source_dir/CMakeLists.txt" "$source_dir/cmake" "$source_dir/src" "$scratch/tree/"
}

configure() {
  cmake -S "$scratch/tree" -B "$scratch/tree/build" -DTORVEX_WINDOW=OFF \
    -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCHMARKS=OFF >"$scratch/out" 2>&1
}

failures=0
expect_refused() {  # what, then the text the refusal must hold
  if configure; then
    echo "FAIL: $1 was accepted"
    failures=$((failures + 1))
  elif ! grep -qF -- "$2" "$scratch/out"; then
    echo "FAIL: $1 was refused without naming it; cmake said:"
    cat "$scratch/out"
    failures=$((failures + 1))
  else
    echo "ok: $1 refused"
  fi
}

fresh_tree
configure || { echo "FAIL: the unchanged tree does not configure"; cat "$scratch/out"; exit 1; }

# file | line planted at its top | what the refusal names
while IFS='|' read -r file line; do
  fresh_tree
  printf '%s\n' "$line" | cat - "$scratch/tree/src/$file" >"$scratch/planted"
  mv "$scratch/planted" "$scratch/tree/src/$file"
  expect_refused "$line in src/$file" "src/$file includes"
done <<'PLANTS'
mouse/mouse.cpp|#include "menu/menu_state.h"
mouse/mouse.cpp|#include  "menu/menu_state.h"
writers/scene_writer.cpp|  #  include	"generator/animation.h"
cli/make_command.cpp|#include "frontends/sdl/window.h"
frontends/headless/device.cpp|#include "cli/command_line.h"
spiral/geometry.cpp|#include "ui/panel.h"
platform/surface.cpp|#include "base/fatal.h"
PLANTS

# A call into the menu from the mouse layer, with no include to give it away.
fresh_tree
cat >>"$scratch/tree/src/mouse/mouse.cpp" <<'CALL'
namespace torvex {
void menuLoop();
void plantedUpwardCall() { menuLoop(); }
}  // namespace torvex
CALL
configure || { echo "FAIL: the planted call did not configure"; cat "$scratch/out"; exit 1; }
if cmake --build "$scratch/tree/build" --target torvex_mouse_link_check -j"$(nproc)" >"$scratch/out" 2>&1; then
  echo "FAIL: the mouse layer linked with a call into the menu"
  failures=$((failures + 1))
elif ! grep -q "undefined reference to .torvex::menuLoop()" "$scratch/out"; then
  echo "FAIL: the link check failed for another reason:"
  cat "$scratch/out"
  failures=$((failures + 1))
else
  echo "ok: a call from src/mouse into src/menu does not link"
fi
exit "$failures"
