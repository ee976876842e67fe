#!/usr/bin/env bash
# Makes docs/gltf-blender.png, the README's picture of SPIR.glb in Blender:
# the heptagon spiral of the README written as glTF, frame 4 rendered by
# Blender's Cycles through the file's camera and lights, then reduced to
# 128 colors.  Run after ./run.sh or ./test.sh (it uses build/torvex).
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build/torvex make --format gltf --sides 7 --levels 14 --layers 3 --frames 36 --rotation y \
  --name SPIR --dir "$work" --quiet
blender -b --factory-startup --python-exit-code 1 --python tools/gltf_picture.py -- \
  "$work/SPIR.glb" "$work/frame.png" 4 >"$work/blender.log" 2>&1 || { cat "$work/blender.log"; exit 1; }
ffmpeg -loglevel error -y -i "$work/frame.png" \
  -vf "split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse=dither=none" \
  docs/gltf-blender.png
ls -l docs/gltf-blender.png
